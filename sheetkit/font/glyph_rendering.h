// The font model drawn from an opened font: every glyph asked for, rendered
// once, and the measures they make.
#pragma once

#include "sheetkit/font/font_model.h"
#include "sheetkit/font/font_opening.h"
#include "sheetkit/font/font_request.h"

// Renders the ASCII cells and a font set's extras into model and measures
// the font; an ASCII cell's character the font lacks is named on standard
// error, a set's is an error with fStrict; the kerning between the glyphs
// when the request asks for it. The exit status.
int RenderFontModel(const FontRequest &request, OpenedFont *font, FontModel *model);
