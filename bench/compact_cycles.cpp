// Firmware for bench/compact_font: times the compact font's drawing on the
// panel (lcdfont/panel.h) on the ATmega328P at 16 MHz, SPI at half the CPU
// clock, with timer 1, beside the same drawing in glyphrake's font, and
// sends one line a measurement over the UART: "NAME WINDOWS PIXELS CYCLES".
// compact.inc holds COMPACT_FONT g_fontcompact, font.inc FONT g_fontfont,
// both of the same font and size.
#include <lcdfont/panel.h>

#include "panel_bench.h"
#include "compact.inc"
#include "font.inc"

PANEL g_panel;

LCDFONT_BENCH_CLOCK_ISR

namespace {

template <class TARGET>
void CompactOpaque(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontcompact.DrawString(target, 0, static_cast<int>(i * g_fontcompact.dy), bench::kLines[i], 0xFF,
                                 0x03);
}

template <class TARGET>
void CompactInk(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontcompact.DrawString(target, 0, static_cast<int>(i * g_fontcompact.dy), bench::kLines[i], 0xFC);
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
        g_fontfont.DrawString(target, 0, static_cast<int>(i * g_fontfont.dy), bench::kLines[i], 0xFF, 0x03);
}

template <class TARGET>
void FontInk(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontfont.DrawString(target, 0, static_cast<int>(i * g_fontfont.dy), bench::kLines[i], 0xFC);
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

}  // namespace

int main()
{
    bench::Start();
    const uint32_t cCycleClock = bench::CyclesOfTheClock();
    g_panel.Begin();
    LCDFONT_BENCH_MEASURE("compact-text-opaque", CompactOpaque, cCycleClock);
    LCDFONT_BENCH_MEASURE("compact-text-ink", CompactInk, cCycleClock);
    LCDFONT_BENCH_MEASURE("compact-glyph-opaque", CompactGlyphOpaque, cCycleClock);
    LCDFONT_BENCH_MEASURE("compact-glyph-ink", CompactGlyphInk, cCycleClock);
    LCDFONT_BENCH_MEASURE("font-text-opaque", FontOpaque, cCycleClock);
    LCDFONT_BENCH_MEASURE("font-text-ink", FontInk, cCycleClock);
    LCDFONT_BENCH_MEASURE("font-glyph-opaque", FontGlyphOpaque, cCycleClock);
    LCDFONT_BENCH_MEASURE("font-glyph-ink", FontGlyphInk, cCycleClock);
    bench::Stop();
}
