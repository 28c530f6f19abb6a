// What the panel's benchmark firmwares share: a target that counts what a
// drawing would stream, the text they draw, and one measurement line for a
// drawing, "NAME WINDOWS PIXELS CYCLES", over the UART. Include it after
// <lcdfont/panel.h>, with a PANEL g_panel defined before the measurements.
#pragma once

#include <lcdfont/panel.h>

#include "avr_bench.h"

namespace bench {

// A TARGET that counts what the drawing would stream.
struct COUNTER {
    uint Dx() const { return 130; }
    uint Dy() const { return 130; }
    template <class SOURCE>
    void Stream(uint, uint, uint dx, uint dy, SOURCE &)
    {
        ++cWindow;
        cpx += static_cast<uint32_t>(dx) * dy;
    }

    uint32_t cWindow;
    uint32_t cpx;
};

// 12 lines of 20 characters, a line's height apart (at the larger sizes the
// last lines fall off the screen).
const char *const kLines[12] = {
    "The quick brown fox ", "jumps over the lazy ", "dog. 0123456789 +-*/", "PACK MY BOX WITH FIV",
    "E DOZEN LIQUOR JUGS!", "sphinx of black quar", "tz, judge my vow. ()", "Hello, AVR! gjpqy #%",
    "abcdefghijklmnopqrst", "uvwxyzABCDEFGHIJKLMN", "OPQRSTUVWXYZ <>[]{}~", "@$&'\"`^_|\\;:,.?=0123",
};

// The cycles that two readings of the clock take by themselves.
inline uint32_t CyclesOfTheClock()
{
    const uint32_t a = Now();
    const uint32_t b = Now();
    return b - a;
}

// Sends the line of one drawing: its windows and pixels as counted, and
// the cycles it took.
inline void SendMeasurement(const char *name, const COUNTER &counter, uint32_t cCycle)
{
    SendString(name);
    SendByte(' ');
    SendNumber(counter.cWindow);
    SendByte(' ');
    SendNumber(counter.cpx);
    SendByte(' ');
    SendNumber(cCycle);
    SendByte('\n');
}

}  // namespace bench

// Measures draw, a template of the target, once counted and once on the
// panel g_panel; cCycleClock is what CyclesOfTheClock() gave.
#define LCDFONT_BENCH_MEASURE(name, draw, cCycleClock)                                                       \
    do {                                                                                                     \
        bench::COUNTER counter = {0, 0};                                                                     \
        draw(counter);                                                                                       \
        const uint32_t start = bench::Now();                                                                 \
        draw(g_panel);                                                                                       \
        bench::SendMeasurement(name, counter, bench::Now() - start - (cCycleClock));                         \
    } while (0)
