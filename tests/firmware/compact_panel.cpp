// A panel firmware that draws lines in a compact font (compact.inc, FONT_ID
// its name): opaque and ink only, with gaps, cut at each edge. Built for the
// AVR it runs on panel_sim; built for the host (tests/firmware/host_panel)
// it writes the screen. Without -DDRAW it takes the font in and never draws
// with it: the linker must leave nothing of it behind.
#include <limits.h>

#include <lcdfont/panel.h>

#ifdef TAKE_IN_FONT
#include "compact.inc"
#endif

#define PASTE2(a, b) a##b
#define PASTE(a, b) PASTE2(a, b)
#define FONT_OBJECT PASTE(g_font, FONT_ID)

PANEL g_panel;

// Initialized data of the firmware's own, as nearly every firmware has: it
// brings in the start-up code that copies .data, which the font object
// would otherwise bring in.
volatile uchar s_colourBack = 0x49;

int main()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 1, 1, s_colourBack);
    g_panel.Fill(0, 0, 130, 130, 0x49);
#ifdef DRAW
    FONT_OBJECT.DrawString(g_panel, 2, 2, "Hello, AVR!", 0xFF, 0x00);
    FONT_OBJECT.DrawString(g_panel, 2, 22, "gjpqy |W 0123", 0xE0, 0x1C, 1);
    FONT_OBJECT.DrawString(g_panel, -7, 42, "jumps over", 0xFC);
    FONT_OBJECT.DrawString(g_panel, 100, 62, "edge", 0x03, 0xFF, 2);
    FONT_OBJECT.DrawString(g_panel, 20, -6, "top Tj", 0xFF, 0xE0);
    FONT_OBJECT.DrawString(g_panel, 30, 122, "bottom", 0x1F, 0x00);
    FONT_OBJECT.DrawString(g_panel, 2, 90, "ink only", 0xFF, INK_ONLY(), 1);
    // From the ends of int (16 bits on the AVR): nothing shows, nothing overflows.
    FONT_OBJECT.DrawString(g_panel, INT_MAX - 3, 100, "int", 0xFF, 0x00, 2);
    FONT_OBJECT.DrawString(g_panel, INT_MIN, 100, "int", 0xFF, 0x00, UINT_MAX / 2);
    FONT_OBJECT.DrawString(g_panel, 40, INT_MAX - 1, "int", 0xFF, INK_ONLY());
    FONT_OBJECT.DrawString(g_panel, 40, INT_MIN + 1, "int", 0xFF, 0x00);
#endif
}
