// The tests' sketch: settings defined before <lcdfont.h> (the S1D15G00, chip
// select and reset on port D, a window moved in the controller's RAM), and a
// FONT, a FONTSET and a PHOTO drawn opaque and ink only, cut at the edges.
#define LCDFONT_CONTROLLER LCDFONT_S1D15G00
#define LCDFONT_PIN_CS D, 4
#define LCDFONT_PIN_RESET D, 5
#define LCDFONT_X0 1
#define LCDFONT_Y0 2
#include <lcdfont.h>

#include "Rose.h"           // PHOTO g_photoRose
#include "DejaVuSans11.h"   // FONT g_fontDejaVuSans11
#include "Text11.h"         // FONTSET g_fontsetText11

PANEL g_panel;

void setup()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, 0x92);
    g_photoRose.Draw(g_panel, -5, 90);
    g_fontDejaVuSans11.DrawString(g_panel, -3, 2, "Cut at the left", 0xFF, 0x00);
    g_fontDejaVuSans11.DrawString(g_panel, 100, 20, "and right", 0x1C, 0x00, 1);
    g_fontsetText11.DrawString(g_panel, 2, 40, "Größe Ωμέγα Щи", 0xE0);
    g_fontsetText11.DrawString(g_panel, 2, 122, "Unten ünten", 0x03, 0xFC);
    g_panel.Pixel(129, 0, 0xE3);
}

void loop() {}
