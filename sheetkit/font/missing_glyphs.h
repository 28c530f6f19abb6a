// How import names the characters of a font set that the font lacks.
#pragma once

#include <string>

#include "sheetkit/font/font_model.h"

// "no glyph for 2 of the characters asked for: U+4E2D '中', U+6587 '文'",
// the first few of them.
std::string MissingExtras(const FontModel &model);
