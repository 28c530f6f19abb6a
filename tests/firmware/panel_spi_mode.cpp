// The whole screen red through the SPI unit, with SPCR_BITS (CPOL, CPHA,
// DORD) set in SPCR after Begin(): the controllers sample on SCK's rising
// edge, most significant bit first, so modes 0, 2 and 3 draw red and mode 1
// or the least significant bit first do not.
#include <lcdfont/panel.h>

PANEL g_panel;

int main()
{
    g_panel.Begin();
    SPCR |= SPCR_BITS;
    g_panel.Fill(0, 0, 130, 130, 0xE0);
}
