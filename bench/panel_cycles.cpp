// Firmware for bench/panel_cycles: times the panel drawing (lcdfont/panel.h)
// on the ATmega328P at 16 MHz, SPI at LCDFONT_SPI_DIVIDER, with timer 1, and
// sends one line a measurement over the UART: "NAME WINDOWS PIXELS CYCLES".
// The windows and pixels come from the same drawing onto a target that only
// counts them: the wire time is 9 bits at the SPI clock for each pixel and
// for each of a window's eight command words.
#include <lcdfont/panel.h>

#include "Sans11.inc"  // FONT g_fontSans11
#include "avr_bench.h"

// clang-format off
const uchar s_imgPhoto[] PROGMEM =
#include "photo130.inc"

const PHOTO g_photo(s_imgPhoto);
// clang-format on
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

// 12 lines of 20 characters, the font's height apart (the last line's
// bottom rows fall off the screen).
const char *const kLines[12] = {
    "The quick brown fox ", "jumps over the lazy ", "dog. 0123456789 +-*/", "PACK MY BOX WITH FIV",
    "E DOZEN LIQUOR JUGS!", "sphinx of black quar", "tz, judge my vow. ()", "Hello, AVR! gjpqy #%",
    "abcdefghijklmnopqrst", "uvwxyzABCDEFGHIJKLMN", "OPQRSTUVWXYZ <>[]{}~", "@$&'\"`^_|\\;:,.?=0123",
};

template <class TARGET>
void DrawPhoto(TARGET &target)
{
    g_photo.Draw(target, 0, 0);
}

template <class TARGET>
void DrawTextOpaque(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontSans11.DrawString(target, 0, static_cast<int>(i * g_fontSans11.dy), kLines[i], 0xFF, 0x03);
}

template <class TARGET>
void DrawTextInk(TARGET &target)
{
    for (uint i = 0; i < 12; ++i)
        g_fontSans11.DrawString(target, 0, static_cast<int>(i * g_fontSans11.dy), kLines[i], 0xFC);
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
    MEASURE("fill", DrawFill);
    MEASURE("photo", DrawPhoto);
    MEASURE("text-opaque", DrawTextOpaque);
    MEASURE("text-ink", DrawTextInk);
    MEASURE("glyph-opaque", DrawGlyphOpaque);
    MEASURE("glyph-ink", DrawGlyphInk);
    bench::Stop();
}
