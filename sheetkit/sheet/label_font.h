// The font that sheetkit writes its labels in: the sample mono font
// examples/Fixed5x7.txt, built in as its text art and read as any sheet is,
// with sheetkit's text-art reader and glyphrake's cell walk.
#pragma once

#include <cstdint>

#include "common/fault.h"
#include "glyphrake/font_types.h"
#include "sheetkit/formats/sheet_file.h"

struct LabelFont {
    SheetImage sheet;
    FontMetrics fm{};
    int32_t DyFont() const { return fm.dyAscent + fm.dyDescent; }
};

bool LoadLabelFont(LabelFont *font, Fault *fault);

// Whether ch's glyph has ink at column x, row y; a character the font does
// not draw is blank.
bool LabelInk(const LabelFont &font, int ch, int32_t x, int32_t y);
