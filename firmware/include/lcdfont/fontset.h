// A font set: fonts of any characters, drawn from UTF-8 text onto a FRAME
// or a colour screen (the panel). Included by lcdfont/font.h after FONT;
// sheetkit import writes the pages (each an ordinary font glyphrake made),
// the map and the FONTSET object.
//
//     #include <lcdfont/font.h>
//     #include "Sans11.inc"                 // FONTSET g_fontsetSans11
//     g_fontsetSans11.DrawString(frame, 0, 0, "Grüße, Привет");
//
// The first page holds ASCII at its own codes; every other character is
// found in the map, sorted by code point in program memory, which gives its
// page and its cell there (the page font's character 32 + cell). A
// character the set lacks, and each malformed UTF-8 sequence, draws the
// fallback character (U+003F '?' unless set otherwise), or nothing when the
// fallback is 0 or itself missing.
#pragma once

#include <limits.h>

// A cross compiler may take a header on its -isystem path as C; the
// templates below need C++ linkage.
extern "C++" {

// The set's pages in program memory: each page's font, its rows above the
// baseline and its first entry in the map.
struct FONTSETPAGE {
    const FONT *pfont;
    uint dyAscent;
    uint ientryFirst;
};

class FONTSET {
public:
    constexpr FONTSET(uint dyLine, uint dyAscentLine, const FONTSETPAGE *apageSet, uint cpageSet,
                      const uint32_t *mpcpSet, uint centrySet, uint32_t cpFallbackSet = '?')
        : dy(dyLine), dyAscent(dyAscentLine), apage(apageSet), cpage(cpageSet), mpcp(mpcpSet), centry(centrySet),
          cpFallback(cpFallbackSet)
    {
    }

    // The character drawn for a missing character or a malformed sequence;
    // 0 draws nothing in their place.
    void SetFallback(uint32_t cp) { cpFallback = cp; }

    bool FHasCodePoint(uint32_t cp) const
    {
        GLYPH glyph;
        return FindGlyph(cp, &glyph);
    }

    // Columns that the code point takes, the fallback's for a missing one.
    uint DxCodePoint(uint32_t cp) const
    {
        GLYPH glyph;
        return FindShownGlyph(cp, &glyph) ? glyph.pfont->DxChar(glyph.ch) : 0;
    }

    // Draws the code point (or the fallback) with the line's top-left corner
    // at (x, y); returns its width.
    uint DrawCodePoint(FRAME &frame, int x, int y, uint32_t cp) const
    {
        GLYPH glyph;
        if (!FindShownGlyph(cp, &glyph))
            return 0;
        return glyph.pfont->DrawChar(frame, x, YGlyph(y, glyph), glyph.ch);
    }

    // Draws UTF-8 text from (x, y), the line's top-left corner, dxGap blank
    // columns between neighbouring glyphs. Returns the width drawn, which
    // DxString gives without drawing (UINT_MAX when it is wider); the glyphs
    // that would start past INT_MAX are not drawn.
    uint DrawString(FRAME &frame, int x, int y, const char *utf8, uint dxGap = 0) const
    {
        PAINT_FRAME paint = {frame};
        return Walk(paint, x, y, utf8, dxGap);
    }

    uint DxString(const char *utf8, uint dxGap = 0) const
    {
        PAINT_NOTHING paint;
        return Walk(paint, 0, 0, utf8, dxGap);
    }

    // Draws UTF-8 text onto a colour screen (a TARGET, see lcdfont/font.h)
    // from (x, y), the line's top-left corner: opaque, the line's whole
    // height in colourBack (the gaps, and the rows above and below a page's
    // glyphs, included) with the ink in colourInk, or with INK_ONLY the ink
    // alone. What falls off the screen is cut off. Returns the width drawn.
    template <class TARGET>
    uint DrawString(TARGET &target, int x, int y, const char *utf8, uchar colourInk, uchar colourBack,
                    uint dxGap = 0) const
    {
        PAINT_OPAQUE<TARGET> paint = {target, colourInk, colourBack};
        return Walk(paint, x, y, utf8, dxGap);
    }
    template <class TARGET>
    uint DrawString(TARGET &target, int x, int y, const char *utf8, uchar colourInk, INK_ONLY = INK_ONLY(),
                    uint dxGap = 0) const
    {
        PAINT_INK<TARGET> paint = {target, colourInk};
        return Walk(paint, x, y, utf8, dxGap);
    }

    uint dy;        // the line's height: the tallest page's ascent and the deepest descent
    uint dyAscent;  // the line's rows above the baseline
    const FONTSETPAGE *apage;  // in program memory on the AVR
    uint cpage;
    const uint32_t *mpcp;  // code point << 8 | cell, by code point; in program memory on the AVR
    uint centry;
    uint32_t cpFallback;

    // Where the set draws a code point from: the page's font, the page's
    // rows above the baseline and the character in the page's font.
    struct GLYPH {
        const FONT *pfont;
        uint dyAscent;
        char ch;
    };

    // The glyph of cp, or false for a code point the set lacks (the
    // fallback is not looked for).
    bool FindGlyph(uint32_t cp, GLYPH *pglyph) const
    {
        if (cp >= ' ' && cp < 0x7F && cpage != 0) {
            ReadPage(0, pglyph);
            pglyph->ch = static_cast<char>(cp);
            // A cell the font had no glyph for is empty; the space never is.
            if (pglyph->pfont->DxChar(pglyph->ch) != 0)
                return true;
        }
        if (cp > 0xFFFFFFUL)
            return false;
        uint ientryLow = 0, ientryHigh = centry;  // the entry, if any, is in [low, high)
        while (ientryLow < ientryHigh) {
            const uint ientry = ientryLow + (ientryHigh - ientryLow) / 2;
            const uint32_t entry = lcdfont::ReadDword(mpcp + ientry);
            const uint32_t cpEntry = entry >> 8;
            if (cpEntry == cp) {
                uint ipage = 1;
                while (ipage + 1 < cpage && ientry >= lcdfont::ReadWord(&apage[ipage + 1].ientryFirst))
                    ++ipage;
                ReadPage(ipage, pglyph);
                pglyph->ch = static_cast<char>(' ' + (entry & 0xFF));
                return true;
            }
            if (cpEntry < cp)
                ientryLow = ientry + 1;
            else
                ientryHigh = ientry;
        }
        return false;
    }

private:

    void ReadPage(uint ipage, GLYPH *pglyph) const
    {
        const FONTSETPAGE *ppage = apage + ipage;
#if defined(__AVR__)
        pglyph->pfont = reinterpret_cast<const FONT *>(pgm_read_ptr(&ppage->pfont));
#else
        pglyph->pfont = ppage->pfont;
#endif
        pglyph->dyAscent = lcdfont::ReadWord(&ppage->dyAscent);
    }

    bool FindShownGlyph(uint32_t cp, GLYPH *pglyph) const
    {
        if (cp != lcdfont::cpMalformed && FindGlyph(cp, pglyph))
            return true;
        return cpFallback != 0 && FindGlyph(cpFallback, pglyph);
    }

    // y plus the rows between the line's top and the page's, or INT_MAX.
    int YGlyph(int y, const GLYPH &glyph) const
    {
        const uint dyDown = dyAscent - glyph.dyAscent;
        return y > INT_MAX - static_cast<int>(dyDown) ? INT_MAX : y + static_cast<int>(dyDown);
    }

    // dx + dxMore, or UINT_MAX when that is more.
    static uint DxAdded(uint dx, uint dxMore) { return dxMore > UINT_MAX - dx ? UINT_MAX : dx + dxMore; }

    // What Walk draws with: a glyph with the line's top at y, and a gap.
    struct PAINT_NOTHING {
        LCDFONT_INLINE void Glyph(const FONTSET &, const GLYPH &, int, int) {}
        LCDFONT_INLINE void Gap(const FONTSET &, int, int, uint) {}
    };
    struct PAINT_FRAME {
        FRAME &frame;

        LCDFONT_INLINE void Glyph(const FONTSET &set, const GLYPH &glyph, int x, int y)
        {
            glyph.pfont->DrawChar(frame, x, set.YGlyph(y, glyph), glyph.ch);
        }
        LCDFONT_INLINE void Gap(const FONTSET &, int, int, uint) {}
    };
    template <class TARGET>
    struct PAINT_OPAQUE {
        TARGET &target;
        uchar colourInk;
        uchar colourBack;

        void Glyph(const FONTSET &set, const GLYPH &glyph, int x, int y)
        {
            const uint dx = glyph.pfont->DxChar(glyph.ch);
            const uint dyAbove = set.dyAscent - glyph.dyAscent;
            const int yGlyph = set.YGlyph(y, glyph);
            if (dyAbove != 0)
                lcdfont::FillClipped(target, x, y, dx, dyAbove, colourBack);
            glyph.pfont->DrawChar(target, x, yGlyph, glyph.ch, colourInk, colourBack);
            const uint dyBelow = set.dy - dyAbove - glyph.pfont->dy;
            if (dyBelow != 0)
                lcdfont::FillClipped(target, x, lcdfont::AddClamped(yGlyph, glyph.pfont->dy), dx, dyBelow, colourBack);
        }
        void Gap(const FONTSET &set, int x, int y, uint dxGap)
        {
            lcdfont::FillClipped(target, x, y, dxGap, set.dy, colourBack);
        }
    };
    template <class TARGET>
    struct PAINT_INK {
        TARGET &target;
        uchar colourInk;

        void Glyph(const FONTSET &set, const GLYPH &glyph, int x, int y)
        {
            glyph.pfont->DrawChar(target, x, set.YGlyph(y, glyph), glyph.ch, colourInk, INK_ONLY());
        }
        void Gap(const FONTSET &, int, int, uint) {}
    };

    // Every character's glyph (or the fallback) from column x on, dxGap
    // columns between neighbours; a glyph that would start past INT_MAX is
    // left out. Returns the width, or UINT_MAX.
    template <class PAINT>
    uint Walk(PAINT &paint, int x, int y, const char *utf8, uint dxGap) const
    {
        uint dxDrawn = 0;
        const uint dxRoom = static_cast<uint>(INT_MAX) - static_cast<uint>(x);  // INT_MAX - x, exactly
        lcdfont::RAM_TEXT text = {utf8};
        for (bool fFirst = true; text.Byte() != 0;) {
            GLYPH glyph;
            if (!FindShownGlyph(lcdfont::NextCodePoint(text), &glyph))
                continue;
            if (!fFirst && dxGap != 0) {
                if (dxDrawn <= dxRoom)
                    paint.Gap(*this, XAt(x, dxDrawn), y, dxGap);
                dxDrawn = DxAdded(dxDrawn, dxGap);
            }
            fFirst = false;
            if (dxDrawn <= dxRoom)
                paint.Glyph(*this, glyph, XAt(x, dxDrawn), y);
            dxDrawn = DxAdded(dxDrawn, glyph.pfont->DxChar(glyph.ch));
        }
        return dxDrawn;
    }

    // x + dx, which the caller has found to be at most INT_MAX.
    static int XAt(int x, uint dx)
    {
        if (x >= 0)
            return static_cast<int>(static_cast<uint>(x) + dx);
        if (dx == 0)
            return x;
        const uint dxLeft = 0u - static_cast<uint>(x);  // -x, exactly
        return dx <= dxLeft ? -static_cast<int>(dxLeft - dx) : static_cast<int>(dx - dxLeft);
    }
};

}  // extern "C++"
