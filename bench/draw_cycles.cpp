// Firmware for bench/firmware_cycles: times the reference DrawString on the
// ATmega328P at 16 MHz with timer 1 counting every CPU cycle (its overflows
// counted by an interrupt), and sends the counts over the UART, one line a
// measurement: "NAME GLYPHS PIXELS CYCLES".
#include <util/delay_basic.h>

#include <lcdfont/font.h>

#include "Fixed5x7Mono.inc"
#include "Sans11.inc"
#include "avr_bench.h"

using bench::Now;
using bench::SendByte;
using bench::SendNumber;
using bench::SendString;

namespace {

uchar s_pbFrame[1024];

void Report(const char *szName, uint cGlyph, uint32_t cpx, uint32_t cCycle)
{
    SendString(szName);
    SendByte(' ');
    SendNumber(cGlyph);
    SendByte(' ');
    SendNumber(cpx);
    SendByte(' ');
    SendNumber(cCycle);
    SendByte('\n');
}

// Cycles that two readings of the clock take by themselves.
uint32_t s_cCycleClock;

// Draws the string into a frame just wide enough and reports the cycles.
void Measure(const char *szName, const FONT &font, const char *sz)
{
    const uint dx = font.DxString(sz);
    FRAME frame = {s_pbFrame, dx, font.dy};
    if (frame.CbRow() * frame.dy > sizeof s_pbFrame) {
        SendString("frame too large\n");
        return;
    }
    frame.Clear();
    uint cGlyph = 0;
    for (const char *pch = sz; *pch; ++pch)
        cGlyph += font.FHasChar(*pch);
    const uint32_t start = Now();
    font.DrawString(frame, 0, 0, sz, 1);
    const uint32_t end = Now();
    Report(szName, cGlyph, static_cast<uint32_t>(dx) * font.dy, end - start - s_cCycleClock);
}

}  // namespace

LCDFONT_BENCH_CLOCK_ISR

int main()
{
    bench::Start();

    const uint32_t a = Now();
    const uint32_t b = Now();
    s_cCycleClock = b - a;
    // A loop of known length checks the clock: 4 cycles a turn.
    const uint32_t start = Now();
    _delay_loop_2(10000);
    Report("delay_loop_2(10000)", 0, 0, Now() - start - s_cCycleClock);

    char szAll[96];
    for (uint ich = 0; ich < 95; ++ich)
        szAll[ich] = static_cast<char>(' ' + ich);
    szAll[95] = '\0';
    Measure("Sans11", g_fontSans11, szAll);
    Measure("Fixed5x7Mono", g_fontFixed5x7Mono, szAll);
    Measure("Sans11-sample", g_fontSans11, "Hello, AVR! 0123 gjpqy");

    bench::Stop();
}
