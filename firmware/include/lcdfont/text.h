// The walk over a string that every font draws with: a character at a time
// from any TEXT (lcdfont/utf8.h: RAM, program memory), each glyph at its own
// width, the gap between neighbours, and the sums that never overflow; and
// the calls every font offers on top of it, written once for all of them.
#pragma once

#include <limits.h>

#include "progmem.h"
#include "screen.h"
#include "utf8.h"

// Arduino's F("...") gives a string in program memory as this type (its
// WString.h declares it the same way); the calls below take one, with or
// without Arduino.
class __FlashStringHelper;

extern "C++" {

namespace lcdfont {

// A zero-terminated string in program memory (PSTR, F; plain memory on a
// host), read as RAM_TEXT reads one in RAM.
struct FLASH_TEXT {
    const char *pch;

    LCDFONT_INLINE uchar Byte() const { return ReadByte(reinterpret_cast<const uchar *>(pch)); }
    LCDFONT_INLINE void Next() { ++pch; }
};

// x + dx, which the caller has found to be at most INT_MAX: the sum is
// taken unsigned, where it cannot overflow, and is an int's value.
inline int XAt(int x, uint dx)
{
    return static_cast<int>(static_cast<uint>(x) + dx);
}

// dx + dxMore, or UINT_MAX when that is more.
inline uint DxAdded(uint dx, uint dxMore)
{
    return dxMore > UINT_MAX - dx ? UINT_MAX : dx + dxMore;
}

// Every character's glyph from column x on, dxGap columns between
// neighbours; a glyph or gap that would start past INT_MAX is left out.
// Returns the width, or UINT_MAX when it is wider. A FONT_T has
//
//     uint dy;                                        // the line's height
//     typedef ... GLYPH;
//     template <class TEXT>
//     bool NextGlyph(TEXT &text, GLYPH *pglyph) const;  // false: takes no room
//     uint DxGlyph(const GLYPH &glyph) const;
//     template <class TARGET>                         // y the line's top
//     void PaintGlyph(TARGET &, int x, int y, const GLYPH &, uchar ink, uchar back) const;
//     template <class TARGET>
//     void PaintGlyph(TARGET &, int x, int y, const GLYPH &, uchar ink, INK_ONLY) const;
//
// and a PAINT has Glyph(glyph, x) and Gap(x, dxGap).
template <class FONT_T, class TEXT, class PAINT>
LCDFONT_INLINE uint WalkText(const FONT_T &font, TEXT text, int x, uint dxGap, PAINT &paint)
{
    uint dxDrawn = 0;
    const uint dxRoom = static_cast<uint>(INT_MAX) - static_cast<uint>(x);  // INT_MAX - x, exactly
    for (bool fFirst = true; text.Byte() != 0;) {
        typename FONT_T::GLYPH glyph;
        if (!font.NextGlyph(text, &glyph))
            continue;
        if (!fFirst && dxGap != 0) {
            if (dxDrawn <= dxRoom)
                paint.Gap(XAt(x, dxDrawn), dxGap);
            dxDrawn = DxAdded(dxDrawn, dxGap);
        }
        fFirst = false;
        if (dxDrawn <= dxRoom)
            paint.Glyph(glyph, XAt(x, dxDrawn));
        dxDrawn = DxAdded(dxDrawn, font.DxGlyph(glyph));
    }
    return dxDrawn;
}

template <class FONT_T>
struct PAINT_NOTHING {
    LCDFONT_INLINE void Glyph(const typename FONT_T::GLYPH &, int) {}
    LCDFONT_INLINE void Gap(int, uint) {}
};

// Opaque: the glyphs' boxes and the gaps in colourBack, the line's whole
// height.
template <class FONT_T, class TARGET>
struct PAINT_OPAQUE {
    const FONT_T &font;
    TARGET &target;
    int y;
    uchar colourInk;
    uchar colourBack;

    LCDFONT_INLINE void Glyph(const typename FONT_T::GLYPH &glyph, int x)
    {
        font.PaintGlyph(target, x, y, glyph, colourInk, colourBack);
    }
    void Gap(int x, uint dxGap) { FillClipped(target, x, y, dxGap, font.dy, colourBack); }
};

template <class FONT_T, class TARGET>
struct PAINT_INK {
    const FONT_T &font;
    TARGET &target;
    int y;
    uchar colourInk;

    LCDFONT_INLINE void Glyph(const typename FONT_T::GLYPH &glyph, int x)
    {
        font.PaintGlyph(target, x, y, glyph, colourInk, INK_ONLY());
    }
    LCDFONT_INLINE void Gap(int, uint) {}
};

template <class FONT_T, class TEXT, class TARGET>
uint DrawText(const FONT_T &font, TEXT text, TARGET &target, int x, int y, uchar colourInk, uchar colourBack,
              uint dxGap)
{
    PAINT_OPAQUE<FONT_T, TARGET> paint = {font, target, y, colourInk, colourBack};
    return WalkText(font, text, x, dxGap, paint);
}
template <class FONT_T, class TEXT, class TARGET>
uint DrawText(const FONT_T &font, TEXT text, TARGET &target, int x, int y, uchar colourInk, INK_ONLY,
              uint dxGap)
{
    PAINT_INK<FONT_T, TARGET> paint = {font, target, y, colourInk};
    return WalkText(font, text, x, dxGap, paint);
}
template <class FONT_T, class TEXT>
uint DxText(const FONT_T &font, TEXT text, uint dxGap)
{
    PAINT_NOTHING<FONT_T> paint;
    return WalkText(font, text, 0, dxGap, paint);
}

// The string calls of every font, on any TARGET (a panel, a FRAME, a host
// screen): the same argument means the same thing on each of them. The
// string is in RAM (const char *), in program memory (the _P calls, as
// avr-libc names them, with PSTR) or from Arduino's F(). Each draws from
// (x, y), the top-left corner of the line: opaque, the line's whole height
// in colourBack (the gaps included) with the ink in colourInk, or with
// INK_ONLY (the default) the ink alone; dxGap columns between neighbouring
// glyphs. What falls off the screen is cut off. Each returns the width
// drawn, which DxString gives without drawing (UINT_MAX when it is wider).
template <class FONT_T>
class STRING_CALLS {
public:
    template <class TARGET>
    uint DrawString(TARGET &target, int x, int y, const char *sz, uchar colourInk, uchar colourBack,
                    uint dxGap = 0) const
    {
        return DrawText(Font(), RAM_TEXT{sz}, target, x, y, colourInk, colourBack, dxGap);
    }
    template <class TARGET>
    uint DrawString(TARGET &target, int x, int y, const char *sz, uchar colourInk, INK_ONLY = INK_ONLY(),
                    uint dxGap = 0) const
    {
        return DrawText(Font(), RAM_TEXT{sz}, target, x, y, colourInk, INK_ONLY(), dxGap);
    }
    template <class TARGET>
    uint DrawString_P(TARGET &target, int x, int y, const char *psz, uchar colourInk, uchar colourBack,
                      uint dxGap = 0) const
    {
        return DrawText(Font(), FLASH_TEXT{psz}, target, x, y, colourInk, colourBack, dxGap);
    }
    template <class TARGET>
    uint DrawString_P(TARGET &target, int x, int y, const char *psz, uchar colourInk, INK_ONLY = INK_ONLY(),
                      uint dxGap = 0) const
    {
        return DrawText(Font(), FLASH_TEXT{psz}, target, x, y, colourInk, INK_ONLY(), dxGap);
    }
    template <class TARGET>
    uint DrawString(TARGET &target, int x, int y, const __FlashStringHelper *fsz, uchar colourInk,
                    uchar colourBack, uint dxGap = 0) const
    {
        return DrawString_P(target, x, y, reinterpret_cast<const char *>(fsz), colourInk, colourBack, dxGap);
    }
    template <class TARGET>
    uint DrawString(TARGET &target, int x, int y, const __FlashStringHelper *fsz, uchar colourInk,
                    INK_ONLY = INK_ONLY(), uint dxGap = 0) const
    {
        return DrawString_P(target, x, y, reinterpret_cast<const char *>(fsz), colourInk, INK_ONLY(), dxGap);
    }

    uint DxString(const char *sz, uint dxGap = 0) const { return DxText(Font(), RAM_TEXT{sz}, dxGap); }
    uint DxString_P(const char *psz, uint dxGap = 0) const { return DxText(Font(), FLASH_TEXT{psz}, dxGap); }
    uint DxString(const __FlashStringHelper *fsz, uint dxGap = 0) const
    {
        return DxString_P(reinterpret_cast<const char *>(fsz), dxGap);
    }

private:
    const FONT_T &Font() const { return static_cast<const FONT_T &>(*this); }
};

}  // namespace lcdfont

}  // extern "C++"
