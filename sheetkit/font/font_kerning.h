// The kerning between the font model's glyphs, read through FreeType at the
// size they are drawn at.
#pragma once

#include "sheetkit/font/font_model.h"
#include "sheetkit/font/font_opening.h"

// Fills model->fHasKerning and model->kerning with every pair of the model's
// glyphs (its ASCII cells and extras) that the face kerns by a whole pixel
// or more, sorted by the left code point and then the right. False, with
// nothing read, for more glyphs than a compact font kerns: every pair is
// asked of FreeType, and there would be their number squared.
bool ReadKerning(const OpenedFont &font, FontModel *model);
