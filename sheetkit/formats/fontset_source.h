// The text that ties a font set's pages together for the firmware: the pages'
// FONT objects, the map from code point to page and cell, and the FONTSET
// object of lcdfont/fontset.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "glyphrake/font_types.h"

struct FontsetPage {
    std::string fontName;      // as glyphrake names the page's font
    int32_t dyAscent = 0;      // the page's rows above the baseline, its own
    uint32_t ientryFirst = 0;  // the page's first entry in the map
};

// One character beyond the first page's ASCII: the page is found from
// ientryFirst, as each page holds a run of the map.
struct FontsetEntry {
    uint32_t codePoint = 0;
    int32_t cell = 0;  // 0 to 95: the page font's character 32 + cell
};

struct FontsetLayout {
    std::string name;                   // the set's name; its identifiers use it as glyphrake does
    std::vector<FontsetPage> pages;     // the ASCII page first
    std::vector<FontsetEntry> entries;  // by code point
    int32_t dyAscent = 0;               // the line's rows above the baseline
    int32_t dy = 0;                     // the line's height
};

// Why the identifiers of a set of that name could be those of another set or
// font in the same firmware, with what to do about it, or empty when they
// can't be: a name beyond ASCII, whose bytes the identifiers turn into
// underscores, and a name ending in "_N" or "-N", whose first page is page N
// (2 to cpageMost) of another set. fNameOption: the name can be given with
// --name, else only by OUT's file name.
std::string FontsetNameClash(const std::string &name, size_t cpageMost, bool fNameOption);

// The bytes of flash that the set's tables in PROGMEM take on the AVR: each
// page's glyph bits and column table (2-byte entries) as glyphrake writes
// them for its sheet's metrics, the 6-byte page table entries and the 4-byte
// map entries. Not the FONT and FONTSET objects (a few bytes each, in RAM,
// their first values in flash) nor the code that draws from them.
uint64_t FontsetFlashBytes(const FontsetLayout &layout, const std::vector<FontMetrics> &pages);

// What follows the pages' glyphrake texts: the page table, the map and
// `FONTSET g_fontsetNAME(...)`.
std::string FontsetSourceText(const FontsetLayout &layout);
