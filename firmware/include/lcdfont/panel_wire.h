// The panel controllers' 9-bit serial wire: a bit that says command (0) or
// data (1), then the byte, most significant bit first, clocked on the
// rising edge while chip select is low. Words go in groups of eight. When
// SCK and MOSI are the SPI unit's pins (lcdfont/panel_board.h), a group's
// 72 bits go through the SPI unit as nine bytes: the controller counts bits,
// not bytes. On any other pins every bit is clocked by hand.
#pragma once

#include <lcdfont/font.h>
#include <lcdfont/panel_board.h>

extern "C++" {  // as in font.h
namespace lcdfont {

// Sets up chip select (high), SCK, MOSI and the SPI unit; RESET is the
// controller's start-up's.
inline void SetUpWire()
{
    LCDFONT_PORT(LCDFONT_PIN_CS) |= LCDFONT_MASK(LCDFONT_PIN_CS);
    LCDFONT_DDR(LCDFONT_PIN_CS) |= LCDFONT_MASK(LCDFONT_PIN_CS);
    LCDFONT_PORT(LCDFONT_PIN_SCK) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_SCK));
    LCDFONT_DDR(LCDFONT_PIN_SCK) |= LCDFONT_MASK(LCDFONT_PIN_SCK);
    LCDFONT_DDR(LCDFONT_PIN_MOSI) |= LCDFONT_MASK(LCDFONT_PIN_MOSI);
#if LCDFONT_SPI_UNIT
    if (fHardwareSpi) {
        DDRB |= _BV(DDB2);  // SS an output, or a low level on it ends master mode
        // Mode 0 (sampled on the rising edge) at LCDFONT_SPI_DIVIDER:
        // SPR1 and SPR0 choose 4, 16, 64 or 128, SPI2X halves it.
        const uchar spr = LCDFONT_SPI_DIVIDER <= 4    ? 0
                          : LCDFONT_SPI_DIVIDER <= 16 ? 1
                          : LCDFONT_SPI_DIVIDER <= 64 ? 2
                                                      : 3;
        const bool fDouble =
            LCDFONT_SPI_DIVIDER == 2 || LCDFONT_SPI_DIVIDER == 8 || LCDFONT_SPI_DIVIDER == 32;
        SPCR = static_cast<uchar>(_BV(SPE) | _BV(MSTR) | spr);
        SPSR = fDouble ? _BV(SPI2X) : 0;
    }
#endif
}

LCDFONT_INLINE void Select()
{
    LCDFONT_PORT(LCDFONT_PIN_CS) &= static_cast<uchar>(~LCDFONT_MASK(LCDFONT_PIN_CS));
}

// Sends a byte through the SPI unit; the first of a transfer need not wait
// for one before it.
template <bool fFirst>
LCDFONT_INLINE void Put(uchar b)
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

// Clocks out one 9-bit word by hand, with LCDFONT_CS_PER_WORD in a
// chip-select pulse of its own.
LCDFONT_INLINE void Bang(uchar fData, uchar b)
{
    if (LCDFONT_CS_PER_WORD)
        Select();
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
    if (LCDFONT_CS_PER_WORD)
        LCDFONT_PORT(LCDFONT_PIN_CS) |= LCDFONT_MASK(LCDFONT_PIN_CS);
}

// Sends eight words, next.Next() giving their bytes in order; bit 7 - k of
// fData says whether word k is data. Through the SPI unit the 72 bits go as
// nine bytes, each made while the one before is on the wire.
template <bool fFirst, class NEXT>
LCDFONT_INLINE void SendGroup(uchar fData, NEXT &next)
{
    if (fHardwareSpi) {
        // Word k's byte goes out as its top 7 - k bits at the end of byte k,
        // after the command/data bit, and its low k + 1 bits at the start of
        // byte k + 1. The shifts are of 8-bit values, which the AVR does in
        // a few single-cycle steps.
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

// Waits for the last byte to leave, then deselects the controller.
inline __attribute__((noinline)) void EndTransfer()
{
#if LCDFONT_SPI_UNIT
    if (fHardwareSpi)
        while (!(SPSR & _BV(SPIF))) {
        }
#endif
    LCDFONT_PORT(LCDFONT_PIN_CS) |= LCDFONT_MASK(LCDFONT_PIN_CS);
}

// Sends groups from a table in program memory, in one transfer: each group a
// byte of command/data bits (word 0 in the top bit, 1 for data), then the
// eight bytes.
inline __attribute__((noinline)) void SendTable(const uchar *pbTable, uint cb)
{
    Select();
    BYTES_SOURCE source = {pbTable};
    for (bool fFirst = true; source.pb < pbTable + cb; fFirst = false) {
        const uchar fData = source.Next();
        if (fFirst)
            SendGroup<true>(fData, source);
        else
            SendGroup<false>(fData, source);
    }
    EndTransfer();
}

}  // namespace lcdfont
}  // extern "C++"
