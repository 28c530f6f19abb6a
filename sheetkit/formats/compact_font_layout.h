// Where a compact font's table keeps what (lcdfont/compact.h describes it),
// for the code that writes the table and the code that reads it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

constexpr size_t ibCompactFields = 3;   // which glyph fields take a nibble
constexpr size_t ibCompactKerning = 7;  // where the kerning pairs start; 0: none
constexpr size_t ibCompactRanges = 9;
constexpr int32_t cfieldCompact = 5;  // width, height, x offset, top, advance

// A glyph record's fields, in their order, and the bytes the record takes
// with its pixels; false when the table ends before the fields do.
struct CompactRecord {
    uint32_t fields[cfieldCompact] = {};
    size_t cb = 0;
};
bool ReadCompactRecord(const std::vector<uint8_t> &table, size_t ib, int32_t cbitPixel,
                       CompactRecord *record);
