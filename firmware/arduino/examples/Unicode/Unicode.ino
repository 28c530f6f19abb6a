// Unicode: German, Greek and Russian in one font set, drawn from the UTF-8
// text of this sketch on the 130 x 130 colour panel of the SparkFun Color LCD
// Shield. The font set holds ASCII and every other character of this file:
//   sheetkit import DejaVuSans.ttf Text11.h --size 11 --chars-file Unicode.ino
//
// The shield comes with either of two controllers: a PCF8833 (the default
// here) or an S1D15G00. For an S1D15G00, remove the two slashes below. Other
// wiring (a Mega, say): see the LCDFONT_PIN_ settings in lcdfont/panel_board.h.
//#define LCDFONT_CONTROLLER LCDFONT_S1D15G00
#include <lcdfont.h>

#include "Text11.h"  // FONTSET g_fontsetText11

PANEL g_panel;

void setup()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, 0xFF);  // white
    g_fontsetText11.DrawString(g_panel, 4, 4, F("Grüße aus Köln"), 0x00);      // black
    g_fontsetText11.DrawString(g_panel, 4, 24, F("Καλημέρα κόσμε"), 0x03);    // blue
    g_fontsetText11.DrawString(g_panel, 4, 44, F("Привет, мир!"), 0xE0);      // red
    g_fontsetText11.DrawString(g_panel, 4, 70, F("Ωμέγα и Straße"), 0xFF, 0x1C);  // white on green
}

// The panel keeps what it shows; nothing more to do.
void loop() {}
