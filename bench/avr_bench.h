// What the benchmark firmwares share: the UART at 115200 baud for their
// report lines (the test firmwares' own, tests/firmware/uart_text.h), and
// timer 1 counting every CPU cycle (its overflows counted by an interrupt)
// for the times. Each firmware defines the overflow interrupt with
// LCDFONT_BENCH_CLOCK_ISR once.
#pragma once

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdint.h>

#include "../tests/firmware/uart_text.h"

namespace bench {

extern volatile unsigned s_cOverflow;
#define LCDFONT_BENCH_CLOCK_ISR                                                                              \
    volatile unsigned bench::s_cOverflow;                                                                    \
    ISR(TIMER1_OVF_vect)                                                                                     \
    {                                                                                                        \
        ++bench::s_cOverflow;                                                                                \
    }

using ::SendByte;
using ::SendNumber;
using ::SendString;

inline void Start()
{
    StartUart();
    TCCR1B = _BV(CS10);  // every CPU cycle
    TIMSK1 = _BV(TOIE1);
    sei();
}

inline uint32_t Now()
{
    cli();
    unsigned cOverflow = s_cOverflow;
    unsigned ticks = TCNT1;
    if (TIFR1 & _BV(TOV1)) {  // overflowed since interrupts went off
        ++cOverflow;
        ticks = TCNT1;
    }
    sei();
    return static_cast<uint32_t>(cOverflow) << 16 | ticks;
}

// Sends the last line and stops with interrupts off, which a simulator
// takes as the end.
inline void Stop()
{
    SendString("done\n");
    while (!(UCSR0A & _BV(TXC0))) {
    }
    cli();
    sleep_enable();
    sleep_cpu();
}

}  // namespace bench
