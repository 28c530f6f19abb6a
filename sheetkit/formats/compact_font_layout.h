// Where a compact font's table keeps what (lcdfont/compact.h describes it),
// for the code that writes the table and the code that reads it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/fault.h"

constexpr size_t ibCompactFields = 3;   // which glyph fields take a nibble
constexpr size_t ibCompactKerning = 7;  // where the kerning pairs start; 0: none
constexpr size_t ibCompactRanges = 9;
constexpr int32_t cfieldCompact = 5;  // width, height, x offset, top, advance

// The kerning pairs: a right glyph's place in 12 bits, the pixels in a
// signed nibble, at most 255 pairs for one left glyph.
constexpr size_t cglyphKerningMost = 4096;
constexpr int32_t dxKerningLeast = -8;
constexpr int32_t dxKerningMost = 7;
constexpr size_t cpairKerningMost = 255;

// A glyph record's fields, in their order, and the bytes the record takes
// with its pixels; false when the table ends before the fields do.
struct CompactRecord {
    uint32_t fields[cfieldCompact] = {};
    size_t cb = 0;
};
bool ReadCompactRecord(const std::vector<uint8_t> &table, size_t ib, int32_t cbitPixel,
                       CompactRecord *record);

// One left glyph's entry in the kerning pairs: its place in the table's
// order, where the entry starts and its bytes, its pairs' included.
struct CompactKerningEntry {
    size_t iglyph = 0;
    size_t ib = 0;
    size_t cb = 0;
};

// The kerning pairs from ib on for a font of cglyph glyphs, checked to the
// end of the table: every left and right glyph within the font, each in
// order, the last pair the table's last bytes. False and a fault where they
// do not hold together.
bool ReadCompactKerning(const std::vector<uint8_t> &table, size_t ib, size_t cglyph,
                        std::vector<CompactKerningEntry> *entries, Fault *fault);
