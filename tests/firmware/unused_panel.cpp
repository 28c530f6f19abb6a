// A firmware that, with -DTAKE_IN_PANEL, takes in <lcdfont/panel.h> and
// declares a PANEL but never draws: the linker's --gc-sections must leave
// nothing of the driver behind.
#include <avr/io.h>

#ifdef TAKE_IN_PANEL
#include <lcdfont/panel.h>
PANEL g_panel;
#endif

// Initialized and zeroed data of the firmware's own, as nearly every
// firmware has: they bring in the start-up code that copies .data and
// clears .bss, which the PANEL object would otherwise bring in.
volatile unsigned char s_bLevel = 1;
volatile unsigned char s_cTick;

int main()
{
    PORTB = s_bLevel;
    PORTC = s_cTick;
    for (;;) {
    }
}
