// The font model's sheets, drawn as glyphrake reads them: the ASCII sheet
// (a font set's first page) and a set's further pages.
#pragma once

#include <cstddef>

#include "sheetkit/font/font_layout.h"
#include "sheetkit/font/font_model.h"
#include "sheetkit/formats/sheet_file.h"

void DrawAsciiSheet(const FontModel &model, const FontLayout &layout, SheetImage *image);

// Page ipage of layout.pages, the set's page ipage + 2.
void DrawFontsetPage(const FontModel &model, const FontLayout &layout, size_t ipage, SheetImage *image);
