// A panel firmware that draws across each edge and corner of the screen:
// opaque and transparent text in the sample font, part glyphs and whole
// ones off, and the photo (pixbake's photo.inc) cut on every side.
#include <lcdfont/panel.h>

#include "Sans11.inc"  // FONT g_fontSans11

// clang-format off
const uchar s_imgPhoto[] PROGMEM =
#include "photo.inc"

const PHOTO g_photo(s_imgPhoto);
// clang-format on
PANEL g_panel;

int main()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, 0x49);
    g_photo.Draw(g_panel, -100, -70);  // cut at the left and the top
    g_photo.Draw(g_panel, 90, 100);    // at the right and the bottom
    g_fontSans11.DrawString(g_panel, -9, 40, "Left", 0xFF, 0x00, 1);
    g_fontSans11.DrawString(g_panel, 40, -5, "Top", 0xFF, 0x00, 2);
    g_fontSans11.DrawString(g_panel, 110, 60, "Right", 0xE0, 0x03, 1);
    g_fontSans11.DrawString(g_panel, 50, 124, "Bottom", 0x1C, 0x00);
    g_fontSans11.DrawString(g_panel, -4, 80, "ink", 0xFC);
    g_fontSans11.DrawString(g_panel, 118, 90, "ink", 0xFC, INK_ONLY(), 1);
    g_fontSans11.DrawString(g_panel, 60, -8, "gjq", 0xE3);
    g_fontSans11.DrawString(g_panel, 100, 125, "gjq", 0xE3);
    g_fontSans11.DrawString(g_panel, -200, 10, "gone", 0xFF, 0x00);
    g_fontSans11.DrawChar(g_panel, 127, 127, 'W', 0xFF, 0xE0);
    g_panel.Fill(-3, 128, 6, 6, 0xE0);
    g_panel.Pixel(0, 0, 0x1F);
    g_panel.Pixel(-1, 0, 0x00);
    g_panel.Pixel(130, 129, 0x00);
}
