// Reference drawing code for glyphrake's and pixbake's output: include this
// header, then the generated text.
//
//     #include <lcdfont/font.h>
//     #include "Sans11.inc"                 // FONT g_fontSans11
//     #include "Text11.inc"                 // sheetkit import --chars: FONTSET g_fontsetText11
//     const uchar img[] PROGMEM =
//     #include "photo.inc"
//     const PHOTO g_photo(img);
//
// On the AVR the tables stay in program memory and are read with
// pgm_read_byte and pgm_read_word; on any other target PROGMEM is empty and
// the reads are plain, so the same code runs in a host test.
//
// FONT's constructor is constexpr, so a FONT object needs no code at start-up:
// a font that the firmware never draws with is dropped whole, object and
// tables, by the linker's --gc-sections.
#pragma once

#include <stdint.h>

typedef unsigned int uint;
typedef unsigned char uchar;

#if defined(__AVR__)
#include <avr/pgmspace.h>
#else
#ifndef PROGMEM
#define PROGMEM
#endif
#endif

// avr-g++ 5.4 compiles C++98 unless told otherwise; say so once instead of
// failing on every constexpr below.
#if __cplusplus < 201103L
#error "lcdfont/font.h needs C++11 or later (avr-g++: -std=gnu++11)"
#else

// The bit walk's steps are inlined into the drawing loop, which keeps the
// walk in registers on the AVR.
#if defined(__GNUC__)
#define LCDFONT_INLINE inline __attribute__((always_inline))
#else
#define LCDFONT_INLINE inline
#endif

namespace lcdfont {

inline uchar ReadByte(const uchar *pb)
{
#if defined(__AVR__)
    return pgm_read_byte(pb);
#else
    return *pb;
#endif
}

inline uint ReadWord(const uint *pw)
{
#if defined(__AVR__)
    return pgm_read_word(pw);
#else
    return *pw;
#endif
}

}  // namespace lcdfont

// A 1-bit framebuffer owned by the caller: dy rows of (dx + 7) / 8 bytes, the
// first pixel of a row in the top bit of its first byte, a set bit is ink.
struct FRAME {
    uchar *pb;
    uint dx;
    uint dy;

    uint CbRow() const { return (dx + 7) / 8; }
    void Clear()
    {
        for (uint ib = 0, cb = CbRow() * dy; ib < cb; ++ib)
            pb[ib] = 0;
    }
    bool FPixel(uint x, uint y) const { return x < dx && y < dy && (pb[y * CbRow() + x / 8] & (0x80 >> (x % 8))); }
    // Sets the pixel; one outside the frame is left out.
    void SetPixel(int x, int y)
    {
        if (x >= 0 && y >= 0 && static_cast<uint>(x) < dx && static_cast<uint>(y) < dy)
            pb[static_cast<uint>(y) * CbRow() + static_cast<uint>(x) / 8] |= 0x80 >> (x % 8);
    }
};

// Reads a packed bitmap bit by bit, first bit in a byte's top bit. A byte is
// read only when one of its bits is, so the walk never reads past the bit
// it last returned.
struct BitCursor {
    const uchar *pbNext;  // the byte to read when bits runs out
    uchar bits;           // the bits of the byte read last not yet returned, at the top
    uchar cbitLeft;       // how many

    LCDFONT_INLINE void Start(const uchar *pbBitmap, uint32_t bit)
    {
        pbNext = pbBitmap + bit / 8;
        cbitLeft = 0;
        if (bit % 8 != 0) {
            bits = static_cast<uchar>(lcdfont::ReadByte(pbNext++) << (bit % 8));
            cbitLeft = static_cast<uchar>(8 - bit % 8);
        }
    }

    LCDFONT_INLINE bool Next()
    {
        if (cbitLeft == 0) {
            bits = lcdfont::ReadByte(pbNext++);
            cbitLeft = 8;
        }
        const bool fSet = bits & 0x80;
        bits = static_cast<uchar>(bits << 1);
        --cbitLeft;
        return fSet;
    }

    LCDFONT_INLINE void Skip(uint cbit)
    {
        if (cbit <= cbitLeft) {
            bits = static_cast<uchar>(cbit >= 8 ? 0 : bits << cbit);
            cbitLeft = static_cast<uchar>(cbitLeft - cbit);
            return;
        }
        cbit -= cbitLeft;
        pbNext += cbit / 8;
        cbitLeft = 0;
        if (cbit % 8 != 0) {
            bits = static_cast<uchar>(lcdfont::ReadByte(pbNext++) << (cbit % 8));
            cbitLeft = static_cast<uchar>(8 - cbit % 8);
        }
    }
};

// The font glyphrake declares: glyphs for the characters from ' ' on, all dy
// rows high. Glyph ch starts at column mpchx[ch - ' '] and is
// mpchx[ch - ' ' + 1] - mpchx[ch - ' '] columns wide; its pixels are packed
// row by row from bit start column x dy of apx, first pixel in the top bit.
class FONT {
public:
    constexpr FONT(uint dyGlyph, uint cchGlyph, const uchar *apxGlyph, const uint *mpchxGlyph)
        : dy(dyGlyph), cch(cchGlyph), apx(apxGlyph), mpchx(mpchxGlyph)
    {
    }

    bool FHasChar(char ch) const
    {
        const uchar chU = static_cast<uchar>(ch);
        return chU >= ' ' && static_cast<uint>(chU - ' ') < cch;
    }

    // Columns that ch takes; 0 for a character the font does not hold.
    uint DxChar(char ch) const
    {
        if (!FHasChar(ch))
            return 0;
        const uint *pw = mpchx + (static_cast<uchar>(ch) - ' ');
        return lcdfont::ReadWord(pw + 1) - lcdfont::ReadWord(pw);
    }

    // Whether pixel (x, y) of ch's glyph is ink.
    bool FPixel(char ch, uint x, uint y) const
    {
        const uint dx = DxChar(ch);
        if (x >= dx || y >= dy)
            return false;
        const uint32_t bit = IbitGlyph(ch) + static_cast<uint32_t>(y) * dx + x;
        return lcdfont::ReadByte(apx + bit / 8) & (0x80 >> (bit % 8));
    }

    // Draws ch's ink with its top-left corner at (x, y), leaving every other
    // pixel as it was and whatever falls outside the frame. Returns the
    // glyph's width.
    uint DrawChar(FRAME &frame, int x, int y, char ch) const
    {
        const uint dx = DxChar(ch);
        if (dx == 0 || dy == 0)
            return dx;
        // The glyph's columns that land inside the frame: [dxColFirst, dxColEnd).
        const uint dxColFirst = x < 0 ? 0u - static_cast<uint>(x) : 0;
        uint dxColEnd = 0;
        if (x < static_cast<int>(frame.dx)) {
            const uint dxRoom = frame.dx - static_cast<uint>(x < 0 ? 0 : x) + dxColFirst;
            dxColEnd = dx < dxRoom ? dx : dxRoom;
        }
        if (dxColEnd < dxColFirst)
            dxColEnd = dxColFirst;
        const uint xFirst = x < 0 ? 0 : static_cast<uint>(x);  // where column dxColFirst lands
        const uint cbRow = frame.CbRow();
        const uchar maskFirst = static_cast<uchar>(0x80 >> (xFirst % 8));
        const uint cbitBefore = dxColFirst, cbitAfter = dx - dxColEnd;
        // The glyph's bits follow one another row by row, so one walk over
        // the bitmap reads them all, each byte once and none past the last.
        BitCursor cursor = {nullptr, 0, 0};
        cursor.Start(apx, IbitGlyph(ch));
        uchar *pbRow = nullptr;  // the first byte drawn in, from the first row in the frame on
        for (uint dyRow = 0; dyRow < dy; ++dyRow) {
            const int yFrame = y + static_cast<int>(dyRow);
            if (yFrame < 0 || static_cast<uint>(yFrame) >= frame.dy || dxColEnd == dxColFirst) {
                cursor.Skip(dx);
                continue;
            }
            pbRow = pbRow ? pbRow + cbRow : frame.pb + static_cast<uint>(yFrame) * cbRow + xFirst / 8;
            if (cbitBefore != 0)
                cursor.Skip(cbitBefore);
            uchar *pbDst = pbRow;
            uchar maskDst = maskFirst;
            for (uint n = dxColEnd - dxColFirst; n != 0; --n) {
                if (cursor.Next())
                    *pbDst |= maskDst;
                maskDst = static_cast<uchar>(maskDst >> 1);
                if (maskDst == 0) {
                    maskDst = 0x80;
                    ++pbDst;
                }
            }
            if (cbitAfter != 0)
                cursor.Skip(cbitAfter);
        }
        return dx;
    }

    // Draws the string from (x, y), dxGap blank columns between neighbouring
    // glyphs; a character the font does not hold takes no room. Returns the
    // column after the last glyph.
    int DrawString(FRAME &frame, int x, int y, const char *sz, uint dxGap = 0) const
    {
        for (bool fFirst = true; *sz; ++sz) {
            if (!FHasChar(*sz))
                continue;
            if (!fFirst)
                x += static_cast<int>(dxGap);
            x += static_cast<int>(DrawChar(frame, x, y, *sz));
            fFirst = false;
        }
        return x;
    }

    // The width DrawString gives the string.
    uint DxString(const char *sz, uint dxGap = 0) const
    {
        uint dx = 0;
        for (bool fFirst = true; *sz; ++sz) {
            if (!FHasChar(*sz))
                continue;
            dx += DxChar(*sz) + (fFirst ? 0 : dxGap);
            fFirst = false;
        }
        return dx;
    }

    uint dy;            // glyph height
    uint cch;           // characters from the space on
    const uchar *apx;   // glyph bitmap, in program memory on the AVR
    const uint *mpchx;  // starting column of each character, and one past the last

private:
    // The first bit of ch's glyph; 32 bits, since a tall font's bitmap may
    // reach past the 16 bits of an AVR uint.
    uint32_t IbitGlyph(char ch) const
    {
        return static_cast<uint32_t>(lcdfont::ReadWord(mpchx + (static_cast<uchar>(ch) - ' '))) * dy;
    }
};

#include "fontset.h"

// pixbake's byte list: the width and the height, then one RGB 3-3-2 byte a
// pixel, rows from the top (red in bits 7 to 5, green 4 to 2, blue 1 and 0).
class PHOTO {
public:
    constexpr explicit PHOTO(const uchar *pbImage) : pb(pbImage) {}

    uint Dx() const { return lcdfont::ReadByte(pb); }
    uint Dy() const { return lcdfont::ReadByte(pb + 1); }
    // The 3-3-2 byte of pixel (x, y); 0 (black) outside the photo.
    uchar Px(uint x, uint y) const
    {
        const uint dx = Dx();
        if (x >= dx || y >= Dy())
            return 0;
        return lcdfont::ReadByte(pb + 2 + y * dx + x);
    }

    const uchar *pb;  // in program memory on the AVR
};

#endif  // C++11
