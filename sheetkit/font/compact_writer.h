// The compact font: each glyph only its ink's box at 1, 2 or 4 bits a pixel,
// placed from the pen and the baseline, with its own advance, as one table
// of bytes that <lcdfont/compact.h> draws (the layout is described there).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"

// One glyph as the font draws it, y growing downwards from the baseline's
// row: the coverage box's top-left pixel is at (xLeft, -yTop) from the pen.
struct CompactGlyphInput {
    uint32_t codePoint = 0;
    int32_t xLeft = 0;
    int32_t yTop = 0;
    int32_t dx = 0;  // 0: no ink
    int32_t dy = 0;
    int32_t dxAdvance = 0;
    std::vector<uint8_t> coverage;  // dx x dy, row by row: 0 none to 255 full
};

// Two glyphs, by code point: the left one's advance moves dx pixels when
// the right one follows it.
struct CompactKerningInput {
    uint32_t cpLeft = 0;
    uint32_t cpRight = 0;
    int32_t dx = 0;
};

// The glyphs, by code point, the font's own rows above and below the
// baseline, and its kerning pairs, by the left code point and then the
// right (pairs of 0 pixels are left out).
struct CompactFontInput {
    int32_t dyAscent = 0;
    int32_t dyDescent = 0;
    int32_t cbitPixel = 1;  // 1, 2 or 4
    std::vector<CompactGlyphInput> glyphs;
    std::vector<CompactKerningInput> kerning;
};

// The level of cbitPixel bits nearest to a coverage: 0 none, all bits set full.
uint8_t CoverageLevel(uint8_t coverage, int32_t cbitPixel);

// The font's table. A font the table cannot hold (code points out of order
// or past U+FFFFFF, a box or an advance too large, too many bytes for
// 16-bit offsets, kerning pairs out of order, of glyphs the font lacks, past
// -8 to 7 pixels, more than 255 for one glyph or in a font of more than 4096
// glyphs) is a fault.
bool CompactFontTable(const CompactFontInput &font, std::vector<uint8_t> *table, Fault *fault);

// The .inc text: the table as s_abFontNAME in program memory, and the
// COMPACT_FONT object g_fontNAME; what names the font and its size.
std::string CompactFontSource(const std::string &name, const std::string &what, const CompactFontInput &font,
                              const std::vector<uint8_t> &table);

// The object's type for the table: COMPACT_FONT<B>, COMPACT_FONT<B, true>
// where it holds kerning pairs.
std::string CompactFontType(int32_t cbitPixel, const std::vector<uint8_t> &table);
