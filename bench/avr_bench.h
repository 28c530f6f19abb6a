// What the benchmark firmwares share: the UART at 115200 baud for their
// report lines, and timer 1 counting every CPU cycle (its overflows counted
// by an interrupt) for the times. Each firmware defines the overflow
// interrupt with LCDFONT_BENCH_CLOCK_ISR once.
#pragma once

#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>
#include <stdint.h>

namespace bench {

extern volatile unsigned s_cOverflow;
#define LCDFONT_BENCH_CLOCK_ISR                  \
    volatile unsigned bench::s_cOverflow;        \
    ISR(TIMER1_OVF_vect) { ++bench::s_cOverflow; }

inline void Start()
{
    UCSR0A = _BV(U2X0);
    UBRR0 = 16;  // 115200 baud from 16 MHz
    UCSR0B = _BV(TXEN0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);
    TCCR1B = _BV(CS10);  // every CPU cycle
    TIMSK1 = _BV(TOIE1);
    sei();
}

inline void SendByte(char ch)
{
    while (!(UCSR0A & _BV(UDRE0))) {
    }
    UDR0 = static_cast<unsigned char>(ch);
}

inline void SendString(const char *sz)
{
    while (*sz)
        SendByte(*sz++);
}

inline void SendNumber(uint32_t n)
{
    char sz[12];
    char *pch = sz + sizeof sz;
    *--pch = '\0';
    do {
        *--pch = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    SendString(pch);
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
