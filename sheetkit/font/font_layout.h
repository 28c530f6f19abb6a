// Where each glyph of the font model lands: its cell of the ASCII sheet, or
// a font set's page and cell beyond it, and its place in that cell. The
// first page of a set is the ASCII sheet; every further page is an ordinary
// sheet of up to 95 more characters, which glyphrake converts as it converts
// any sheet. Such a page keeps cell 0, the space's, as its metrics cell (the
// set's digit width and the page's baseline) and puts in cells 16 to 25,
// which glyphrake gives the digit width, only characters exactly that wide.
// Characters that draw nothing and advance nothing (joiners, the zero width
// space) share one empty cell of their page, which glyphrake keeps among the
// page's characters only when a drawn cell follows it: where none of the
// page's characters does, a marker cell of one blank column does.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "sheetkit/font/font_model.h"
#include "sheetkit/font/glyph_place.h"

// Pages enough for some 24000 characters, far past what an AVR's flash holds.
constexpr size_t cpageMost = 255;
constexpr size_t cchPerPageMost = cchTable - 1;                  // every cell but the metrics cell
constexpr size_t cchSetMost = (cpageMost - 1) * cchPerPageMost;  // beyond the ASCII page

// One page of a set after the ASCII one.
struct FontsetPagePlan {
    std::vector<std::pair<int32_t, size_t>> cells;  // cell, index into the model's extras
    int32_t cellInkless = 0;  // the cell of the page's characters that draw nothing; 0: none
    int32_t cellMarker = 0;   // the cell that keeps cellInkless within the page; 0: none
    int32_t dyAscent = 0;     // the page's own: the face's, grown to its glyphs' ink
    int32_t dyDescent = 0;
};

struct FontLayout {
    CellPlace cells[cchTable];           // the ASCII sheet's, by code - 32; dx 0: the cell stays empty
    std::vector<CellPlace> extras;       // by index into the model's extras
    std::vector<FontsetPagePlan> pages;  // a set's pages after the ASCII one
    int32_t perBand = 16;                // cells per band of every sheet
};

// Places every glyph of the model: with fInkSpacing each glyph but the space
// and the digits takes its ink's columns, not its advance's. A set that would
// take more than cpageMost pages is reported; the exit status.
int LayOutFont(const FontModel &model, bool fInkSpacing, int32_t perBand, FontLayout *layout);
