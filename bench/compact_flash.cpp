// Firmware for bench/compact_font's flash figures: draws a line on the panel
// in the font font.inc holds (FONT_OBJECT names it: a FONT, a FONTSET or a
// COMPACT_FONT), opaque and ink only; with -DNO_FONT it draws nothing, and
// the difference is what the font takes, its tables and the code that
// draws them.
#include <lcdfont/panel.h>

#ifndef NO_FONT
#include "font.inc"
#endif

PANEL g_panel;

int main()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, 0x03);
#ifndef NO_FONT
    FONT_OBJECT.DrawString(g_panel, 2, 2, "Hello, AVR!", 0xFF, 0x00);
    FONT_OBJECT.DrawString(g_panel, 2, 30, "Hello, AVR!", 0xFC);
#endif
}
