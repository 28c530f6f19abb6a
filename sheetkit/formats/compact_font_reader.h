// A compact font read back from the text sheetkit import --compact writes
// (OUT.inc or OUT.h): its table of bytes, checked so that lcdfont/compact.h
// built for the host reads nothing outside it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fault.h"

struct CompactFontImage {
    std::vector<uint8_t> table;
    std::string name;                  // the object's, g_font... or g_fontset...
    int32_t cbitPixel = 1;             // 1, 2 or 4
    bool fKerning = false;             // COMPACT_FONT<B, true>: the drawing reads the kerning pairs
    int32_t dy = 0;                    // the line's height
    int32_t dyAscent = 0;              // its rows above the baseline
    std::vector<uint32_t> codePoints;  // the glyphs' code points, in the table's order
};

// Whether the text declares a compact font object ("COMPACT_FONT<").
bool IsCompactFontSource(std::string_view text);

bool ParseCompactFontSource(std::string_view text, CompactFontImage *font, Fault *fault);
