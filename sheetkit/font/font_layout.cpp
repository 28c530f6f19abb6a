#include "font/font_layout.h"

#include <algorithm>

#include "support/reporter.h"

namespace {

constexpr int32_t cellDigitFirst = '0' - chFirst;
constexpr int32_t cellDigitLast = '9' - chFirst;

bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }

// A glyph other than the space and the digits: its columns are its advance,
// or its ink where that is wider (its ink alone with fInkSpacing); the ink
// stays where the pen puts it, moved only as far as it must to lie within
// the columns.
CellPlace PlaceGeneral(const GlyphBitmap &bitmap, bool fInkSpacing)
{
    return PlaceInColumns(bitmap, fInkSpacing && bitmap.dx ? 0 : bitmap.dxAdvance);
}

// The space and the digits take the digit width; a cell without a glyph
// stays empty, but for the space's, which holds the font's metrics.
CellPlace PlaceCell(const FontModel &model, int ch, bool fInkSpacing)
{
    const FontGlyph &glyph = model.cells[ch - chFirst];
    if (ch == ' ')
        return PlaceInColumns(glyph.fPresent ? glyph.bitmap : GlyphBitmap{}, model.dxDigit);
    if (!glyph.fPresent)
        return CellPlace{};
    if (IsDigit(ch))
        return PlaceInColumns(glyph.bitmap, model.dxDigit);
    return PlaceGeneral(glyph.bitmap, fInkSpacing);
}

// Fills pages in code point order, so that each page holds a run of the
// map, and its cells from 1 on, so that few empty cells stand before its
// last: cells 1 to 15 take any character, then the digit cells take those
// exactly the digit width (which glyphrake's digit rule takes as it takes
// any other cell) while cells 26 on take the others.
std::vector<FontsetPagePlan> PlanPages(const std::vector<CellPlace> &places, int32_t dxDigit)
{
    std::vector<FontsetPagePlan> pages;
    int32_t cellGeneral = cchTable, cellDigit = cellDigitLast + 1;  // the next free ones
    for (size_t i = 0; i < places.size(); ++i) {
        const bool fFits = places[i].dx == dxDigit;
        const bool fDigit = fFits && cellGeneral > cellDigitLast && cellDigit <= cellDigitLast;
        if (!fDigit && cellGeneral >= cchTable) {
            pages.emplace_back();
            cellGeneral = 1;
            cellDigit = cellDigitFirst;
        }
        int32_t cell = 0;
        if (fFits && cellGeneral > cellDigitLast && cellDigit <= cellDigitLast) {
            cell = cellDigit++;
        } else {
            cell = cellGeneral++;
            if (cellGeneral == cellDigitFirst)
                cellGeneral = cellDigitLast + 1;
        }
        pages.back().cells.push_back({cell, i});
    }
    return pages;
}

void MeasurePage(const FontModel &model, FontsetPagePlan *page)
{
    page->dyAscent = model.dyAscentFace;
    page->dyDescent = model.dyDescentFace;
    for (const auto &[cell, i] : page->cells) {
        const GlyphBitmap &bitmap = model.extras[i].bitmap;
        if (bitmap.dx == 0)
            continue;
        page->dyAscent = std::max(page->dyAscent, bitmap.yTop);
        page->dyDescent = std::max(page->dyDescent, bitmap.dy - bitmap.yTop);
    }
    page->dyAscent = std::max(page->dyAscent, 1);
    page->dyDescent = std::max(page->dyDescent, 0);
}

}  // namespace

int LayOutFont(const FontModel &model, bool fInkSpacing, int32_t perBand, FontLayout *layout)
{
    layout->perBand = std::min(perBand, cchTable);
    for (int ch = chFirst; ch < chFirst + cchTable; ++ch)
        layout->cells[ch - chFirst] = PlaceCell(model, ch, fInkSpacing);
    layout->extras.clear();
    for (const FontGlyph &glyph : model.extras)
        layout->extras.push_back(PlaceGeneral(glyph.bitmap, fInkSpacing));
    layout->pages = PlanPages(layout->extras, model.dxDigit);
    if (layout->pages.size() + 1 > cpageMost)
        return UsageError("import", "asks for more characters than %zu pages hold", cpageMost);
    for (FontsetPagePlan &page : layout->pages)
        MeasurePage(model, &page);
    return exitClean;
}
