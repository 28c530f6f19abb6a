// A panel firmware that draws UTF-8 lines through a font set (fontset.inc,
// FONTSET_ID its name): opaque and ink only, with gaps, cut at each edge, a
// malformed sequence among them. Built for the AVR it runs on panel_sim;
// built for the host (tests/firmware/host_panel) it writes the screen.
#include <lcdfont/panel.h>

#include "fontset.inc"

#define PASTE2(a, b) a##b
#define PASTE(a, b) PASTE2(a, b)
#define FONTSET_OBJECT PASTE(g_fontset, FONTSET_ID)

PANEL g_panel;

int main()
{
    FONTSET &set = FONTSET_OBJECT;
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, 0x49);
    set.DrawString(g_panel, 2, 2, "Grüße, Ấ!", 0xFF, 0x00);
    set.DrawString(g_panel, 2, 20, "Привет €", 0xE0, 0x1C, 1);
    set.DrawString(g_panel, -7, 40, "Ελλάδα", 0xFC);
    set.DrawString(g_panel, 100, 60, "Ǻ ş ğ", 0x03, 0xFF, 2);
    set.DrawString(g_panel, 20, -6, "Ỗ top", 0xFF, 0xE0);
    set.DrawString(g_panel, 30, 122, "bad \xE2\x82 a\x80", 0x1F, 0x00);
    set.SetFallback(0);
    set.DrawString(g_panel, 2, 80, "skip \xE2\x82 a\x80 中", 0xFF, INK_ONLY(), 1);
}
