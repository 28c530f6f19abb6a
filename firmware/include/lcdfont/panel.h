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
// Define before the include, or on the command line:
//   LCDFONT_CONTROLLER  LCDFONT_PCF8833 (the default) or LCDFONT_S1D15G00
//   LCDFONT_PIN_SCK, LCDFONT_PIN_MOSI, LCDFONT_PIN_CS, LCDFONT_PIN_RESET
//                       port letter and bit, as in -DLCDFONT_PIN_CS=D,4;
//                       the defaults are the ATmega328P's SPI pins: SCK B,5,
//                       MOSI B,3, CS B,2 and RESET B,1
//   LCDFONT_X0, LCDFONT_Y0
//                       the controller RAM's column and row that show as the
//                       visible area's top-left pixel (default 0, 0)
//   LCDFONT_INVERT      1 for the panels that show inverted colours
//                       unless told to invert (default 0)
//   LCDFONT_MADCTL      PCF8833: the MADCTL byte (default 0x00: no
//                       mirroring, rows written left to right, RGB order)
//   LCDFONT_CONTRAST    PCF8833: SETCON's value (default 0x30);
//                       S1D15G00: VOLCTR's first value (default 0x24)
//   LCDFONT_F_CPU       the CPU clock for Begin's waits (default F_CPU, or
//                       16 MHz)
//   LCDFONT_SPI_DIVIDER the SPI unit's clock as a fraction of the CPU's: 2
//                       (the default), 4, 8, 16, 32, 64 or 128, for a panel
//                       or wiring that takes no faster clock
//
// The controllers take 9-bit words over SPI: a bit that says command (0) or
// data (1), then the byte, most significant bit first, clocked on the
// rising edge while chip select is low. When SCK and MOSI are the SPI unit's
// pins, the words go through the SPI unit at half the CPU clock, eight words
// packed into nine bytes: the controller counts bits, not bytes, and each
// transfer is filled up to whole bytes with NOP commands. On any other pins
// every bit is clocked by hand.
//
// Where the panel makers' datasheets differ, this driver chose:
//   PCF8833: hardware reset, SLEEPOUT and 120 ms, INVOFF (INVON with
//     LCDFONT_INVERT), COLMOD 0x02 (8 bits a pixel), MADCTL as above,
//     SETCON, RGBSET, DISPON.
//   S1D15G00: hardware reset, DISCTL 0x00 0x20 0x00 (132 lines), COMSCN
//     0x01, OSCON, SLPOUT, PWRCTR 0x0F, DISNOR (DISINV with LCDFONT_INVERT),
//     DATCTL 0x00 0x00 0x01 (no mirroring, rows written left to right, RGB order,
//     8 bits a pixel), VOLCTR contrast 0x03, RGBSET8, 120 ms, DISON.
//   Both: a 132 x 132 RAM; CASET sets the first and last column, PASET the
//     first and last row, RAMWR streams a byte a pixel through that window.
//   The colour table (RGBSET, RGBSET8) maps each 3-3-2 byte to the colours
//   sheetkit preview draws: red and green level L as L x 15 / 7, blue L x 5,
//   rounded, on the controllers' 4-bit scale.
//
// A window is NOP, CASET, its columns, PASET, its rows, RAMWR: eight words.
// A glyph on the rows of the window before (the next glyph of a line) sends
// only CASET, its columns and RAMWR, with its first four pixels in the same
// eight words: the two bytes of PANEL's state keep those rows.
#pragma once

#include <lcdfont/font.h>

#if !defined(__AVR__)
#error "lcdfont/panel.h drives an AVR's pins; host code draws onto a TARGET of its own (see lcdfont/font.h)"
#elif __cplusplus >= 201103L

#include <avr/io.h>

#define LCDFONT_PCF8833 1
#define LCDFONT_S1D15G00 2

#ifndef LCDFONT_CONTROLLER
#define LCDFONT_CONTROLLER LCDFONT_PCF8833
#endif
#if LCDFONT_CONTROLLER != LCDFONT_PCF8833 && LCDFONT_CONTROLLER != LCDFONT_S1D15G00
#error "LCDFONT_CONTROLLER must be LCDFONT_PCF8833 or LCDFONT_S1D15G00"
#endif
#ifndef LCDFONT_PIN_SCK
#define LCDFONT_PIN_SCK B, 5
#endif
#ifndef LCDFONT_PIN_MOSI
#define LCDFONT_PIN_MOSI B, 3
#endif
#ifndef LCDFONT_PIN_CS
#define LCDFONT_PIN_CS B, 2
#endif
#ifndef LCDFONT_PIN_RESET
#define LCDFONT_PIN_RESET B, 1
#endif
#ifndef LCDFONT_X0
#define LCDFONT_X0 0
#endif
#ifndef LCDFONT_Y0
#define LCDFONT_Y0 0
#endif
#ifndef LCDFONT_INVERT
#define LCDFONT_INVERT 0
#endif
#ifndef LCDFONT_MADCTL
#define LCDFONT_MADCTL 0x00
#endif
#ifndef LCDFONT_CONTRAST
#if LCDFONT_CONTROLLER == LCDFONT_PCF8833
#define LCDFONT_CONTRAST 0x30
#else
#define LCDFONT_CONTRAST 0x24
#endif
#endif
#ifndef LCDFONT_SPI_DIVIDER
#define LCDFONT_SPI_DIVIDER 2
#endif
#if LCDFONT_SPI_DIVIDER != 2 && LCDFONT_SPI_DIVIDER != 4 && LCDFONT_SPI_DIVIDER != 8 && \
    LCDFONT_SPI_DIVIDER != 16 && LCDFONT_SPI_DIVIDER != 32 && LCDFONT_SPI_DIVIDER != 64 && LCDFONT_SPI_DIVIDER != 128
#error "LCDFONT_SPI_DIVIDER must be 2, 4, 8, 16, 32, 64 or 128"
#endif
#ifndef LCDFONT_F_CPU
#ifdef F_CPU
#define LCDFONT_F_CPU F_CPU
#else
#define LCDFONT_F_CPU 16000000UL
#endif
#endif

// A pin given as "port letter, bit": its registers and its mask.
#define LCDFONT_PORT_(port, bit) PORT##port
#define LCDFONT_DDR_(port, bit) DDR##port
#define LCDFONT_MASK_(port, bit) (1 << (bit))
#define LCDFONT_ID_(port, bit) (#port[0] * 8 + (bit))
#define LCDFONT_PORT(...) LCDFONT_PORT_(__VA_ARGS__)
#define LCDFONT_DDR(...) LCDFONT_DDR_(__VA_ARGS__)
#define LCDFONT_MASK(...) LCDFONT_MASK_(__VA_ARGS__)
#define LCDFONT_ID(...) LCDFONT_ID_(__VA_ARGS__)

extern "C++" {  // as in font.h

namespace lcdfont {

#if LCDFONT_CONTROLLER == LCDFONT_PCF8833
enum : uchar {
    cmdNop = 0x00,
    cmdSleepOut = 0x11,
    cmdInvOff = 0x20,
    cmdInvOn = 0x21,
    cmdSetCon = 0x25,
    cmdDispOn = 0x29,
    cmdCaset = 0x2A,
    cmdPaset = 0x2B,
    cmdRamwr = 0x2C,
    cmdRgbSet = 0x2D,
    cmdMadctl = 0x36,
    cmdColmod = 0x3A,
};
#else
enum : uchar {
    cmdNop = 0x25,
    cmdPwrctr = 0x20,
    cmdVolctr = 0x81,
    cmdSlpOut = 0x94,
    cmdDisNor = 0xA6,
    cmdDisInv = 0xA7,
    cmdDisOn = 0xAF,
    cmdComScn = 0xBB,
    cmdDatCtl = 0xBC,
    cmdDisCtl = 0xCA,
    cmdRgbSet = 0xCE,
    cmdOscOn = 0xD1,
    cmdCaset = 0x15,
    cmdPaset = 0x75,
    cmdRamwr = 0x5C,
};
#endif

// Begin's words after the reset, in groups of eight: a byte of command/data
// bits (word 0 in the top bit, 1 for data), then the eight bytes. The colour
// table is 8 red, 8 green and 4 blue levels: round(L x 15 / 7) and L x 5.
#if LCDFONT_CONTROLLER == LCDFONT_PCF8833
const uchar kInitWake[] PROGMEM = {0x00, cmdSleepOut, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop};
const uchar kInit[] PROGMEM = {
    // INVOFF COLMOD 02 MADCTL m SETCON c RGBSET
    0x2A, LCDFONT_INVERT ? cmdInvOn : cmdInvOff, cmdColmod, 0x02, cmdMadctl, LCDFONT_MADCTL, cmdSetCon,
    LCDFONT_CONTRAST, cmdRgbSet,
    0xFF, 0, 2, 4, 6, 9, 11, 13, 15,
    0xFF, 0, 2, 4, 6, 9, 11, 13, 15,
    // four blue levels, NOP NOP NOP DISPON
    0xF0, 0, 5, 10, 15, cmdNop, cmdNop, cmdNop, cmdDispOn,
};
#else
const uchar kInitWake[] PROGMEM = {
    // DISCTL 00 20 00 COMSCN 01 OSCON SLPOUT
    0x74, cmdDisCtl, 0x00, 0x20, 0x00, cmdComScn, 0x01, cmdOscOn, cmdSlpOut,
};
const uchar kInit[] PROGMEM = {
    // PWRCTR 0F DISNOR DATCTL 00 00 01 VOLCTR
    0x4E, cmdPwrctr, 0x0F, LCDFONT_INVERT ? cmdDisInv : cmdDisNor, cmdDatCtl, 0x00, 0x00, 0x01, cmdVolctr,
    // c 03 RGBSET8, five levels
    0xDF, LCDFONT_CONTRAST, 0x03, cmdRgbSet, 0, 2, 4, 6, 9,
    0xFF, 11, 13, 15, 0, 2, 4, 6, 9,
    0xFE, 11, 13, 15, 0, 5, 10, 15, cmdNop,
};
const uchar kInitOn[] PROGMEM = {0x00, cmdDisOn, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop};
#endif

#if defined(SPDR) && (defined(__AVR_ATmega328P__) || defined(__AVR_ATmega328__) || defined(__AVR_ATmega168__) || \
                      defined(__AVR_ATmega168A__) || defined(__AVR_ATmega168P__) || defined(__AVR_ATmega88__) ||  \
                      defined(__AVR_ATmega88A__) || defined(__AVR_ATmega88P__) || defined(__AVR_ATmega48__))
const bool fHardwareSpi = LCDFONT_ID(LCDFONT_PIN_SCK) == 'B' * 8 + 5 && LCDFONT_ID(LCDFONT_PIN_MOSI) == 'B' * 8 + 3;
#define LCDFONT_SPI_UNIT 1
#else
const bool fHardwareSpi = false;
#define LCDFONT_SPI_UNIT 0
#endif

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
    // table, display on. Takes about 150 ms; call it before any drawing.
    void Begin()
    {
        yFirstKept = yEndKept = 0;
        LCDFONT_PORT(LCDFONT_PIN_CS) |= LCDFONT_MASK(LCDFONT_PIN_CS);
        LCDFONT_DDR(LCDFONT_PIN_CS) |= LCDFONT_MASK(LCDFONT_PIN_CS);
        LCDFONT_PORT(LCDFONT_PIN_SCK) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_SCK));
        LCDFONT_DDR(LCDFONT_PIN_SCK) |= LCDFONT_MASK(LCDFONT_PIN_SCK);
        LCDFONT_DDR(LCDFONT_PIN_MOSI) |= LCDFONT_MASK(LCDFONT_PIN_MOSI);
        LCDFONT_PORT(LCDFONT_PIN_RESET) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_RESET));
        LCDFONT_DDR(LCDFONT_PIN_RESET) |= LCDFONT_MASK(LCDFONT_PIN_RESET);
#if LCDFONT_SPI_UNIT
        if (lcdfont::fHardwareSpi) {
            DDRB |= _BV(DDB2);  // SS an output, or a low level on it ends master mode
            // Mode 0 (sampled on the rising edge) at LCDFONT_SPI_DIVIDER:
            // SPR1 and SPR0 choose 4, 16, 64 or 128, SPI2X halves it.
            const uchar spr = LCDFONT_SPI_DIVIDER <= 4 ? 0 : LCDFONT_SPI_DIVIDER <= 16 ? 1 : LCDFONT_SPI_DIVIDER <= 64 ? 2 : 3;
            const bool fDouble = LCDFONT_SPI_DIVIDER == 2 || LCDFONT_SPI_DIVIDER == 8 || LCDFONT_SPI_DIVIDER == 32;
            SPCR = static_cast<uchar>(_BV(SPE) | _BV(MSTR) | spr);
            SPSR = fDouble ? _BV(SPI2X) : 0;
        }
#endif
        __builtin_avr_delay_cycles(LCDFONT_F_CPU / 100);  // 10 ms of reset
        LCDFONT_PORT(LCDFONT_PIN_RESET) |= LCDFONT_MASK(LCDFONT_PIN_RESET);
        __builtin_avr_delay_cycles(LCDFONT_F_CPU / 50);
        SendTable(lcdfont::kInitWake, sizeof lcdfont::kInitWake);
#if LCDFONT_CONTROLLER == LCDFONT_PCF8833
        __builtin_avr_delay_cycles(LCDFONT_F_CPU / 1000 * 120);
        SendTable(lcdfont::kInit, sizeof lcdfont::kInit);
#else
        SendTable(lcdfont::kInit, sizeof lcdfont::kInit);
        __builtin_avr_delay_cycles(LCDFONT_F_CPU / 1000 * 120);
        SendTable(lcdfont::kInitOn, sizeof lcdfont::kInitOn);
#endif
    }

    // Fills the part of the dx x dy rectangle at (x, y) that lies on the screen.
    void Fill(int x, int y, uint dx, uint dy, uchar colour) { lcdfont::FillClipped(*this, x, y, dx, dy, colour); }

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
    void Stream(uint x, uint y, uint dx, uint dy, SOURCE &sourceIn)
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
        End();
    }

private:
    // The rows of the last window, first and one past the last (0 and 0:
    // none), which a glyph on the same rows need not send again.
    uchar yFirstKept;
    uchar yEndKept;

    static LCDFONT_INLINE void Select() { LCDFONT_PORT(LCDFONT_PIN_CS) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_CS)); }

    // Sends a byte through the SPI unit; the first of a transfer need not
    // wait for one before it.
    template <bool fFirst>
    static LCDFONT_INLINE void Put(uchar b)
    {
#if LCDFONT_SPI_UNIT
        if (!fFirst)
            while (!(SPSR & _BV(SPIF))) {
            }
        SPDR = b;
#else
        (void)b;
#endif
    }

    // Eight pixels from the source.
    template <class SOURCE>
    static LCDFONT_INLINE void FullGroup(SOURCE &source)
    {
        Group<false>(0xFF, source);
    }
    // A glyph's eight pixels from one byte of its bits.
    static LCDFONT_INLINE void FullGroup(lcdfont::GLYPH_ROWS_SOURCE &source)
    {
        lcdfont::BITS8_SOURCE bits = {source.Next8(), source.colourInk, source.colourBack};
        Group<false>(0xFF, bits);
    }

    // The last 1 to 7 pixels, then NOP commands.
    template <class SOURCE>
    static LCDFONT_INLINE void TailGroup(SOURCE &source, uchar cpx)
    {
        lcdfont::TAIL_SOURCE<SOURCE> tail = {source, cpx};
        Group<false>(static_cast<uchar>(0xFF00 >> cpx), tail);
    }
    // A glyph's last pixels from one byte of its bits (which may read a byte
    // past the glyph bitmap's end: program memory, always there).
    static LCDFONT_INLINE void TailGroup(lcdfont::GLYPH_ROWS_SOURCE &source, uchar cpx)
    {
        lcdfont::BITS8_SOURCE bits = {source.Next8(), source.colourInk, source.colourBack};
        TailGroup(bits, cpx);
    }

    // Clocks out one 9-bit word by hand.
    static LCDFONT_INLINE void Bang(uchar fData, uchar b)
    {
        if (fData)
            LCDFONT_PORT(LCDFONT_PIN_MOSI) |= LCDFONT_MASK(LCDFONT_PIN_MOSI);
        else
            LCDFONT_PORT(LCDFONT_PIN_MOSI) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_MOSI));
        LCDFONT_PORT(LCDFONT_PIN_SCK) |= LCDFONT_MASK(LCDFONT_PIN_SCK);
        LCDFONT_PORT(LCDFONT_PIN_SCK) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_SCK));
        for (uchar mask = 0x80; mask != 0; mask = static_cast<uchar>(mask >> 1)) {
            if (b & mask)
                LCDFONT_PORT(LCDFONT_PIN_MOSI) |= LCDFONT_MASK(LCDFONT_PIN_MOSI);
            else
                LCDFONT_PORT(LCDFONT_PIN_MOSI) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_MOSI));
            LCDFONT_PORT(LCDFONT_PIN_SCK) |= LCDFONT_MASK(LCDFONT_PIN_SCK);
            LCDFONT_PORT(LCDFONT_PIN_SCK) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_SCK));
        }
    }

    // Sends eight words, next.Next() giving their bytes in order; bit 7 - k of
    // fData says whether word k is data. Through the SPI unit the 72 bits go
    // as nine bytes, each made while the one before is on the wire.
    template <bool fFirst, class NEXT>
    static LCDFONT_INLINE void Group(uchar fData, NEXT &next)
    {
        if (lcdfont::fHardwareSpi) {
            // Word k's byte goes out as its top 7 - k bits at the end of byte
            // k, after the command/data bit, and its low k + 1 bits at the
            // start of byte k + 1. The shifts are of 8-bit values, which the
            // AVR does in a few single-cycle steps.
            uchar w = next.Next();
            Put<fFirst>(static_cast<uchar>((fData & 0x80) | static_cast<uchar>(w >> 1)));
            uchar bCarry = static_cast<uchar>(w << 7);
            w = next.Next();
            Put<false>(static_cast<uchar>(bCarry | (fData & 0x40) | static_cast<uchar>(w >> 2)));
            bCarry = static_cast<uchar>(w << 6);
            w = next.Next();
            Put<false>(static_cast<uchar>(bCarry | (fData & 0x20) | static_cast<uchar>(w >> 3)));
            bCarry = static_cast<uchar>(w << 5);
            w = next.Next();
            Put<false>(static_cast<uchar>(bCarry | (fData & 0x10) | static_cast<uchar>(w >> 4)));
            bCarry = static_cast<uchar>(w << 4);
            w = next.Next();
            Put<false>(static_cast<uchar>(bCarry | (fData & 0x08) | static_cast<uchar>(w >> 5)));
            bCarry = static_cast<uchar>(w << 3);
            w = next.Next();
            Put<false>(static_cast<uchar>(bCarry | (fData & 0x04) | static_cast<uchar>(w >> 6)));
            bCarry = static_cast<uchar>(w << 2);
            w = next.Next();
            Put<false>(static_cast<uchar>(bCarry | (fData & 0x02) | static_cast<uchar>(w >> 7)));
            bCarry = static_cast<uchar>(w << 1);
            w = next.Next();
            Put<false>(static_cast<uchar>(bCarry | (fData & 0x01)));
            Put<false>(w);
        } else {
            for (uchar mask = 0x80; mask != 0; mask = static_cast<uchar>(mask >> 1))
                Bang(fData & mask, next.Next());
        }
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
        if (static_cast<uchar>(LCDFONT_Y0 + y) != yFirstKept || static_cast<uchar>(LCDFONT_Y0 + y + dy) != yEndKept) {
            Window(x, y, dx, dy);
            return;
        }
        const uchar cpxFirst = *pcpx < 4 ? static_cast<uchar>(*pcpx) : 4;
        Select();
        lcdfont::BITS8_SOURCE bits = {source.Peek8(), source.colourInk, source.colourBack};
        lcdfont::COLUMNS_SOURCE<lcdfont::BITS8_SOURCE> columns = {
            bits, static_cast<uchar>(LCDFONT_X0 + x), static_cast<uchar>(LCDFONT_X0 + x + dx - 1), cpxFirst, 0};
        Group<true>(static_cast<uchar>(0x60 | (0xF0 >> cpxFirst & 0x0F)), columns);
        source.Skip4();
        *pcpx -= cpxFirst;
    }

    // Opens the window with all eight words: NOP, CASET, PASET and RAMWR.
    __attribute__((noinline)) void Window(uint x, uint y, uint dx, uint dy)
    {
        yFirstKept = static_cast<uchar>(LCDFONT_Y0 + y);
        yEndKept = static_cast<uchar>(LCDFONT_Y0 + y + dy);
        Select();
        const uchar ab[8] = {lcdfont::cmdNop,
                             lcdfont::cmdCaset,
                             static_cast<uchar>(LCDFONT_X0 + x),
                             static_cast<uchar>(LCDFONT_X0 + x + dx - 1),
                             lcdfont::cmdPaset,
                             static_cast<uchar>(LCDFONT_Y0 + y),
                             static_cast<uchar>(LCDFONT_Y0 + y + dy - 1),
                             lcdfont::cmdRamwr};
        lcdfont::RAM_SOURCE source = {ab};
        Group<true>(0x36, source);
    }

    // Waits for the last byte to leave, then deselects the controller.
    __attribute__((noinline)) static void End()
    {
#if LCDFONT_SPI_UNIT
        if (lcdfont::fHardwareSpi)
            while (!(SPSR & _BV(SPIF))) {
            }
#endif
        LCDFONT_PORT(LCDFONT_PIN_CS) |= LCDFONT_MASK(LCDFONT_PIN_CS);
    }

    // Sends groups from a table in program memory (see kInit), in one transfer.
    __attribute__((noinline)) static void SendTable(const uchar *pbTable, uint cb)
    {
        Select();
        lcdfont::BYTES_SOURCE source = {pbTable};
        for (bool fFirst = true; source.pb < pbTable + cb; fFirst = false) {
            const uchar fData = source.Next();
            if (fFirst)
                Group<true>(fData, source);
            else
                Group<false>(fData, source);
        }
        End();
    }
};

}  // extern "C++"

#endif  // C++11
