// A font as import reads it once through FreeType, which every file import
// writes is drawn from: the glyphs asked for, each with its code point,
// bitmap, box, bearings and advances, and the measures of the font they make.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyphrake/font_types.h"
#include "sheetkit/formats/font_file.h"

struct FontGlyph {
    uint32_t codePoint = 0;
    bool fPresent = false;   // false: the font has no glyph for the code point
    GlyphBitmap bitmap;      // 1-bit ink, its box from the pen, the advances
    GlyphCoverage coverage;  // FreeType's grey levels, when the reading asks for them
};

// How far the glyph after cpLeft moves when cpRight follows it, in pixels.
struct KerningPair {
    uint32_t cpLeft = 0;
    uint32_t cpRight = 0;
    int32_t dx = 0;
};

struct FontModel {
    std::string faceName;  // "Family Style", as FreeType names the face
    int32_t dyPixels = 0;  // the size drawn at
    bool fStrike = false;  // drawn from a bitmap strike, not an outline
    Hinting hinting = Hinting::autoHinter;
    int32_t dyAscentFace = 0;   // the face's own at that size
    int32_t dyDescentFace = 0;  // counted downwards

    // The ASCII sheet's cells, codes 32 to 127 (code - 32); a code point of 0
    // leaves the cell empty.
    FontGlyph cells[cchTable];
    int32_t cFound = 0;    // cells whose glyph the font has
    int32_t cMissing = 0;  // cells whose glyph it lacks

    // A font set's characters beyond ASCII that the font has, by code point,
    // and those it lacks.
    std::vector<FontGlyph> extras;
    std::vector<uint32_t> missingExtras;

    // When the reading asks for kerning: whether the face holds any, and
    // the pairs of the glyphs above that it moves, by code point.
    bool fHasKerning = false;
    std::vector<KerningPair> kerning;

    // The ASCII sheet's measures: its ascent and descent grown to every
    // cell's ink, the digit width.
    int32_t dyAscent = 0;
    int32_t dyDescent = 0;
    int32_t dxDigit = 0;
};

// The ascent and descent grown to every cell's ink; the digit width from the
// widest digit, advance and ink, or else from the space.
void MeasureFont(FontModel *model);
