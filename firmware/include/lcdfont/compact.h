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
// It draws as FONT and FONTSET do, with the string calls of lcdfont/text.h
// (UTF-8 text, the line's top-left corner at (x, y), the width drawn
// returned); a character the font lacks, and each malformed sequence, draws
// its '?' if it has one. It draws onto a screen of up to 16384 pixels each
// way, cut at every edge.
//
// A font with kerning pairs (sheetkit import --kerning writes it as a
// COMPACT_FONT<B, true>) moves a glyph's advance in a string by its pair
// with the glyph after it, never below 0; DxCodePoint gives a lone code
// point's own advance. Opaque, each glyph's window starts where the one
// before ended, so the columns of a glyph's ink that a negative pair moves
// into the window before are not drawn.
//
// The font is one table of bytes in program memory:
//   0        the line's height
//   1        its rows above the baseline
//   2        the number of ranges of code points
//   3        which of a glyph's five fields (bit 0 the width, then the
//            height, the x offset, the bottom and the advance) take a nibble;
//            the others take a byte
//   4, 5     the least x offset and bottom, as signed bytes
//   6        the least advance
//   7, 8     where the kerning pairs start, the low byte first; 0: none
//   9 on     the ranges, four bytes each: the first code point (three bytes,
//            the low one first) and the number of characters from it, 1 to
//            255; the glyphs follow in the order of the ranges
//   then     where each glyph starts in the table: two bytes, the low one
//            first
//   then the glyphs, each from a whole byte: its fields in that order, high
//   nibble first (the x offset, bottom and advance less the least ones), then
//   from the next nibble on the box's pixels row by row, each its coverage
//   level (0 none, every bit set full), and zero bits up to a whole byte.
//   The x offset runs from the pen to the box's left column, the bottom is
//   the row under the box, counted upwards from the baseline: the box's top
//   less its height. (Most glyphs sit on the baseline or hang below it by
//   the descent: the bottoms fit in fewer bits than the tops.)
//   then, where bytes 7 and 8 point, the kerning pairs: the number of
//   glyphs with pairs (two bytes, the low one first), then for each of them
//   in the font's order its place in that order (two bytes, the low one
//   first), its number of pairs (1 to 255) and the pairs in the order of
//   their right glyphs, two bytes each: the low 8 bits of the right glyph's
//   place, then its high 4 bits in the low nibble and the pixels the left
//   glyph's advance moves, -8 to 7, in the high nibble.
#pragma once

#if __cplusplus < 201103L
#error "lcdfont/compact.h needs C++11 or later (avr-g++: -std=gnu++11)"
#else

#include <stdint.h>

#include "progmem.h"
#include "screen.h"
#include "text.h"
#include "utf8.h"

extern "C++" {

namespace lcdfont {

// The byte's nibbles swapped: one instruction on the AVR, where avr-g++
// makes b >> 4 a loop of 16-bit shifts.
LCDFONT_INLINE uchar SwapNibbles(uchar b)
{
#if defined(__AVR__)
    return __builtin_avr_swap(b);
#else
    return static_cast<uchar>(b >> 4 | b << 4);
#endif
}

// A glyph record's fields, each a nibble or a byte, the high nibble first.
struct NIBBLE_READER {
    const uchar *pb;  // the byte to read when no nibble is held
    uchar bHeld;      // the byte read last
    bool fLowHeld;    // its low nibble not yet taken

    LCDFONT_INLINE uchar Nibble()
    {
        if (fLowHeld) {
            fLowHeld = false;
            return static_cast<uchar>(bHeld & 0x0F);
        }
        bHeld = ReadByte(pb++);
        fLowHeld = true;
        return static_cast<uchar>(SwapNibbles(bHeld) & 0x0F);
    }
    LCDFONT_INLINE uchar Field(bool fNibble)
    {
        const uchar nibbleHigh = Nibble();
        return fNibble ? nibbleHigh : static_cast<uchar>(SwapNibbles(nibbleHigh) | Nibble());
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
        // The top bits, without the loop of shifts avr-g++ makes of >> 6.
        const uchar level = cbitPixel == 1   ? static_cast<uchar>(bits >> 7)
                            : cbitPixel == 2 ? static_cast<uchar>(SwapNibbles(bits) >> 2 & 0x03)
                                             : static_cast<uchar>(SwapNibbles(bits) & 0x0F);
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

// The channel level whose light, times levelTop, is nearest to light; the
// lower of two as near.
inline uint NearestLightLevel(const uint *alight, uint clevel, uint light, uint levelTop)
{
    uint level = 0;  // the last level whose light is at most light's
    for (uint step = clevel / 2; step != 0; step /= 2)
        if (ReadWord(alight + level + step) * levelTop <= light)
            level += step;
    if (level + 1 < clevel &&
        ReadWord(alight + level + 1) * levelTop - light < light - ReadWord(alight + level) * levelTop)
        ++level;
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
        // The mix times levelTop, at most 4095 x 15: within 16 bits.
        const uint light = ReadWord(alight + (colourInk >> shift & mask)) * level +
                           ReadWord(alight + (colourBack >> shift & mask)) * (levelTop - level);
        colour = static_cast<uchar>(colour | NearestLightLevel(alight, mask + 1, light, levelTop) << shift);
    }
    return colour;
}

// One glyph of a compact font, found: its box and place, and its pixels.
struct COMPACT_GLYPH {
    uchar dx;              // the box's width; 0: no ink
    uchar dy;              // its height
    int xOffset;           // from the pen to the box's left column
    int yTop;              // the box's rows above the baseline
    uint dxAdvance;        // from this glyph's pen to the next's
    NIBBLE_READER pixels;  // at the first pixel
};

// The rows of a glyph's window on the screen: those before the box's
// visible part, the box's, and those after; and what the pixels skip from
// one box row to the next.
struct BOX_ROWS {
    uchar cdyBefore;  // rows before the box's first visible one
    uchar cdyBox;     // box rows not yet begun
    uchar dxBox;      // the box's visible columns
    bool fBoxBegun;   // a box row has begun
    uint cpxSkip;     // box pixels cut off between one row's visible part and the next's
};

// The rows that follow: the box's columns in them (0 for none), how many
// there are, and the box pixels to skip before them; the last rows, after
// the box, never end. Box rows cut at the sides come one at a time.
struct ROW_PHASE {
    uchar dxBox;
    uchar cdy;
    uint cpxSkip;
};

LCDFONT_INLINE ROW_PHASE TakeRowPhase(BOX_ROWS *prows)
{
    ROW_PHASE phase = {0, 255, 0};
    if (prows->cdyBefore != 0) {
        phase.cdy = prows->cdyBefore;
        prows->cdyBefore = 0;
    } else if (prows->cdyBox != 0) {
        phase.dxBox = prows->dxBox;
        if (prows->cpxSkip == 0) {
            phase.cdy = prows->cdyBox;
            prows->cdyBox = 0;
        } else {
            phase.cdy = 1;
            if (prows->fBoxBegun)
                phase.cpxSkip = prows->cpxSkip;
            prows->fBoxBegun = true;
            --prows->cdyBox;
        }
    }
    return phase;
}

// The same out of line, for the pixel loop: one call, not a copy in each
// of its unrolled pixels. A window's first phase is taken inline.
#if defined(__GNUC__)
__attribute__((noinline))
#endif
inline ROW_PHASE
NextRowPhase(BOX_ROWS *prows)
{
    return TakeRowPhase(prows);
}

template <uint cbitPixel>
#if defined(__GNUC__)
__attribute__((noinline))
#endif
PIXEL_READER<cbitPixel>
PixelsSkipped(PIXEL_READER<cbitPixel> pixels, uint cpx)
{
    pixels.Skip(cpx);
    return pixels;
}

// A glyph's window as its box's pixels, in the colour of their levels, and
// the background (level 0's colour) around them, row by row. What every
// pixel takes is a few bytes, which the drawing loop keeps in registers;
// the rows' plan stays in memory.
template <uint cbitPixel>
struct BOX_SOURCE {
    PIXEL_READER<cbitPixel> pixels;
    const uchar *pcolour;  // the colour of each level
    uchar colourBack;      // level 0's
    uchar colourInk;       // the top level's
    uchar xCol;            // the next pixel's column in the window
    uchar dxRow;           // the window's width
    uchar xBox;            // the box's first visible column in the window
    uchar dxBox;           // its visible columns in these rows; 0 in rows without it
    uchar cdy;             // rows left of these, the one in progress included
    BOX_ROWS *prows;

    LCDFONT_INLINE uchar Next()
    {
        const bool fBox = static_cast<uchar>(xCol - xBox) < dxBox;
        uchar colour = colourBack;
        if (cbitPixel == 1) {
            if (fBox) {
                if (pixels.cpxLeft == 0) {
                    pixels.bits = ReadByte(pixels.pb++);
                    pixels.cpxLeft = 8;
                }
                if (pixels.bits & 0x80)
                    colour = colourInk;
                pixels.bits = static_cast<uchar>(pixels.bits << 1);
                --pixels.cpxLeft;
            }
        } else {
            colour = pcolour[fBox ? pixels.Next() : 0];
        }
        if (++xCol == dxRow) {
            xCol = 0;
            if (--cdy == 0) {
                const ROW_PHASE phase = NextRowPhase(prows);
                dxBox = phase.dxBox;
                cdy = phase.cdy;
                if (phase.cpxSkip != 0)
                    pixels = PixelsSkipped<cbitPixel>(pixels, phase.cpxSkip);
            }
        }
        return colour;
    }
};

// [first, end) of a run of columns or rows cut to [0, dLimit), as unsigned
// screen coordinates; first == end when nothing is left.
struct CUT {
    uint first;
    uint end;

    CUT(int pFirst, int pEnd, uint dLimit)
    {
        const int limit = static_cast<int>(dLimit);
        first = static_cast<uint>(pFirst < 0 ? 0 : pFirst > limit ? limit : pFirst);
        end = static_cast<uint>(pEnd < static_cast<int>(first) ? first : pEnd > limit ? limit : pEnd);
    }
    uint D() const { return end - first; }
};

// A glyph reaches less than 1024 columns and rows from its pen and its
// line's top. Only a pen within that of a screen of at most 16384 pixels
// each way can show anything; there every coordinate the drawing takes fits
// in an int, even of 16 bits.
const int dxyReach = 1024;
const uint dxyScreenMost = 16384;

inline bool FNear(int xPen, int yLine, uint dxScreen, uint dyScreen)
{
    return dxScreen <= dxyScreenMost && dyScreen <= dxyScreenMost && xPen >= -dxyReach &&
           xPen <= static_cast<int>(dxScreen) + dxyReach && yLine >= -dxyReach &&
           yLine <= static_cast<int>(dyScreen) + dxyReach;
}

template <uint cbitPixel>
inline PIXEL_READER<cbitPixel> PixelsOf(const COMPACT_GLYPH &glyph)
{
    PIXEL_READER<cbitPixel> pixels = {glyph.pixels.pb,
                                      static_cast<uchar>(SwapNibbles(glyph.pixels.bHeld) & 0xF0),
                                      static_cast<uchar>(glyph.pixels.fLowHeld ? 4 / cbitPixel : 0)};
    return pixels;
}

// Draws the glyph opaque with its pen at column xPen and the line's top at
// row yLine, dyLine rows high, the baseline dyAscent rows down: one window
// from the pen, or the box's left column if that is further left, but not
// left of dxFrom columns from the pen (where the window before ended), to
// the advance or the box's right column, whichever is further right. The
// box's pixels are in the colour of their level, the rest of the window in
// level 0's. Returns the window's right end, from the pen: 0 to 637.
template <uint cbitPixel, class TARGET>
int DrawBoxOpaque(TARGET &target, const COMPACT_GLYPH &glyph, int xPen, int dxFrom, int yLine, uint dyLine,
                  uint dyAscent, const uchar *pcolour)
{
    // The ink may end left of the pen (a combining mark's does).
    const int xInkEnd = glyph.xOffset + static_cast<int>(glyph.dx);
    const int dxReach =
        xInkEnd > static_cast<int>(glyph.dxAdvance) ? xInkEnd : static_cast<int>(glyph.dxAdvance);
    if (!FNear(xPen, yLine, target.Dx(), target.Dy()))
        return dxReach;
    // From here on every coordinate fits in an int (see FNear).
    const int xEnd = xPen + dxReach;
    const int xBox = xPen + glyph.xOffset;
    const int xOwn = xBox < xPen ? xBox : xPen;
    // The window starts where the one before ended: the gap between them
    // is this one's, and so are the columns this glyph's ink reaches back
    // into. Columns that far left of the pen are off the screen.
    int xFirst = xPen + (dxFrom < -2 * dxyReach ? -2 * dxyReach : dxFrom > dxReach ? dxReach : dxFrom);
    const int dxScreen = static_cast<int>(target.Dx());
    const int dyScreen = static_cast<int>(target.Dy());
    const int yFirst = yLine < 0 ? 0 : yLine;
    const int yLineEnd = yLine + static_cast<int>(dyLine);
    const int yEnd = yLineEnd > dyScreen ? dyScreen : yLineEnd;
    if (yEnd <= yFirst)
        return dxReach;
    // The glyph's own columns are at most 255; a wide gap before them is
    // filled on its own.
    if (xFirst < xOwn && xEnd - xFirst > 255) {
        const int xGapFirst = xFirst < 0 ? 0 : xFirst;
        const int xGapEnd = xOwn > dxScreen ? dxScreen : xOwn;
        if (xGapFirst < xGapEnd) {
            COLOUR_SOURCE gap = {pcolour[0]};
            target.Stream(static_cast<uint>(xGapFirst), static_cast<uint>(yFirst),
                          static_cast<uint>(xGapEnd - xGapFirst), static_cast<uint>(yEnd - yFirst), gap);
        }
        xFirst = xOwn;
    }
    if (xFirst < 0)
        xFirst = 0;
    const int xLast = xEnd > dxScreen ? dxScreen : xEnd;  // one past
    if (xLast <= xFirst)
        return dxReach;
    const uint dxRow = static_cast<uint>(xLast - xFirst);
    // The box's visible part: its columns and rows within the window's.
    const int xBoxEnd = xBox + static_cast<int>(glyph.dx);
    const int yBox = yLine + static_cast<int>(dyAscent) - glyph.yTop;
    const int yBoxEnd = yBox + static_cast<int>(glyph.dy);
    const int xShown = xBox < xFirst ? xFirst : xBox;
    const int xShownEnd = xBoxEnd > xLast ? xLast : xBoxEnd;
    const int yShown = yBox < yFirst ? yFirst : yBox;
    const int yShownEnd = yBoxEnd > yEnd ? yEnd : yBoxEnd;
    PIXEL_READER<cbitPixel> pixels = PixelsOf<cbitPixel>(glyph);
    // Each field set once: avr-g++ clears a structure given whole first.
    BOX_ROWS plan;
    plan.fBoxBegun = false;
    uchar xBoxInWindow = 0;
    if (xShown < xShownEnd && yShown < yShownEnd) {
        // The box pixels above and left of the visible part, skipped at once.
        const uint dyCut = static_cast<uint>(yShown - yBox);
        const uint dxCut = static_cast<uint>(xShown - xBox);
        if (dyCut != 0 || dxCut != 0)
            pixels.Skip(dyCut * glyph.dx + dxCut);
        const uchar dxShown = static_cast<uchar>(xShownEnd - xShown);
        plan.cdyBefore = static_cast<uchar>(yShown - yFirst);
        plan.cdyBox = static_cast<uchar>(yShownEnd - yShown);
        plan.dxBox = dxShown;
        plan.cpxSkip = static_cast<uint>(glyph.dx - dxShown);
        xBoxInWindow = static_cast<uchar>(xShown - xFirst);
    } else {
        plan.cdyBefore = 0;
        plan.cdyBox = 0;
        plan.dxBox = 0;
        plan.cpxSkip = 0;
    }
    const ROW_PHASE phase = TakeRowPhase(&plan);
    BOX_SOURCE<cbitPixel> source;
    source.pixels = pixels;
    source.pcolour = pcolour;
    source.colourBack = pcolour[0];
    source.colourInk = pcolour[(1u << cbitPixel) - 1];
    source.xCol = 0;
    source.dxRow = static_cast<uchar>(dxRow);
    source.xBox = xBoxInWindow;
    source.dxBox = phase.dxBox;
    source.cdy = phase.cdy;
    source.prows = &plan;
    target.Stream(static_cast<uint>(xFirst), static_cast<uint>(yFirst), dxRow,
                  static_cast<uint>(yEnd - yFirst), source);
    return dxReach;
}

// Draws the pixels of the glyph's box at least half covered, in
// colourInk: a window for each run of them in a row.
template <uint cbitPixel, class TARGET>
void DrawBoxInk(TARGET &target, const COMPACT_GLYPH &glyph, int xPen, int yLine, uint dyAscent,
                uchar colourInk)
{
    if (!FNear(xPen, yLine, target.Dx(), target.Dy()))
        return;
    const int xBox = xPen + glyph.xOffset;
    const int yBox = yLine + static_cast<int>(dyAscent) - glyph.yTop;
    const CUT cols(xBox, xBox + static_cast<int>(glyph.dx), target.Dx());
    const CUT rows(yBox, yBox + static_cast<int>(glyph.dy), target.Dy());
    if (cols.D() == 0 || rows.D() == 0)
        return;
    PIXEL_READER<cbitPixel> pixels = PixelsOf<cbitPixel>(glyph);
    pixels.Skip(static_cast<uint>(static_cast<int>(rows.first) - yBox) * glyph.dx +
                static_cast<uint>(static_cast<int>(cols.first) - xBox));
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

// Opaque, each glyph's window starts where the window before ended: the
// gap is part of it, and where a glyph's ink reaches back into the window
// before, that window keeps those columns.
template <class FONT_T, class TARGET>
struct PAINT_BOXES {
    const FONT_T &font;
    TARGET &target;
    int y;
    const uchar *pcolour;  // the colour of each level, the background's first
    int xPenBefore;        // the glyph before's pen
    int dxReachBefore;     // and the right end of its window, from that pen
    bool fFirst;

    void Glyph(const COMPACT_GLYPH &glyph, int x)
    {
        int dxFrom;
        if (fFirst) {
            dxFrom =
                glyph.xOffset < 0 ? glyph.xOffset : 0;  // the first glyph's ink may reach left of the pen
        } else {
            // The pens never move left; the step is taken unsigned, where it
            // cannot overflow, and a window that ended that far left of the
            // pen is off the screen.
            const uint dxStep = static_cast<uint>(x) - static_cast<uint>(xPenBefore);
            dxFrom = dxStep >= static_cast<uint>(dxReachBefore) + 2 * dxyReach
                         ? -2 * dxyReach
                         : dxReachBefore - static_cast<int>(dxStep);
        }
        dxReachBefore = font.PaintBox(target, x, y, glyph, dxFrom, pcolour);
        xPenBefore = x;
        fFirst = false;
    }
    LCDFONT_INLINE void Gap(int, uint) {}
};

}  // namespace lcdfont

// The font sheetkit import --compact writes, cbitPixel (1, 2 or 4) bits a
// pixel: pbFont is its table (see above), in program memory on the AVR, dy
// and dyAscent its first two bytes. fKerning (import --kerning) takes in the
// code that reads the kerning pairs; without it they are passed by, and a
// font costs neither that code nor its time.
template <uint cbitPixel, bool fKerning = false>
class COMPACT_FONT : public lcdfont::STRING_CALLS<COMPACT_FONT<cbitPixel, fKerning>> {
public:
    constexpr COMPACT_FONT(const uchar *pbFontTable, uint dyLine, uint dyAscentLine)
        : dy(dyLine), dyAscent(dyAscentLine), pbFont(pbFontTable)
    {
    }

    bool FHasCodePoint(uint32_t cp) const
    {
        GLYPH glyph;
        return FindGlyph(cp, &glyph);
    }

    // The columns from the code point's pen to the next's, the fallback's
    // for one the font lacks.
    uint DxCodePoint(uint32_t cp) const
    {
        GLYPH glyph;
        return FindShownGlyph(cp, &glyph) ? glyph.dxAdvance : 0;
    }

    // What lcdfont::WalkText asks of a font.
    typedef lcdfont::COMPACT_GLYPH GLYPH;
    template <class TEXT>
    bool NextGlyph(TEXT &text, GLYPH *pglyph) const
    {
        const uint32_t cp = lcdfont::NextCodePointInline(text);
        if (!FindShownGlyph(cp, pglyph))
            return false;
        if (fKerning &&
            (lcdfont::ReadByte(pbFont + ibKerning) | lcdfont::ReadByte(pbFont + ibKerning + 1)) != 0 &&
            text.Byte() != 0)
            Kern(cp, text, pglyph);  // a copy: the next character is only peeked at
        return true;
    }
    LCDFONT_INLINE uint DxGlyph(const GLYPH &glyph) const { return glyph.dxAdvance; }
    template <class TARGET>
    void PaintGlyph(TARGET &target, int x, int y, const GLYPH &glyph, uchar colourInk, INK_ONLY) const
    {
        lcdfont::DrawBoxInk<cbitPixel>(target, glyph, x, y, dyAscent, colourInk);
    }
    // Opaque, as lcdfont::PAINT_BOXES asks: the window from dxFrom on.
    template <class TARGET>
    int PaintBox(TARGET &target, int x, int y, const GLYPH &glyph, int dxFrom, const uchar *pcolour) const
    {
        return lcdfont::DrawBoxOpaque<cbitPixel>(target, glyph, x, dxFrom, y, dy, dyAscent, pcolour);
    }

    // The code point's place in the font's order, *piglyph; false for one
    // the font does not hold.
    bool FIndexOfCodePoint(uint32_t cp, uint *piglyph) const
    {
        const uchar *pbRange = pbFont + ibRanges;
        const uchar *const pbRangesEnd =
            pbRange + 4 * static_cast<uint>(lcdfont::ReadByte(pbFont + ibCrange));
        uint iglyph = 0;
        for (; pbRange != pbRangesEnd; pbRange += 4) {
            const uint32_t cpFromFirst =
                cp - (lcdfont::ReadByte(pbRange) | static_cast<uint>(lcdfont::ReadByte(pbRange + 1)) << 8 |
                      static_cast<uint32_t>(lcdfont::ReadByte(pbRange + 2)) << 16);
            const uchar cch = lcdfont::ReadByte(pbRange + 3);
            if (cpFromFirst < 256 && static_cast<uchar>(cpFromFirst) < cch) {
                *piglyph = iglyph + static_cast<uchar>(cpFromFirst);
                return true;
            }
            iglyph += cch;
        }
        return false;
    }

    // The code point's glyph, read from the table; false for one the font
    // does not hold.
    bool FindGlyph(uint32_t cp, GLYPH *pglyph) const
    {
        uint iglyph;
        if (!FIndexOfCodePoint(cp, &iglyph))
            return false;
        const uchar *pbStart =
            pbFont + ibRanges + 4 * static_cast<uint>(lcdfont::ReadByte(pbFont + ibCrange)) + 2 * iglyph;
        const uchar *pb =
            pbFont + (lcdfont::ReadByte(pbStart) | static_cast<uint>(lcdfont::ReadByte(pbStart + 1)) << 8);
        const uchar fieldsNibble = lcdfont::ReadByte(pbFont + ibFields);
        uchar xFromLeast, yFromLeast, dxFromLeast;
        if (fieldsNibble == 0x1F) {  // all five in nibbles, as in most fonts up to 12 px
            const uchar b0 = lcdfont::ReadByte(pb), b1 = lcdfont::ReadByte(pb + 1);
            const uchar b2 = lcdfont::ReadByte(pb + 2);
            pglyph->dx = static_cast<uchar>(lcdfont::SwapNibbles(b0) & 0x0F);
            pglyph->dy = static_cast<uchar>(b0 & 0x0F);
            xFromLeast = static_cast<uchar>(lcdfont::SwapNibbles(b1) & 0x0F);
            yFromLeast = static_cast<uchar>(b1 & 0x0F);
            dxFromLeast = static_cast<uchar>(lcdfont::SwapNibbles(b2) & 0x0F);
            const lcdfont::NIBBLE_READER pixels = {pb + 3, b2, true};
            pglyph->pixels = pixels;
        } else {
            lcdfont::NIBBLE_READER fields = {pb, 0, false};
            pglyph->dx = fields.Field(fieldsNibble & 1);
            pglyph->dy = fields.Field(fieldsNibble & 2);
            xFromLeast = fields.Field(fieldsNibble & 4);
            yFromLeast = fields.Field(fieldsNibble & 8);
            dxFromLeast = fields.Field(fieldsNibble & 16);
            pglyph->pixels = fields;
        }
        const bool fInk = pglyph->dx != 0;
        pglyph->xOffset =
            fInk ? xFromLeast + static_cast<signed char>(lcdfont::ReadByte(pbFont + ibXLeast)) : 0;
        pglyph->yTop =
            fInk ? yFromLeast + static_cast<signed char>(lcdfont::ReadByte(pbFont + ibYLeast)) + pglyph->dy
                 : 0;
        pglyph->dxAdvance = dxFromLeast + lcdfont::ReadByte(pbFont + ibDxAdvanceLeast);
        return true;
    }

    uint dy;              // the line's height
    uint dyAscent;        // its rows above the baseline
    const uchar *pbFont;  // in program memory on the AVR

private:
    enum : uint {
        ibCrange = 2,
        ibFields = 3,
        ibXLeast = 4,
        ibYLeast = 5,
        ibDxAdvanceLeast = 6,
        ibKerning = 7,
        ibRanges = 9,
    };

    bool FindShownGlyph(uint32_t cp, GLYPH *pglyph) const
    {
        return (cp != lcdfont::cpMalformed && FindGlyph(cp, pglyph)) || FindGlyph('?', pglyph);
    }

    // The place of the glyph drawn for the code point, as FindShownGlyph
    // finds it.
    bool FIndexOfShown(uint32_t cp, uint *piglyph) const
    {
        return (cp != lcdfont::cpMalformed && FIndexOfCodePoint(cp, piglyph)) ||
               FIndexOfCodePoint('?', piglyph);
    }

    // The glyph of cp, the text's next character after it: its advance
    // moved by their kerning, never below 0. The next character is read
    // only for a glyph with pairs.
    template <class TEXT>
    void Kern(uint32_t cp, TEXT text, GLYPH *pglyph) const
    {
        uint iglyph;
        uchar cpair;
        if (!FIndexOfShown(cp, &iglyph))
            return;
        const uchar *pbPairs = PairsOf(iglyph, &cpair);
        if (pbPairs == 0 || !FIndexOfShown(lcdfont::NextCodePoint(text), &iglyph))
            return;
        const int dxAdvance = static_cast<int>(pglyph->dxAdvance) + DxPair(pbPairs, cpair, iglyph);
        pglyph->dxAdvance = dxAdvance < 0 ? 0 : static_cast<uint>(dxAdvance);
    }

    // The kerning pairs of the left glyph and their number, *pcpair; 0 for
    // a glyph without pairs. The glyphs with pairs are in the font's order,
    // so the search stops at the first past it.
    const uchar *PairsOf(uint iglyphLeft, uchar *pcpair) const
    {
        const uchar *pb = pbFont + (lcdfont::ReadByte(pbFont + ibKerning) |
                                    static_cast<uint>(lcdfont::ReadByte(pbFont + ibKerning + 1)) << 8);
        uint cleft = lcdfont::ReadByte(pb) | static_cast<uint>(lcdfont::ReadByte(pb + 1)) << 8;
        for (pb += 2; cleft != 0; --cleft) {
            const uint iglyph = lcdfont::ReadByte(pb) | static_cast<uint>(lcdfont::ReadByte(pb + 1)) << 8;
            *pcpair = lcdfont::ReadByte(pb + 2);
            pb += 3;
            if (iglyph >= iglyphLeft)
                return iglyph == iglyphLeft ? pb : 0;
            pb += 2 * static_cast<uint>(*pcpair);
        }
        return 0;
    }

    // The pixels of the pair with the right glyph among cpair pairs at pb,
    // in the order of their right glyphs; 0 for none.
    static int DxPair(const uchar *pb, uchar cpair, uint iglyphRight)
    {
        for (; cpair != 0; --cpair, pb += 2) {
            const uchar bHigh = lcdfont::ReadByte(pb + 1);
            const uint iglyph = lcdfont::ReadByte(pb) | static_cast<uint>(bHigh & 0x0F) << 8;
            if (iglyph >= iglyphRight)
                return iglyph == iglyphRight
                           ? static_cast<int>((lcdfont::SwapNibbles(bHigh) & 0x0F) ^ 0x08) - 8
                           : 0;
        }
        return 0;
    }
};

namespace lcdfont {

// The opaque string calls of lcdfont/text.h for a compact font: its
// windows take the gaps (see PAINT_BOXES), and the edge pixels' colours are
// mixed once for the string.
template <uint cbitPixel, bool fKerning, class TEXT, class TARGET>
uint DrawText(const COMPACT_FONT<cbitPixel, fKerning> &font, TEXT text, TARGET &target, int x, int y,
              uchar colourInk, uchar colourBack, uint dxGap)
{
    const uint levelTop = (1u << cbitPixel) - 1;
    uchar acolour[1 << cbitPixel];
    acolour[0] = colourBack;
    acolour[levelTop] = colourInk;
    for (uint level = 1; level < levelTop; ++level)
        acolour[level] = BlendColour(colourInk, colourBack, level, levelTop);
    PAINT_BOXES<COMPACT_FONT<cbitPixel, fKerning>, TARGET> paint = {font, target, y, acolour, 0, 0, true};
    return WalkText(font, text, x, dxGap, paint);
}

}  // namespace lcdfont

}  // extern "C++"

#endif  // C++11
