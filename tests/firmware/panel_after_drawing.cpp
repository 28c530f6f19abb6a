// A firmware that, like an Arduino sketch, never ends: it draws the screen
// blue, then with interrupts on either draws one red pixel at (0, 0) after
// LATE_MS and goes on doing nothing for ever, or (ANIMATE) blinks that pixel
// every 10 ms for ever.
#include <avr/interrupt.h>
#include <lcdfont/panel.h>

#define WAIT_MS(ms) __builtin_avr_delay_cycles(16000UL * (ms))

PANEL g_panel;

int main()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, 0x03);
    sei();
#ifdef ANIMATE
    for (uchar colour = 0xE0;; colour ^= 0xE0 ^ 0x03) {
        WAIT_MS(10);
        g_panel.Pixel(0, 0, colour);
    }
#else
    WAIT_MS(LATE_MS);
    g_panel.Pixel(0, 0, 0xE0);
    for (;;) {
    }
#endif
}
