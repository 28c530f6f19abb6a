// Example firmware for the ATmega328P: text in the sample font and the
// sample photo drawn straight onto the 130 x 130 colour panel, on the SparkFun
// Color LCD Shield's pins (SCK PB5, MOSI PB3, CS PB1, RESET PB0). Build
// with -DLCDFONT_CONTROLLER=LCDFONT_S1D15G00 for a panel with that controller;
// lcdfont/panel.h names the other settings.
//
// Colours are RGB 3-3-2 bytes: red in bits 7 to 5, green 4 to 2, blue 1 and 0.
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
    g_panel.Fill(0, 0, 130, 130, 0x03);                           // the whole screen blue
    g_fontSans11.DrawString(g_panel, 2, 2, "Hello", 0xFF, 0x00);  // opaque: white ink on a black box
    g_fontSans11.DrawString(g_panel, 2, 20, "gap", 0xE0, 0x1C,
                            1);     // opaque, one column of gap in the background colour
    g_photo.Draw(g_panel, 10, 40);  // clipped at the right and bottom edges
    g_fontSans11.DrawString(g_panel, 12, 44, "over", 0xFC);  // transparent: only the ink, over the photo
    g_panel.Pixel(129, 129, 0xE0);
}
