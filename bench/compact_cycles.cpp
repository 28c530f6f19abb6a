// Firmware for bench/compact_font: times the compact font's drawing on the
// panel (lcdfont/panel.h) on the ATmega328P at 16 MHz, SPI at half the CPU
// clock, with timer 1, beside the same drawing in glyphrake's font, and
// sends one line a measurement over the UART: "NAME WINDOWS PIXELS CYCLES".
// compact.inc holds COMPACT_FONT g_fontcompact, font.inc FONT g_fontfont,
// both of the same font and size.
#include <lcdfont/panel.h>

#include "bench/avr_bench.h"
#include "compact.inc"
#include "font.inc"

PANEL g_panel;

LCDFONT_BENCH_CLOCK_ISR

namespace {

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

uint32_t s_cCycleClock;  // cycles that two readings of the clock take by themselves

// 12 lines of 20 characters, a line's height apart (the last lines fall
// off the screen at the larger sizes).
const char *const kLines[12] = {
    "The quick brown fox ", "jumps over the lazy ", "dog. 0123456789 +-*/", "PACK MY BOX WITH FIV",
    "E DOZEN LIQUOR JUGS!", "sphinx of black quar", "tz, judge my vow. ()", "Hello, AVR! gjpqy #%",
    "abcdefghijklmnopqrst", "uvwxyzABCDEFGHIJKLMN", "OPQRSTUVWXYZ <>[]{}~", "@$&'\"`^_|\\;:,.?=0123",
};

template <class TARGET>
void CompactOpaque(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontcompact.DrawString(target, 0, static_cast<int>(i * g_fontcompact.dy), kLines[i], 0xFF, 0x03);
}

template <class TARGET>
void CompactInk(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontcompact.DrawString(target, 0, static_cast<int>(i * g_fontcompact.dy), kLines[i], 0xFC);
}

template <class TARGET>
void CompactGlyphOpaque(TARGET &target)
{
    g_fontcompact.DrawString(target, 60, 60, "W", 0xFF, 0x00);
}

template <class TARGET>
void CompactGlyphInk(TARGET &target)
{
    g_fontcompact.DrawString(target, 60, 60, "W", 0xFF);
}

template <class TARGET>
void FontOpaque(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontfont.DrawString(target, 0, static_cast<int>(i * g_fontfont.dy), kLines[i], 0xFF, 0x03);
}

template <class TARGET>
void FontInk(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontfont.DrawString(target, 0, static_cast<int>(i * g_fontfont.dy), kLines[i], 0xFC);
}

template <class TARGET>
void FontGlyphOpaque(TARGET &target)
{
    g_fontfont.DrawString(target, 60, 60, "W", 0xFF, 0x00);
}

template <class TARGET>
void FontGlyphInk(TARGET &target)
{
    g_fontfont.DrawString(target, 60, 60, "W", 0xFF);
}

#define MEASURE(name, draw)                                                                                  \
    do {                                                                                                     \
        COUNTER counter = {0, 0};                                                                            \
        draw(counter);                                                                                       \
        const uint32_t start = bench::Now();                                                                 \
        draw(g_panel);                                                                                       \
        const uint32_t cCycle = bench::Now() - start - s_cCycleClock;                                        \
        bench::SendString(name " ");                                                                         \
        bench::SendNumber(counter.cWindow);                                                                  \
        bench::SendByte(' ');                                                                                \
        bench::SendNumber(counter.cpx);                                                                      \
        bench::SendByte(' ');                                                                                \
        bench::SendNumber(cCycle);                                                                           \
        bench::SendByte('\n');                                                                               \
    } while (0)

}  // namespace

int main()
{
    bench::Start();
    const uint32_t a = bench::Now();
    const uint32_t b = bench::Now();
    s_cCycleClock = b - a;
    g_panel.Begin();
    MEASURE("compact-text-opaque", CompactOpaque);
    MEASURE("compact-text-ink", CompactInk);
    MEASURE("compact-glyph-opaque", CompactGlyphOpaque);
    MEASURE("compact-glyph-ink", CompactGlyphInk);
    MEASURE("font-text-opaque", FontOpaque);
    MEASURE("font-text-ink", FontInk);
    MEASURE("font-glyph-opaque", FontGlyphOpaque);
    MEASURE("font-glyph-ink", FontGlyphInk);
    bench::Stop();
}
