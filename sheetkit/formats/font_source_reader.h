// glyphrake's font source text, read back the way the firmware takes it: the
// glyph height, the characters from space to chMost, the packed glyph bitmap
// and the table of starting columns.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/fault.h"
#include "sheetkit/formats/sheet_file.h"

struct FontImage {
    std::string name;               // the identifiers' suffix
    int32_t dyFont = 0;             // dyAscent + dyDescent: rows of every glyph
    int chMost = 0;                 // last character
    std::vector<uint8_t> bitmap;    // glyph bits, first pixel in the top bit
    std::vector<uint32_t> columns;  // starting column per character, and a closing entry
};

// Reads every token of text and tells whether it names glyphrake's
// dyAscentFont constant, which makes it a font rather than a byte list.
bool FindFontSource(std::string_view text, bool *isFont, Fault *fault);

// Checks that every array holds what it declares and what the characters
// need, so a glyph can never read past the bitmap. The arrays are read a
// token at a time: the font takes a byte of memory per bitmap entry.
bool ParseFontSource(std::string_view text, FontImage *font, Fault *fault);
