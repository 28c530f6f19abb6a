// The 130 x 130 colour panel (8-bit RGB 3-3-2) driven straight from the AVR,
// without a frame buffer: include this header instead of font.h, then the
// generated text.
//
//     #include <lcdfont/panel.h>
//     #include "Sans11.inc"                    // FONT g_fontSans11
//     PANEL g_panel;
//
//     g_panel.Begin();
//     g_panel.Fill(0, 0, 130, 130, 0x03);                         // blue
//     g_fontSans11.DrawString(g_panel, 2, 2, "Hi", 0xFF, 0x00);   // white on black
//     g_fontSans11.DrawString(g_panel, 2, 20, "Hi", 0xFC);        // yellow ink only
//
// The parts, each a header of its own:
//   lcdfont/panel_board.h     the pins, the CPU clock, the SPI clock and
//                             where the visible area sits in the RAM
//   lcdfont/panel_wire.h      the 9-bit serial wire, through the SPI unit or
//                             clocked by hand
//   lcdfont/panel_pcf8833.h   each controller: its commands, its start-up
//   lcdfont/panel_s1d15g00.h  and its settings
// Define the settings they name before the include, or on the command line;
//   LCDFONT_CONTROLLER  LCDFONT_PCF8833 (the default) or LCDFONT_S1D15G00
// chooses the controller.
//
// Both controllers have a 132 x 132 RAM; CASET sets the first and last
// column, PASET the first and last row, RAMWR streams a byte a pixel
// through that window. The colour table (RGBSET, RGBSET8) maps each 3-3-2
// byte to the colours sheetkit preview draws: red and green level L as
// L x 15 / 7, blue L x 5, rounded, on the controllers' 4-bit scale.
//
// A window is NOP, CASET, its columns, PASET, its rows, RAMWR: eight words,
// one group of the wire's. A glyph on the rows of the window before (the
// next glyph of a line) sends only CASET, its columns and RAMWR, with its
// first four pixels in the same eight words: the two bytes of PANEL's state
// keep those rows. Each transfer is filled up to a whole group with NOP
// commands.
#pragma once

#include <lcdfont/font.h>

#if !defined(__AVR__)
#error "lcdfont/panel.h drives an AVR's pins; host code draws onto a TARGET of its own (see lcdfont/font.h)"
#elif __cplusplus >= 201103L

#include <lcdfont/panel_board.h>
#include <lcdfont/panel_wire.h>

// The controllers: each file defines its name and, when it is the one
// chosen, its commands and start-up.
#include <lcdfont/panel_pcf8833.h>
#include <lcdfont/panel_s1d15g00.h>

#ifndef LCDFONT_CONTROLLER_FOUND
#error "LCDFONT_CONTROLLER must name a controller of panel.h's list: LCDFONT_PCF8833 or LCDFONT_S1D15G00"
#endif

extern "C++" {  // as in font.h

namespace lcdfont {

// Tables, as avr-g++ makes a loop of a shift by a count: a group's
// command/data bits when its first k words, 0 to 8, are data; and those of
// COLUMNS_SOURCE's group with k pixels, 0 to 4.
const uchar kFirstWordsData[9] PROGMEM = {0x00, 0x80, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC, 0xFE, 0xFF};
const uchar kColumnsData[5] PROGMEM = {0x60, 0x68, 0x6C, 0x6E, 0x6F};

// Bytes in RAM, one after the other.
struct RAM_SOURCE {
    const uchar *pb;

    LCDFONT_INLINE uchar Next() { return *pb++; }
};

// The last pixels of a stream, then NOP commands up to a whole group.
template <class SOURCE>
struct TAIL_SOURCE {
    SOURCE &source;
    uchar cpxLeft;

    LCDFONT_INLINE uchar Next()
    {
        if (cpxLeft == 0)
            return cmdNop;
        --cpxLeft;
        return source.Next();
    }
};

// A window on the rows of the one before: CASET, its first and last
// column, RAMWR, then the first 1 to 4 pixels, then NOP commands up to
// eight words.
template <class SOURCE>
struct COLUMNS_SOURCE {
    SOURCE &source;
    uchar xFirst;
    uchar xLast;
    uchar cpx;
    uchar iWord;

    LCDFONT_INLINE uchar Next()
    {
        const uchar i = iWord++;
        if (i == 0)
            return cmdCaset;
        if (i == 1)
            return xFirst;
        if (i == 2)
            return xLast;
        if (i == 3)
            return cmdRamwr;
        return static_cast<uchar>(i - 4) < cpx ? source.Next() : static_cast<uchar>(cmdNop);
    }
};

}  // namespace lcdfont

class PANEL {
public:
    uint Dx() const { return 130; }
    uint Dy() const { return 130; }

    // Resets the controller and sets it up: awake, 8-bit colour, the colour
    // table, the whole RAM black, display on. Takes about 190 ms; call it
    // before any drawing.
    LCDFONT_INLINE void Begin()
    {
        lcdfont::SetUpWire();
        LCDFONT_PORT(LCDFONT_PIN_RESET) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_RESET));
        LCDFONT_DDR(LCDFONT_PIN_RESET) |= LCDFONT_MASK(LCDFONT_PIN_RESET);
        LCDFONT_WAIT_MS(10);  // the reset pulse
        LCDFONT_PORT(LCDFONT_PIN_RESET) |= LCDFONT_MASK(LCDFONT_PIN_RESET);
        LCDFONT_WAIT_MS(20);
        lcdfont::StartController();
        // The RAM powers up with random contents, and the rows and columns
        // round the visible area show on some modules: all 132 x 132 black,
        // as SparkFun's library, Lynch's tutorial and NuttX clear it. The
        // window's first column and row wrap round to RAM column and row 0.
        lcdfont::COLOUR_SOURCE black = {0x00};
        Stream(static_cast<uint>(-LCDFONT_X0), static_cast<uint>(-LCDFONT_Y0), 132, 132, black);
        yFirstKept = yEndKept = 0;
        lcdfont::SendTable(lcdfont::kDisplayOn, sizeof lcdfont::kDisplayOn);
    }

    // Fills the part of the dx x dy rectangle at (x, y) that lies on the screen.
    void Fill(int x, int y, uint dx, uint dy, uchar colour)
    {
        lcdfont::FillClipped(*this, x, y, dx, dy, colour);
    }

    void Pixel(int x, int y, uchar colour)
    {
        if (x >= 0 && y >= 0 && static_cast<uint>(x) < Dx() && static_cast<uint>(y) < Dy()) {
            lcdfont::COLOUR_SOURCE source = {colour};
            Stream(static_cast<uint>(x), static_cast<uint>(y), 1, 1, source);
        }
    }

    // The window-and-stream primitive (see TARGET in lcdfont/font.h): the
    // rectangle is not empty and lies on the screen.
    template <class SOURCE>
    void Stream(uint x, uint y, uint dx, uint dy, SOURCE &source)
    {
        StreamInline(x, y, dx, dy, source);
    }
    // A compact font's glyph, drawn in the one place that draws them: inline
    // there, it spares a call's saving of registers and a copy of the source
    // for every glyph.
    template <uint cbitPixel>
    LCDFONT_INLINE void Stream(uint x, uint y, uint dx, uint dy, lcdfont::BOX_SOURCE<cbitPixel> &source)
    {
        StreamInline(x, y, dx, dy, source);
    }

private:
    template <class SOURCE>
    LCDFONT_INLINE void StreamInline(uint x, uint y, uint dx, uint dy, SOURCE &sourceIn)
    {
        // A copy of its own, whose state stays in registers: the SPI unit's
        // volatile registers would otherwise pin it in memory.
        SOURCE source = sourceIn;
        uint cpx = dx * dy;  // at most 130 x 130
        Open(x, y, dx, dy, source, &cpx);
        for (uint cGroup = cpx / 8; cGroup != 0; --cGroup)
            FullGroup(source);
        const uchar cpxLeft = static_cast<uchar>(cpx % 8);
        if (cpxLeft != 0)
            TailGroup(source, cpxLeft);
        lcdfont::EndTransfer();
    }

    // The rows of the last window, first and one past the last (0 and 0:
    // none), which a glyph on the same rows need not send again.
    uchar yFirstKept;
    uchar yEndKept;

    // Eight pixels from the source.
    template <class SOURCE>
    static LCDFONT_INLINE void FullGroup(SOURCE &source)
    {
        lcdfont::SendGroup<false>(0xFF, source);
    }
    // A glyph's eight pixels from one byte of its bits.
    static LCDFONT_INLINE void FullGroup(lcdfont::GLYPH_ROWS_SOURCE &source)
    {
        lcdfont::BITS8_SOURCE bits = {source.Next8(), source.colourInk, source.colourBack};
        lcdfont::SendGroup<false>(0xFF, bits);
    }

    // The last 1 to 7 pixels, then NOP commands.
    template <class SOURCE>
    static LCDFONT_INLINE void TailGroup(SOURCE &source, uchar cpx)
    {
        lcdfont::TAIL_SOURCE<SOURCE> tail = {source, cpx};
        lcdfont::SendGroup<false>(lcdfont::ReadByte(lcdfont::kFirstWordsData + cpx), tail);
    }
    // A glyph's last pixels from one byte of its bits (which may read a byte
    // past the glyph bitmap's end: program memory, always there).
    static LCDFONT_INLINE void TailGroup(lcdfont::GLYPH_ROWS_SOURCE &source, uchar cpx)
    {
        lcdfont::BITS8_SOURCE bits = {source.Next8(), source.colourInk, source.colourBack};
        TailGroup(bits, cpx);
    }

    // Selects the controller and opens the window.
    template <class SOURCE>
    LCDFONT_INLINE void Open(uint x, uint y, uint dx, uint dy, SOURCE &, uint *)
    {
        Window(x, y, dx, dy);
    }
    // A glyph on the rows of the window before, as the next glyph of a line
    // is: CASET and RAMWR only, and the glyph's first four pixels in the same
    // eight words.
    LCDFONT_INLINE void Open(uint x, uint y, uint dx, uint dy, lcdfont::GLYPH_ROWS_SOURCE &source, uint *pcpx)
    {
        if (static_cast<uchar>(LCDFONT_Y0 + y) != yFirstKept ||
            static_cast<uchar>(LCDFONT_Y0 + y + dy) != yEndKept) {
            Window(x, y, dx, dy);
            return;
        }
        const uchar cpxFirst = *pcpx < 4 ? static_cast<uchar>(*pcpx) : 4;
        lcdfont::Select();
        lcdfont::BITS8_SOURCE bits = {source.Peek8(), source.colourInk, source.colourBack};
        lcdfont::COLUMNS_SOURCE<lcdfont::BITS8_SOURCE> columns = {bits, static_cast<uchar>(LCDFONT_X0 + x),
                                                                  static_cast<uchar>(LCDFONT_X0 + x + dx - 1),
                                                                  cpxFirst, 0};
        lcdfont::SendGroup<true>(lcdfont::ReadByte(lcdfont::kColumnsData + cpxFirst), columns);
        source.Skip4();
        *pcpx -= cpxFirst;
    }

    // A compact font's glyph on the rows of the window before: the same,
    // its first pixels straight from its source.
    template <uint cbitPixel>
    LCDFONT_INLINE void Open(uint x, uint y, uint dx, uint dy, lcdfont::BOX_SOURCE<cbitPixel> &source,
                             uint *pcpx)
    {
        if (static_cast<uchar>(LCDFONT_Y0 + y) != yFirstKept ||
            static_cast<uchar>(LCDFONT_Y0 + y + dy) != yEndKept) {
            Window(x, y, dx, dy);
            return;
        }
        const uchar cpxFirst = *pcpx < 4 ? static_cast<uchar>(*pcpx) : 4;
        lcdfont::Select();
        lcdfont::COLUMNS_SOURCE<lcdfont::BOX_SOURCE<cbitPixel>> columns = {
            source, static_cast<uchar>(LCDFONT_X0 + x), static_cast<uchar>(LCDFONT_X0 + x + dx - 1), cpxFirst,
            0};
        lcdfont::SendGroup<true>(lcdfont::ReadByte(lcdfont::kColumnsData + cpxFirst), columns);
        *pcpx -= cpxFirst;
    }

    // Opens the window with all eight words: NOP, CASET, PASET and RAMWR.
    __attribute__((noinline)) void Window(uint x, uint y, uint dx, uint dy)
    {
        yFirstKept = static_cast<uchar>(LCDFONT_Y0 + y);
        yEndKept = static_cast<uchar>(LCDFONT_Y0 + y + dy);
        lcdfont::Select();
        const uchar ab[8] = {lcdfont::cmdNop,
                             lcdfont::cmdCaset,
                             static_cast<uchar>(LCDFONT_X0 + x),
                             static_cast<uchar>(LCDFONT_X0 + x + dx - 1),
                             lcdfont::cmdPaset,
                             static_cast<uchar>(LCDFONT_Y0 + y),
                             static_cast<uchar>(LCDFONT_Y0 + y + dy - 1),
                             lcdfont::cmdRamwr};
        lcdfont::RAM_SOURCE source = {ab};
        lcdfont::SendGroup<true>(0x36, source);
    }
};

}  // extern "C++"

#endif  // C++11
