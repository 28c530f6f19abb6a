// A font set's source as sheetkit import writes it, read back the way the
// firmware takes it in: every page's glyphrake text, then the page table,
// the map and the FONTSET object.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fault.h"
#include "sheetkit/formats/font_source_reader.h"

struct FontsetPageImage {
    FontImage font;
    int32_t dyAscent = 0;
    uint32_t ientryFirst = 0;
};

struct FontsetImage {
    std::string name;  // the identifiers' suffix
    int32_t dy = 0;
    int32_t dyAscent = 0;
    std::vector<FontsetPageImage> pages;  // in the page table's order
    std::vector<uint32_t> entries;        // code point << 8 | cell, by code point
};

// Whether the text holds a FONTSET object.
bool IsFontsetSource(std::string_view text);

// Reads and checks every page and the set: the pages the table names are in
// the text, every entry's cell is in its page, the map is sorted, and every
// page sits within the set's line.
bool ParseFontsetSource(std::string_view text, FontsetImage *set, Fault *fault);
