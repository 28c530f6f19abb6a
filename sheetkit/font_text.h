// glyphrake's font source text, read back the way the firmware takes it: the
// glyph height, the characters from space to chMost, the packed glyph bitmap
// and the table of starting columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "c_tokens.h"
#include "fault.h"

struct FontImage {
    std::string name;               // the identifiers' suffix
    int32_t dyFont = 0;             // dyAscent + dyDescent: rows of every glyph
    int chMost = 0;                 // last character
    std::vector<uint8_t> bitmap;    // glyph bits, first pixel in the top bit
    std::vector<uint32_t> columns;  // starting column per character, and a closing entry
};

// True when the text declares glyphrake's constants rather than a byte list.
bool IsFontText(const std::vector<CToken> &tokens);

// Checks that every array holds what it declares and what the characters
// need, so a glyph can never read past the bitmap.
bool ParseFontText(const std::vector<CToken> &tokens, FontImage *font, Fault *fault);

// The glyph of ch (from ' ' to chMost) as it is drawn: pixel (x, y).
bool GlyphPixel(const FontImage &font, int ch, uint32_t x, uint32_t y);
