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

#include <limits.h>

// avr-g++ 5.4 compiles C++98 unless told otherwise; say so once instead of
// failing on every constexpr below.
#if __cplusplus < 201103L
#error "lcdfont/font.h needs C++11 or later (avr-g++: -std=gnu++11)"
#else

#include "progmem.h"
#include "screen.h"
#include "text.h"
#include "utf8.h"

extern "C++" {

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
    bool FPixel(uint x, uint y) const
    {
        return x < dx && y < dy && (pb[y * CbRow() + x / 8] & (0x80 >> (x % 8)));
    }
    // Sets the pixel; one outside the frame is left out.
    void SetPixel(int x, int y)
    {
        if (x >= 0 && y >= 0 && static_cast<uint>(x) < dx && static_cast<uint>(y) < dy)
            pb[static_cast<uint>(y) * CbRow() + static_cast<uint>(x) / 8] |= 0x80 >> (x % 8);
    }

    // A TARGET (lcdfont/screen.h) like the panel, so that every font draws
    // onto it with the same calls: a colour byte other than 0 sets a pixel
    // to ink, 0 makes it blank.
    uint Dx() const { return dx; }
    uint Dy() const { return dy; }
    template <class SOURCE>
    void Stream(uint x, uint y, uint dxRect, uint dyRect, SOURCE &source)
    {
        const uint cbRow = CbRow();
        uchar *pbRow = pb + y * cbRow + x / 8;
        const uchar maskFirst = static_cast<uchar>(0x80 >> (x % 8));
        for (uint dyLeft = dyRect; dyLeft != 0; --dyLeft, pbRow += cbRow) {
            uchar *pbDst = pbRow;
            uchar mask = maskFirst;
            for (uint dxLeft = dxRect; dxLeft != 0; --dxLeft) {
                if (source.Next())
                    *pbDst |= mask;
                else
                    *pbDst &= static_cast<uchar>(~mask);
                mask = static_cast<uchar>(mask >> 1);
                if (mask == 0) {
                    mask = 0x80;
                    ++pbDst;
                }
            }
        }
    }
};

namespace lcdfont {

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

// A glyph's bits one after the other, each as the ink or the background
// colour: the whole glyph, or whole rows of it.
struct GLYPH_ROWS_SOURCE {
    const uchar *pb;  // the byte that holds the next bit
    uchar mask;       // the next bit in it
    uchar mul;        // 2 to the power of that bit's place from the top, 1 to 128
    uchar colourInk;
    uchar colourBack;

    LCDFONT_INLINE void Start(const uchar *apx, uint32_t ibit)
    {
        pb = apx + ibit / 8;
        mask = static_cast<uchar>(0x80 >> (ibit % 8));
        mul = static_cast<uchar>(1 << (ibit % 8));
    }

    LCDFONT_INLINE uchar Next()
    {
        const bool fInk = ReadByte(pb) & mask;
        mask = static_cast<uchar>(mask >> 1);
        mul = static_cast<uchar>(mul << 1);
        if (mask == 0) {
            mask = 0x80;
            mul = 1;
            ++pb;
        }
        return fInk ? colourInk : colourBack;
    }

    // The next 8 bits at once, the first in the top bit: two bytes shifted
    // together by one 8 x 8 multiplication each (the AVR's MUL), the second
    // read whenever the bits start inside the first. For the panel's driver
    // alone, which takes 8 bits for a glyph's last 1 to 7 pixels too: on the
    // AVR a byte past a bitmap's end is program memory, always there.
    LCDFONT_INLINE uchar Next8()
    {
        const uchar bits = Peek8();
        ++pb;
        return bits;
    }
    LCDFONT_INLINE uchar Peek8() const
    {
        uchar bits = static_cast<uchar>(static_cast<uint>(ReadByte(pb)) * mul);
        if (mul != 1)
            bits = static_cast<uchar>(bits | (static_cast<uint>(ReadByte(pb + 1)) * mul) >> 8);
        return bits;
    }
    // Past 4 bits.
    LCDFONT_INLINE void Skip4()
    {
        if (mul >= 16) {
            ++pb;
            mul = static_cast<uchar>(mul >> 4);
            mask = static_cast<uchar>(mask << 4);
        } else {
            mul = static_cast<uchar>(mul << 4);
            mask = static_cast<uchar>(mask >> 4);
        }
    }
};

// Eight pixels of two colours, from the top bit down.
struct BITS8_SOURCE {
    uchar bits;
    uchar colourInk;
    uchar colourBack;

    LCDFONT_INLINE uchar Next()
    {
        const uchar colour = (bits & 0x80) ? colourInk : colourBack;
        bits = static_cast<uchar>(bits << 1);
        return colour;
    }
};

// A glyph's visible part, row by row: each of its bits as the ink or the
// background colour, the bits of the columns cut off skipped. Only glyphs
// cut at the left or the right take it: a call a pixel keeps it small.
struct GLYPH_SOURCE {
    BitCursor cursor;
    uint dxLeft;    // columns left in this row
    uint dxDraw;    // columns drawn a row
    uint cbitSkip;  // bits from the end of one row's part to the start of the next's
    uchar colourInk;
    uchar colourBack;

    LCDFONT_NOINLINE uchar Next()
    {
        if (dxLeft == 0) {
            if (cbitSkip != 0)
                cursor.Skip(cbitSkip);
            dxLeft = dxDraw;
        }
        --dxLeft;
        return cursor.Next() ? colourInk : colourBack;
    }
};

// The glyph of DrawGlyph below cut by an edge of the screen: rare, so kept
// out of the common case's code.
template <class TARGET>
LCDFONT_NOINLINE void DrawGlyphCut(TARGET &target, const uchar *apx, uint32_t ibit, uint dx, uint dy, int x,
                                   int y, uchar colourInk, uchar colourBack)
{
    const SPAN cols(x, dx, target.Dx()), rows(y, dy, target.Dy());
    if (cols.D() == 0 || rows.D() == 0)
        return;
    // Rows and columns cut off at the top and the left are skipped in one go;
    // a uint32_t, since a tall glyph's bits may be more than an AVR uint holds.
    const uint32_t ibitFirst = ibit + static_cast<uint32_t>(rows.dFirst) * dx + cols.dFirst;
    if (cols.D() == dx) {  // whole rows: the bits in one run
        GLYPH_ROWS_SOURCE source = {nullptr, 0, 0, colourInk, colourBack};
        source.Start(apx, ibitFirst);
        target.Stream(SPAN::PFirst(x), SPAN::PFirst(y), dx, rows.D(), source);
    } else {
        GLYPH_SOURCE source = {{nullptr, 0, 0}, cols.D(), cols.D(), dx - cols.D(), colourInk, colourBack};
        source.cursor.Start(apx, ibitFirst);
        target.Stream(SPAN::PFirst(x), SPAN::PFirst(y), cols.D(), rows.D(), source);
    }
}

// Draws a glyph of dx x dy pixels, packed row by row from bit ibit of apx,
// with its top-left corner at (x, y): opaque, the whole box in one window,
// ink in colourInk and the rest in colourBack.
template <class TARGET>
LCDFONT_INLINE void DrawGlyph(TARGET &target, const uchar *apx, uint32_t ibit, uint dx, uint dy, int x, int y,
                              uchar colourInk, uchar colourBack)
{
    if (x >= 0 && y >= 0 && dx <= target.Dx() && dy <= target.Dy() &&
        static_cast<uint>(x) <= target.Dx() - dx &&
        static_cast<uint>(y) <= target.Dy() - dy) {  // wholly on the screen, as most glyphs are
        GLYPH_ROWS_SOURCE source = {nullptr, 0, 0, colourInk, colourBack};
        source.Start(apx, ibit);
        target.Stream(static_cast<uint>(x), static_cast<uint>(y), dx, dy, source);
    } else {
        DrawGlyphCut(target, apx, ibit, dx, dy, x, y, colourInk, colourBack);
    }
}

// The same glyph transparent: only its ink, a window for each run of ink in
// a row.
// Out of line, as it is large: one copy for every font and call that draws ink alone.
template <class TARGET>
LCDFONT_NOINLINE void DrawGlyphInk(TARGET &target, const uchar *apx, uint32_t ibit, uint dx, uint dy, int x,
                                   int y, uchar colourInk)
{
    const SPAN cols(x, dx, target.Dx()), rows(y, dy, target.Dy());
    if (cols.D() == 0 || rows.D() == 0)
        return;
    const uint xFirst = SPAN::PFirst(x);
    COLOUR_SOURCE source = {colourInk};
    BitCursor cursor = {nullptr, 0, 0};
    cursor.Start(apx, ibit + static_cast<uint32_t>(rows.dFirst) * dx + cols.dFirst);
    const uint cbitSkip = dx - cols.D();
    uint yRow = SPAN::PFirst(y);
    for (uint dyRow = rows.D(); dyRow != 0; --dyRow, ++yRow) {
        uint dxRun = 0;  // ink pixels found and not yet drawn, ending at column dxCol
        for (uint dxCol = 0; dxCol < cols.D(); ++dxCol) {
            if (cursor.Next()) {
                ++dxRun;
            } else if (dxRun != 0) {
                target.Stream(xFirst + dxCol - dxRun, yRow, dxRun, 1, source);
                dxRun = 0;
            }
        }
        if (dxRun != 0)
            target.Stream(xFirst + cols.D() - dxRun, yRow, dxRun, 1, source);
        if (cbitSkip != 0 && dyRow != 1)
            cursor.Skip(cbitSkip);
    }
}

}  // namespace lcdfont

// The font glyphrake declares: glyphs for the characters from ' ' on, all dy
// rows high. Glyph ch starts at column mpchx[ch - ' '] and is
// mpchx[ch - ' ' + 1] - mpchx[ch - ' '] columns wide; its pixels are packed
// row by row from bit start column x dy of apx, first pixel in the top bit.
// It draws as FONTSET does: the string calls of lcdfont/text.h, the line's
// top-left corner at (x, y), the width drawn returned.
class FONT : public lcdfont::STRING_CALLS<FONT> {
public:
    // glyphrake's text passes the first four; dyAscentGlyph, the rows above
    // the baseline, is dyAscentFontNAME when given and dy when not (the
    // baseline at the glyphs' foot).
    constexpr FONT(uint dyGlyph, uint cchGlyph, const uchar *apxGlyph, const uint *mpchxGlyph)
        : dy(dyGlyph), dyAscent(dyGlyph), cch(cchGlyph), apx(apxGlyph), mpchx(mpchxGlyph)
    {
    }
    constexpr FONT(uint dyGlyph, uint cchGlyph, const uchar *apxGlyph, const uint *mpchxGlyph,
                   uint dyAscentGlyph)
        : dy(dyGlyph), dyAscent(dyAscentGlyph), cch(cchGlyph), apx(apxGlyph), mpchx(mpchxGlyph)
    {
    }

    LCDFONT_INLINE bool FHasChar(char ch) const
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
        GLYPH glyph;
        if (!FindGlyph(ch, &glyph) || x >= glyph.dx || y >= dy)
            return false;
        const uint32_t bit = glyph.ibit + static_cast<uint32_t>(y) * glyph.dx + x;
        return lcdfont::ReadByte(apx + bit / 8) & (0x80 >> (bit % 8));
    }

    // Draws ch onto any TARGET (a panel, a FRAME, a host screen) with its
    // top-left corner at (x, y): opaque, the glyph's whole box in colourBack
    // with the ink in colourInk, or with INK_ONLY (the default) the ink
    // alone. What falls off the screen is cut off. Returns the glyph's
    // width; 0, drawing nothing, for a character the font does not hold.
    template <class TARGET>
    LCDFONT_INLINE uint DrawChar(TARGET &target, int x, int y, char ch, uchar colourInk,
                                 uchar colourBack) const
    {
        GLYPH glyph;
        if (!FindGlyph(ch, &glyph))
            return 0;
        PaintGlyph(target, x, y, glyph, colourInk, colourBack);
        return glyph.dx;
    }
    template <class TARGET>
    uint DrawChar(TARGET &target, int x, int y, char ch, uchar colourInk, INK_ONLY = INK_ONLY()) const
    {
        GLYPH glyph;
        if (!FindGlyph(ch, &glyph))
            return 0;
        PaintGlyph(target, x, y, glyph, colourInk, INK_ONLY());
        return glyph.dx;
    }

    // What lcdfont::WalkText asks of a font: a character the font does not
    // hold takes no room.
    struct GLYPH {
        uint32_t ibit;  // its first bit; 32 bits, since a tall font's bitmap may reach past an AVR uint
        uint dx;
    };
    template <class TEXT>
    LCDFONT_INLINE bool NextGlyph(TEXT &text, GLYPH *pglyph) const
    {
        const char ch = static_cast<char>(text.Byte());
        text.Next();
        return FindGlyph(ch, pglyph);
    }
    LCDFONT_INLINE uint DxGlyph(const GLYPH &glyph) const { return glyph.dx; }
    template <class TARGET>
    LCDFONT_INLINE void PaintGlyph(TARGET &target, int x, int y, const GLYPH &glyph, uchar colourInk,
                                   uchar colourBack) const
    {
        if (glyph.dx != 0 && dy != 0)
            lcdfont::DrawGlyph(target, apx, glyph.ibit, glyph.dx, dy, x, y, colourInk, colourBack);
    }
    template <class TARGET>
    LCDFONT_INLINE void PaintGlyph(TARGET &target, int x, int y, const GLYPH &glyph, uchar colourInk,
                                   INK_ONLY) const
    {
        if (glyph.dx != 0 && dy != 0)
            lcdfont::DrawGlyphInk(target, apx, glyph.ibit, glyph.dx, dy, x, y, colourInk);
    }

    // The width of ch's glyph and its first bit, from one read of the
    // column table; false for a character the font does not hold.
    LCDFONT_INLINE bool FindGlyph(char ch, GLYPH *pglyph) const
    {
        if (!FHasChar(ch))
            return false;
        const uint *pw = mpchx + (static_cast<uchar>(ch) - ' ');
        const uint xStart = lcdfont::ReadWord(pw);
        pglyph->ibit = static_cast<uint32_t>(xStart) * dy;
        pglyph->dx = lcdfont::ReadWord(pw + 1) - xStart;
        return true;
    }

    uint dy;            // glyph height: the line's
    uint dyAscent;      // the rows above the baseline
    uint cch;           // characters from the space on
    const uchar *apx;   // glyph bitmap, in program memory on the AVR
    const uint *mpchx;  // starting column of each character, and one past the last
};

#include "fontset.h"
#include "compact.h"
#include "photo.h"

}  // extern "C++"

#endif  // C++11
