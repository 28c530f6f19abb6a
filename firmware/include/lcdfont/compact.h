// A compact font: each glyph only its ink's box, placed from the pen and the
// baseline, with an advance of its own, at 1, 2 or 4 bits a pixel, drawn
// onto a colour screen (a TARGET, see lcdfont/screen.h). lcdfont/font.h
// includes this header; sheetkit import --compact writes the font:
//
//     #include <lcdfont/panel.h>
//     #include "Sans16.inc"                 // COMPACT_FONT<2> g_fontSans16
//     g_fontSans16.DrawString(g_panel, 2, 2, "Hello", 0xFF, 0x00);
//
// At 2 and 4 bits a pixel holds its coverage: opaque drawing mixes the ink
// and the background colour by it, ink-only drawing writes the pixels at
// least half covered (the panel cannot be read back).
//
// The font is one table of bytes in program memory:
//   0        the line's height
//   1        its rows above the baseline
//   2, 3     the first character's code, the number of characters
//   4 to 8   the bits of a glyph's width, height, x offset, top and advance
//   9, 10    the least x offset and top, as signed bytes
//   11       the least advance
//   12 on    for every 16th character, where its glyph starts in the table:
//            two bytes, the low one first
//   then the glyphs, each from a whole byte: the count of bytes that follow
//   the count (one byte, or two, high first, when the first has its top
//   bit set), then from the top bit on the width, the height, and the x
//   offset, top and advance less the least ones, zero bits up to a whole
//   pixel, and the box's pixels row by row, each its coverage level (0 none,
//   every bit set full). The x offset runs from the pen to the box's left
//   column, the top is the box's rows above the baseline.
#pragma once

#if __cplusplus < 201103L
#error "lcdfont/compact.h needs C++11 or later (avr-g++: -std=gnu++11)"
#else

#include <limits.h>
#include <stdint.h>

#include "progmem.h"
#include "screen.h"

extern "C++" {

namespace lcdfont {

// Wide enough for a column or row past either end of int, plus a glyph's
// reach: 32 bits where int has 16, 64 where it has 32.
#if INT_MAX <= 32767
typedef int32_t WIDE_INT;
#else
typedef int64_t WIDE_INT;
#endif

// Bits from program memory, the first in a byte's top bit.
struct BIT_READER {
    const uchar *pb;  // the byte to read when bits runs out
    uchar bits;       // the bits of the byte read last not yet taken, at the top
    uchar cbitLeft;   // how many

    uint Read(uchar cbit)
    {
        uint value = 0;
        for (; cbit != 0; --cbit) {
            if (cbitLeft == 0) {
                bits = ReadByte(pb++);
                cbitLeft = 8;
            }
            value = value << 1 | bits >> 7;
            bits = static_cast<uchar>(bits << 1);
            --cbitLeft;
        }
        return value;
    }
};

// A glyph's pixels, cbitPixel bits each; at 1, 2 or 4 bits no pixel spans
// two bytes. A byte is read only when one of its pixels is.
template <uint cbitPixel>
struct PIXEL_READER {
    const uchar *pb;
    uchar bits;     // the pixels of the byte read last not yet taken, at the top
    uchar cpxLeft;  // how many

    static const uint cpxByte = 8 / cbitPixel;

    LCDFONT_INLINE uchar Next()
    {
        if (cpxLeft == 0) {
            bits = ReadByte(pb++);
            cpxLeft = cpxByte;
        }
        const uchar level = static_cast<uchar>(bits >> (8 - cbitPixel));
        bits = static_cast<uchar>(bits << cbitPixel);
        --cpxLeft;
        return level;
    }

    void Skip(uint cpx)
    {
        if (cpx <= cpxLeft) {
            bits = static_cast<uchar>(static_cast<uint>(bits) << (cpx * cbitPixel));
            cpxLeft = static_cast<uchar>(cpxLeft - cpx);
            return;
        }
        cpx -= cpxLeft;
        pb += cpx / cpxByte;
        cpxLeft = 0;
        if (cpx % cpxByte != 0) {
            bits = static_cast<uchar>(static_cast<uint>(ReadByte(pb++)) << (cpx % cpxByte * cbitPixel));
            cpxLeft = static_cast<uchar>(cpxByte - cpx % cpxByte);
        }
    }
};

// Each channel level's light, linear, out of 4095: red and green have 8
// levels, blue 4, each shown as level x 255 / (levels - 1) in sRGB.
const uint kLight8[8] PROGMEM = {0, 72, 273, 626, 1177, 1916, 2901, 4095};
const uint kLight4[4] PROGMEM = {0, 372, 1646, 4095};

// The channel level whose light is nearest to light; the lower of two as
// near.
inline uint NearestLightLevel(const uint *alight, uint clevel, uint light)
{
    uint level = 0;
    while (level + 1 < clevel) {
        const uint lightUp = ReadWord(alight + level + 1);
        if (lightUp <= light) {
            ++level;
            continue;
        }
        if (lightUp - light < light - ReadWord(alight + level))
            ++level;
        break;
    }
    return level;
}

// The colour of a pixel covered level / levelTop by colourInk over
// colourBack: each channel's light mixed, then the nearest level taken.
inline uchar BlendColour(uchar colourInk, uchar colourBack, uint level, uint levelTop)
{
    uchar colour = 0;
    for (uchar shift = 0; shift <= 5; shift = static_cast<uchar>(shift + (shift == 0 ? 2 : 3))) {
        const bool fBlue = shift == 0;
        const uint mask = fBlue ? 3 : 7;
        const uint *alight = fBlue ? kLight4 : kLight8;
        // At most 4095 x 15: the sum stays within 16 bits.
        const uint light = (ReadWord(alight + (colourInk >> shift & mask)) * level +
                            ReadWord(alight + (colourBack >> shift & mask)) * (levelTop - level) + levelTop / 2) /
                           levelTop;
        colour = static_cast<uchar>(colour | NearestLightLevel(alight, mask + 1, light) << shift);
    }
    return colour;
}

// One glyph of a compact font, found: its box and place, and its pixels.
struct COMPACT_GLYPH {
    uint dx;         // the box's width; 0: no ink
    uint dy;         // its height
    int xOffset;     // from the pen to the box's left column
    int yTop;        // the box's rows above the baseline
    uint dxAdvance;  // from this glyph's pen to the next's
    BIT_READER reader;  // at the first pixel
};

// The part of a glyph's window on the screen, as runs of the background
// and of the box's pixels, row by row: the background before the box's
// first visible row and up to its first column, the box's visible columns,
// then the background from there to the next row's box columns, and so on.
template <uint cbitPixel>
struct BOX_SOURCE {
    PIXEL_READER<cbitPixel> pixels;
    const uchar *pcolour;  // the colour of each level
    uchar colourBack;
    bool fBox;           // in a run of box pixels
    uint cpxRun;         // pixels left in this run
    uint dxBox;          // box pixels a row
    uint cpxBetween;     // background pixels from one row's box pixels to the next's
    uint cpxTail;        // background pixels after the last
    uint cpxSkip;        // box pixels cut off between one row's visible part and the next's
    uint cdyBox;         // box rows left, the one in progress included

    LCDFONT_INLINE uchar Next()
    {
        while (cpxRun == 0)
            NextRun();
        --cpxRun;
        return fBox ? pcolour[pixels.Next()] : colourBack;
    }

#if defined(__GNUC__)
    __attribute__((noinline))
#endif
    void NextRun()
    {
        if (!fBox) {
            fBox = true;
            cpxRun = dxBox;
            return;
        }
        fBox = false;
        if (--cdyBox == 0) {
            cpxRun = cpxTail;
            return;
        }
        cpxRun = cpxBetween;
        if (cpxSkip != 0)
            pixels.Skip(cpxSkip);
    }
};

// [first, end) of a run of columns or rows cut to [0, dLimit), as unsigned
// screen coordinates; first == end when nothing is left.
struct CUT {
    uint first;
    uint end;

    CUT(WIDE_INT pFirst, WIDE_INT pEnd, uint dLimit)
    {
        const WIDE_INT limit = static_cast<WIDE_INT>(dLimit);
        first = static_cast<uint>(pFirst < 0 ? 0 : pFirst > limit ? limit : pFirst);
        end = static_cast<uint>(pEnd < static_cast<WIDE_INT>(first) ? first : pEnd > limit ? limit : pEnd);
    }
    uint D() const { return end - first; }
};

template <uint cbitPixel>
inline PIXEL_READER<cbitPixel> PixelsOf(const COMPACT_GLYPH &glyph)
{
    PIXEL_READER<cbitPixel> pixels = {glyph.reader.pb, glyph.reader.bits,
                                      static_cast<uchar>(glyph.reader.cbitLeft / cbitPixel)};
    return pixels;
}

// Draws the glyph opaque with its pen at column xPen and the line's top at
// row yLine, dyLine rows high, the baseline dyAscent rows down: one window
// from the pen, or the box's left column if that is further left, but not
// left of xDone, to the advance or the box's right column, whichever is
// further right. The box's pixels are in the colour of their level, the
// rest of the window in colourBack. Returns the window's right end.
template <uint cbitPixel, class TARGET>
WIDE_INT DrawBoxOpaque(TARGET &target, const COMPACT_GLYPH &glyph, WIDE_INT xPen, WIDE_INT xDone, int yLine,
                       uint dyLine, uint dyAscent, const uchar *pcolour, uchar colourBack)
{
    const WIDE_INT xBox = xPen + glyph.xOffset;
    WIDE_INT xFirst = xBox < xPen ? xBox : xPen;
    if (xFirst < xDone)
        xFirst = xDone;
    const WIDE_INT xAdvance = xPen + static_cast<WIDE_INT>(glyph.dxAdvance);
    const WIDE_INT xBoxEnd = xBox + static_cast<WIDE_INT>(glyph.dx);
    const WIDE_INT xEnd = xBoxEnd > xAdvance ? xBoxEnd : xAdvance;
    const CUT cols(xFirst, xEnd, target.Dx());
    const CUT rows(yLine, static_cast<WIDE_INT>(yLine) + static_cast<WIDE_INT>(dyLine), target.Dy());
    if (cols.D() == 0 || rows.D() == 0)
        return xEnd > xFirst ? xEnd : xFirst;
    const WIDE_INT yBox = static_cast<WIDE_INT>(yLine) + static_cast<WIDE_INT>(dyAscent) - glyph.yTop;
    const CUT colsBox(xBox < static_cast<WIDE_INT>(cols.first) ? static_cast<WIDE_INT>(cols.first) : xBox,
                      xBoxEnd > static_cast<WIDE_INT>(cols.end) ? static_cast<WIDE_INT>(cols.end) : xBoxEnd,
                      target.Dx());
    const CUT rowsBox(yBox < static_cast<WIDE_INT>(rows.first) ? static_cast<WIDE_INT>(rows.first) : yBox,
                      yBox + static_cast<WIDE_INT>(glyph.dy) > static_cast<WIDE_INT>(rows.end)
                          ? static_cast<WIDE_INT>(rows.end)
                          : yBox + static_cast<WIDE_INT>(glyph.dy),
                      target.Dy());
    BOX_SOURCE<cbitPixel> source;
    source.pixels = PixelsOf<cbitPixel>(glyph);
    source.pcolour = pcolour;
    source.colourBack = colourBack;
    source.fBox = false;
    const uint dxRow = cols.D();
    if (colsBox.D() == 0 || rowsBox.D() == 0) {
        source.cpxRun = dxRow * rows.D();  // the background alone
        source.dxBox = source.cpxBetween = source.cpxTail = source.cpxSkip = 0;
        source.cdyBox = 1;
    } else {
        // The box pixels above and left of the visible part, skipped at once.
        const uint dyCut = static_cast<uint>(static_cast<WIDE_INT>(rowsBox.first) - yBox);
        const uint dxCut = static_cast<uint>(static_cast<WIDE_INT>(colsBox.first) - xBox);
        source.pixels.Skip(dyCut * glyph.dx + dxCut);
        const uint dxBefore = colsBox.first - cols.first, dxAfter = cols.end - colsBox.end;
        source.cpxRun = (rowsBox.first - rows.first) * dxRow + dxBefore;
        source.dxBox = colsBox.D();
        source.cpxBetween = dxAfter + dxBefore;
        source.cpxTail = dxAfter + (rows.end - rowsBox.end) * dxRow;
        source.cpxSkip = glyph.dx - colsBox.D();
        source.cdyBox = rowsBox.D();
    }
    target.Stream(cols.first, rows.first, dxRow, rows.D(), source);
    return xEnd;
}

// Draws the pixels of the glyph's box at least half covered, in
// colourInk: a window for each run of them in a row.
template <uint cbitPixel, class TARGET>
void DrawBoxInk(TARGET &target, const COMPACT_GLYPH &glyph, WIDE_INT xPen, int yLine, uint dyAscent,
                uchar colourInk)
{
    const WIDE_INT xBox = xPen + glyph.xOffset;
    const WIDE_INT yBox = static_cast<WIDE_INT>(yLine) + static_cast<WIDE_INT>(dyAscent) - glyph.yTop;
    const CUT cols(xBox, xBox + static_cast<WIDE_INT>(glyph.dx), target.Dx());
    const CUT rows(yBox, yBox + static_cast<WIDE_INT>(glyph.dy), target.Dy());
    if (cols.D() == 0 || rows.D() == 0)
        return;
    PIXEL_READER<cbitPixel> pixels = PixelsOf<cbitPixel>(glyph);
    pixels.Skip(static_cast<uint>(static_cast<WIDE_INT>(rows.first) - yBox) * glyph.dx +
                static_cast<uint>(static_cast<WIDE_INT>(cols.first) - xBox));
    const uint cpxSkip = glyph.dx - cols.D();
    COLOUR_SOURCE source = {colourInk};
    for (uint yRow = rows.first; yRow < rows.end; ++yRow) {
        uint dxRun = 0;  // ink pixels found and not yet drawn, ending before column xCol
        for (uint xCol = cols.first; xCol < cols.end; ++xCol) {
            if (pixels.Next() >> (cbitPixel - 1)) {
                ++dxRun;
            } else if (dxRun != 0) {
                target.Stream(xCol - dxRun, yRow, dxRun, 1, source);
                dxRun = 0;
            }
        }
        if (dxRun != 0)
            target.Stream(cols.end - dxRun, yRow, dxRun, 1, source);
        if (cpxSkip != 0 && yRow + 1 != rows.end)
            pixels.Skip(cpxSkip);
    }
}

// dx + dxMore, or UINT_MAX when that is more.
inline uint DxAddedClamped(uint dx, uint dxMore)
{
    return dxMore > UINT_MAX - dx ? UINT_MAX : dx + dxMore;
}

}  // namespace lcdfont

// The font sheetkit import --compact writes, cbitPixel (1, 2 or 4) bits a
// pixel; pbFont is its table (see above), in program memory on the AVR.
template <uint cbitPixel>
class COMPACT_FONT {
public:
    constexpr explicit COMPACT_FONT(const uchar *pbFontTable) : pbFont(pbFontTable) {}

    uint Dy() const { return lcdfont::ReadByte(pbFont + ibDy); }
    uint DyAscent() const { return lcdfont::ReadByte(pbFont + ibDyAscent); }

    bool FHasChar(char ch) const
    {
        const uint code = static_cast<uchar>(ch);
        const uint codeFirst = lcdfont::ReadByte(pbFont + ibChFirst);
        return code >= codeFirst && code - codeFirst < lcdfont::ReadByte(pbFont + ibCch);
    }

    // The columns from ch's pen to the next's; 0 for a character the font
    // does not hold.
    uint DxChar(char ch) const
    {
        lcdfont::COMPACT_GLYPH glyph;
        return FindGlyph(ch, &glyph) ? glyph.dxAdvance : 0;
    }

    // The width DrawString gives the string: the advances, and dxGap
    // columns between neighbouring glyphs; UINT_MAX when it is wider. A
    // character the font does not hold takes no room.
    uint DxString(const char *sz, uint dxGap = 0) const
    {
        PAINT_NOTHING paint;
        return Walk(paint, 0, 0, sz, dxGap);
    }

    // Draws the string from (x, y), the line's top-left corner, opaque: each
    // glyph in one window of the line's height, from its pen (or its ink's
    // left, if further left) to its advance (or its ink's right), the gap
    // before it included, in colourBack with the ink in colourInk, edge
    // pixels of 2 and 4 bits mixed between the two. Where a glyph's ink
    // reaches back into the window before, the window before keeps those
    // columns. Returns the width drawn, which DxString gives without
    // drawing; the glyphs that would start past INT_MAX are not drawn.
    template <class TARGET>
    uint DrawString(TARGET &target, int x, int y, const char *sz, uchar colourInk, uchar colourBack,
                    uint dxGap = 0) const
    {
        PAINT_OPAQUE<TARGET> paint = {target, {}, colourBack, 0, true};
        const uint levelTop = (1u << cbitPixel) - 1;
        paint.acolour[0] = colourBack;
        paint.acolour[levelTop] = colourInk;
        for (uint level = 1; level < levelTop; ++level)
            paint.acolour[level] = lcdfont::BlendColour(colourInk, colourBack, level, levelTop);
        return Walk(paint, x, y, sz, dxGap);
    }

    // The same with only the ink, the pixels at least half covered, and the
    // rest of the screen as it was.
    template <class TARGET>
    uint DrawString(TARGET &target, int x, int y, const char *sz, uchar colourInk, INK_ONLY = INK_ONLY(),
                    uint dxGap = 0) const
    {
        PAINT_INK<TARGET> paint = {target, colourInk};
        return Walk(paint, x, y, sz, dxGap);
    }

    // ch's glyph, read from the table; false for a character the font does
    // not hold.
    bool FindGlyph(char ch, lcdfont::COMPACT_GLYPH *pglyph) const
    {
        if (!FHasChar(ch))
            return false;
        const uint ich = static_cast<uchar>(ch) - lcdfont::ReadByte(pbFont + ibChFirst);
        const uchar *pbBlock = pbFont + ibBlocks + ich / cchBlock * 2;
        const uchar *pb = pbFont + (lcdfont::ReadByte(pbBlock) | static_cast<uint>(lcdfont::ReadByte(pbBlock + 1)) << 8);
        for (uint i = ich % cchBlock; i != 0; --i)
            pb = PbAfterCount(pb, true);
        lcdfont::BIT_READER reader = {PbAfterCount(pb, false), 0, 0};
        const uchar cbitDx = lcdfont::ReadByte(pbFont + ibCbitDx), cbitDy = lcdfont::ReadByte(pbFont + ibCbitDx + 1);
        const uchar cbitX = lcdfont::ReadByte(pbFont + ibCbitDx + 2), cbitY = lcdfont::ReadByte(pbFont + ibCbitDx + 3);
        const uchar cbitAdvance = lcdfont::ReadByte(pbFont + ibCbitDx + 4);
        pglyph->dx = reader.Read(cbitDx);
        pglyph->dy = reader.Read(cbitDy);
        pglyph->xOffset = static_cast<int>(reader.Read(cbitX)) + static_cast<signed char>(lcdfont::ReadByte(pbFont + ibXLeast));
        pglyph->yTop = static_cast<int>(reader.Read(cbitY)) + static_cast<signed char>(lcdfont::ReadByte(pbFont + ibYLeast));
        pglyph->dxAdvance = reader.Read(cbitAdvance) + lcdfont::ReadByte(pbFont + ibDxAdvanceLeast);
        const uint cbitHeader = static_cast<uint>(cbitDx) + cbitDy + cbitX + cbitY + cbitAdvance;
        reader.Read(static_cast<uchar>((cbitPixel - cbitHeader % cbitPixel) % cbitPixel));
        pglyph->reader = reader;
        return true;
    }

    const uchar *pbFont;  // in program memory on the AVR

private:
    enum : uint {
        ibDy = 0,
        ibDyAscent = 1,
        ibChFirst = 2,
        ibCch = 3,
        ibCbitDx = 4,
        ibXLeast = 9,
        ibYLeast = 10,
        ibDxAdvanceLeast = 11,
        ibBlocks = 12,
        cchBlock = 16,
    };

    // Past a glyph's count of bytes, and with fSkip past the glyph too.
    static const uchar *PbAfterCount(const uchar *pb, bool fSkip)
    {
        uint cb = lcdfont::ReadByte(pb++);
        if (cb & 0x80)
            cb = (cb & 0x7F) << 8 | lcdfont::ReadByte(pb++);
        return fSkip ? pb + cb : pb;
    }

    struct PAINT_NOTHING {
        LCDFONT_INLINE void Glyph(const COMPACT_FONT &, const lcdfont::COMPACT_GLYPH &, lcdfont::WIDE_INT, int) {}
    };
    template <class TARGET>
    struct PAINT_OPAQUE {
        TARGET &target;
        uchar acolour[1 << cbitPixel];
        uchar colourBack;
        lcdfont::WIDE_INT xDone;  // the right end of the window before
        bool fFirst;

        void Glyph(const COMPACT_FONT &font, const lcdfont::COMPACT_GLYPH &glyph, lcdfont::WIDE_INT xPen, int y)
        {
            // The first glyph's ink may reach left of the pen.
            const lcdfont::WIDE_INT xDoneBefore = fFirst ? xPen + (glyph.xOffset < 0 ? glyph.xOffset : 0) : xDone;
            xDone = lcdfont::DrawBoxOpaque<cbitPixel>(target, glyph, xPen, xDoneBefore, y, font.Dy(),
                                                      font.DyAscent(), acolour, colourBack);
            fFirst = false;
        }
    };
    template <class TARGET>
    struct PAINT_INK {
        TARGET &target;
        uchar colourInk;

        void Glyph(const COMPACT_FONT &font, const lcdfont::COMPACT_GLYPH &glyph, lcdfont::WIDE_INT xPen, int y)
        {
            lcdfont::DrawBoxInk<cbitPixel>(target, glyph, xPen, y, font.DyAscent(), colourInk);
        }
    };

    // Every glyph from column x on, dxGap columns between neighbours; a
    // glyph whose pen would be past INT_MAX is left out. Returns the width,
    // or UINT_MAX.
    template <class PAINT>
    uint Walk(PAINT &paint, int x, int y, const char *sz, uint dxGap) const
    {
        uint dxDrawn = 0;
        const uint dxRoom = static_cast<uint>(INT_MAX) - static_cast<uint>(x);  // INT_MAX - x, exactly
        for (bool fFirst = true; *sz; ++sz) {
            lcdfont::COMPACT_GLYPH glyph;
            if (!FindGlyph(*sz, &glyph))
                continue;
            if (!fFirst)
                dxDrawn = lcdfont::DxAddedClamped(dxDrawn, dxGap);
            fFirst = false;
            if (dxDrawn <= dxRoom)
                paint.Glyph(*this, glyph, static_cast<lcdfont::WIDE_INT>(x) + static_cast<lcdfont::WIDE_INT>(dxDrawn),
                            y);
            dxDrawn = lcdfont::DxAddedClamped(dxDrawn, glyph.dxAdvance);
        }
        return dxDrawn;
    }
};

}  // extern "C++"

#endif  // C++11
