// What import asks of a font file: the size and hinting to draw at, the
// character each ASCII cell holds, and a font set's characters beyond ASCII.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyphrake/font_types.h"
#include "sheetkit/formats/font_file.h"

constexpr int32_t dyPixelsLeast = 4;
constexpr int32_t dyPixelsMost = 64;

struct FontRequest {
    std::string path;
    int32_t dyPixels = 0;  // 0: not given
    Hinting hinting = Hinting::autoHinter;
    uint32_t cellCodePoints[cchTable] = {};  // by code - 32; code 127 stays empty at 0
    bool fPut = false;                       // a cell holds another character than its code's (--put)
    bool fFontset = false;                   // a font set is asked for, even one of ASCII alone
    // The set's characters beyond ASCII: a flag for each code point asked
    // for, so that a request as wide as Unicode costs no more than a few.
    std::vector<bool> extras;
    // Extras that composing decomposed text made (U+00E9 from "e" and
    // U+0301), sorted: for one the font lacks, its parts are asked instead.
    std::vector<uint32_t> composedExtras;
    bool fStrict = false;    // an extra the font lacks is an error
    bool fCoverage = false;  // every glyph's grey levels too
    bool fKerning = false;   // the kerning between every two of the glyphs
};
