// Photo: a photo of a rose, 128 x 84 pixels in the panel's 256 colours, with
// a caption under it, on the 130 x 130 colour panel of the SparkFun Color LCD
// Shield.
//
// The shield comes with either of two controllers: a PCF8833 (the default
// here) or an S1D15G00. For an S1D15G00, remove the two slashes below. Other
// wiring (a Mega, say): see the LCDFONT_PIN_ settings in lcdfont/panel_board.h.
//#define LCDFONT_CONTROLLER LCDFONT_S1D15G00
#include <lcdfont.h>

// sheetkit photo rose.jpg Rose.h --fit 128x96
#include "Rose.h"          // PHOTO g_photoRose
// sheetkit import DejaVuSans.ttf DejaVuSans11.h --size 11
#include "DejaVuSans11.h"  // FONT g_fontDejaVuSans11

PANEL g_panel;

void setup()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, 0x00);  // black
    g_photoRose.Draw(g_panel, 1, 10);
    // The caption centred under the photo, white ink on the black.
    const __FlashStringHelper *caption = F("A red rose");
    const int x = (130 - static_cast<int>(g_fontDejaVuSans11.DxString(caption))) / 2;
    g_fontDejaVuSans11.DrawString(g_panel, x, 10 + static_cast<int>(g_photoRose.Dy()) + 6, caption, 0xFF);
}

// The panel keeps what it shows; nothing more to do.
void loop() {}
