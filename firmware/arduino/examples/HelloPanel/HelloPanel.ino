// HelloPanel: text on the 130 x 130 colour panel of the SparkFun Color LCD
// Shield, in DejaVu Sans at 11 pixels: white on a black box (opaque) and
// yellow ink alone over the blue screen.
//
// The shield comes with either of two controllers: a PCF8833 (the default
// here) or an S1D15G00. For an S1D15G00, remove the two slashes below. Other
// wiring (a Mega, say): see the LCDFONT_PIN_ settings in lcdfont/panel_board.h.
//#define LCDFONT_CONTROLLER LCDFONT_S1D15G00
#include <lcdfont.h>

// sheetkit import DejaVuSans.ttf DejaVuSans11.h --size 11
#include "DejaVuSans11.h"  // FONT g_fontDejaVuSans11

// F("...") keeps a string in flash: it takes no RAM.
// Colours are RGB 3-3-2 bytes: red in bits 7 to 5, green 4 to 2, blue 1 and 0.
const uchar colourBlue = 0x03, colourWhite = 0xFF, colourBlack = 0x00, colourYellow = 0xFC;

PANEL g_panel;

void setup()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, colourBlue);
    g_fontDejaVuSans11.DrawString(g_panel, 4, 4, F("Hello, panel!"), colourWhite, colourBlack);
    g_fontDejaVuSans11.DrawString(g_panel, 4, 24, F("ink only, on blue"), colourYellow);
}

// The panel keeps what it shows; nothing more to do.
void loop() {}
