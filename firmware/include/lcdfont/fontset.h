// A font set: fonts of any characters, drawn from UTF-8 text onto any
// TARGET (the panel, a FRAME) with the string calls of lcdfont/text.h. Included by lcdfont/font.h after FONT;
// sheetkit import writes the pages (each an ordinary font glyphrake made),
// the map and the FONTSET object.
//
//     #include <lcdfont/font.h>
//     #include "Sans11.inc"                 // FONTSET g_fontsetSans11
//     g_fontsetSans11.DrawString(panel, 0, 0, "Grüße, Привет", 0xFF);  // white ink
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

class FONTSET : public lcdfont::STRING_CALLS<FONTSET> {
public:
    constexpr FONTSET(uint dyLine, uint dyAscentLine, const FONTSETPAGE *apageSet, uint cpageSet,
                      const uint32_t *mpcpSet, uint centrySet, uint32_t cpFallbackSet = '?')
        : dy(dyLine), dyAscent(dyAscentLine), apage(apageSet), cpage(cpageSet), mpcp(mpcpSet),
          centry(centrySet), cpFallback(cpFallbackSet)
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
        return FindShownGlyph(cp, &glyph) ? DxGlyph(glyph) : 0;
    }

    // Draws the code point (or the fallback) onto any TARGET with the line's
    // top-left corner at (x, y), as FONT::DrawChar draws a character, the
    // line's whole height when opaque; returns its width.
    template <class TARGET>
    uint DrawCodePoint(TARGET &target, int x, int y, uint32_t cp, uchar colourInk, uchar colourBack) const
    {
        GLYPH glyph;
        if (!FindShownGlyph(cp, &glyph))
            return 0;
        PaintGlyph(target, x, y, glyph, colourInk, colourBack);
        return DxGlyph(glyph);
    }
    template <class TARGET>
    uint DrawCodePoint(TARGET &target, int x, int y, uint32_t cp, uchar colourInk,
                       INK_ONLY = INK_ONLY()) const
    {
        GLYPH glyph;
        if (!FindShownGlyph(cp, &glyph))
            return 0;
        PaintGlyph(target, x, y, glyph, colourInk, INK_ONLY());
        return DxGlyph(glyph);
    }

    // Where the set draws a code point from: the page's font, the page's
    // rows above the baseline and the character in the page's font.
    struct GLYPH {
        const FONT *pfont;
        uint dyAscent;
        char ch;
        FONT::GLYPH inPage;  // the glyph in the page's font
    };

    // The glyph of cp, or false for a code point the set lacks (the
    // fallback is not looked for).
    bool FindGlyph(uint32_t cp, GLYPH *pglyph) const
    {
        if (cp >= ' ' && cp < 0x7F && cpage != 0) {
            ReadPage(0, pglyph);
            pglyph->ch = static_cast<char>(cp);
            // A cell the font had no glyph for is empty; the space never is.
            if (FindInPage(pglyph) && pglyph->inPage.dx != 0)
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
                return FindInPage(pglyph);
            }
            if (cpEntry < cp)
                ientryLow = ientry + 1;
            else
                ientryHigh = ientry;
        }
        return false;
    }

    // What lcdfont::WalkText asks of a font: each character, or each
    // malformed sequence, draws its glyph or the fallback's.
    template <class TEXT>
    bool NextGlyph(TEXT &text, GLYPH *pglyph) const
    {
        return FindShownGlyph(lcdfont::NextCodePoint(text), pglyph);
    }
    uint DxGlyph(const GLYPH &glyph) const { return glyph.inPage.dx; }
    // Opaque: the rows above and below the page's glyph in colourBack too.
    template <class TARGET>
    void PaintGlyph(TARGET &target, int x, int y, const GLYPH &glyph, uchar colourInk, uchar colourBack) const
    {
        const uint dx = DxGlyph(glyph);
        const uint dyAbove = dyAscent - glyph.dyAscent;
        const int yGlyph = YGlyph(y, glyph);
        if (dyAbove != 0)
            lcdfont::FillClipped(target, x, y, dx, dyAbove, colourBack);
        glyph.pfont->PaintGlyph(target, x, yGlyph, glyph.inPage, colourInk, colourBack);
        const uint dyBelow = dy - dyAbove - glyph.pfont->dy;
        if (dyBelow != 0)
            lcdfont::FillClipped(target, x, lcdfont::AddClamped(yGlyph, glyph.pfont->dy), dx, dyBelow,
                                 colourBack);
    }
    template <class TARGET>
    LCDFONT_INLINE void PaintGlyph(TARGET &target, int x, int y, const GLYPH &glyph, uchar colourInk,
                                   INK_ONLY) const
    {
        glyph.pfont->PaintGlyph(target, x, YGlyph(y, glyph), glyph.inPage, colourInk, INK_ONLY());
    }

    uint dy;                   // the line's height: the tallest page's ascent and the deepest descent
    uint dyAscent;             // the line's rows above the baseline
    const FONTSETPAGE *apage;  // in program memory on the AVR
    uint cpage;
    const uint32_t *mpcp;  // code point << 8 | cell, by code point; in program memory on the AVR
    uint centry;
    uint32_t cpFallback;

private:
    // The glyph of pglyph->ch in its page's font.
    LCDFONT_NOINLINE bool FindInPage(GLYPH *pglyph) const
    {
        return pglyph->pfont->FindGlyph(pglyph->ch, &pglyph->inPage);
    }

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
};

}  // extern "C++"
