// Firmware for bench/panel_cycles: times the panel drawing (lcdfont/panel.h)
// on the ATmega328P at 16 MHz, SPI at LCDFONT_SPI_DIVIDER, with timer 1, and
// sends one line a measurement over the UART: "NAME WINDOWS PIXELS CYCLES".
// The windows and pixels come from the same drawing onto a target that only
// counts them: the wire time is 9 bits at the SPI clock for each pixel and
// for each of a window's eight command words.
#include <lcdfont/panel.h>

#include "Sans11.inc"  // FONT g_fontSans11
#include "panel_bench.h"

// clang-format off
const uchar s_imgPhoto[] PROGMEM =
#include "photo130.inc"

const PHOTO g_photo(s_imgPhoto);
// clang-format on
PANEL g_panel;

LCDFONT_BENCH_CLOCK_ISR

namespace {

template <class TARGET>
void DrawPhoto(TARGET &target)
{
    g_photo.Draw(target, 0, 0);
}

template <class TARGET>
void DrawTextOpaque(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontSans11.DrawString(target, 0, static_cast<int>(i * g_fontSans11.dy), bench::kLines[i], 0xFF,
                                0x03);
}

template <class TARGET>
void DrawTextInk(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontSans11.DrawString(target, 0, static_cast<int>(i * g_fontSans11.dy), bench::kLines[i], 0xFC);
}

template <class TARGET>
void DrawGlyphOpaque(TARGET &target)
{
    g_fontSans11.DrawChar(target, 60, 60, 'W', 0xFF, 0x00);
}

template <class TARGET>
void DrawGlyphInk(TARGET &target)
{
    g_fontSans11.DrawChar(target, 60, 60, 'W', 0xFF);
}

template <class TARGET>
void DrawFill(TARGET &target)
{
    lcdfont::FillClipped(target, 0, 0, 130, 130, 0x03);
}

}  // namespace

int main()
{
    bench::Start();
    const uint32_t cCycleClock = bench::CyclesOfTheClock();
    g_panel.Begin();
    LCDFONT_BENCH_MEASURE("fill", DrawFill, cCycleClock);
    LCDFONT_BENCH_MEASURE("photo", DrawPhoto, cCycleClock);
    LCDFONT_BENCH_MEASURE("text-opaque", DrawTextOpaque, cCycleClock);
    LCDFONT_BENCH_MEASURE("text-ink", DrawTextInk, cCycleClock);
    LCDFONT_BENCH_MEASURE("glyph-opaque", DrawGlyphOpaque, cCycleClock);
    LCDFONT_BENCH_MEASURE("glyph-ink", DrawGlyphInk, cCycleClock);
    bench::Stop();
}
