#include "sheetkit/font/font_layout.h"

#include <algorithm>

#include "sheetkit/support/reporter.h"

namespace {

constexpr int32_t cellDigitFirst = '0' - chFirst;
constexpr int32_t cellDigitLast = '9' - chFirst;

bool IsDigit(int ch)
{
    return ch >= '0' && ch <= '9';
}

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

// The general cell after cell: cells 1 to 15, then 26 on.
int32_t NextGeneralCell(int32_t cell)
{
    return cell + 1 == cellDigitFirst ? cellDigitLast + 1 : cell + 1;
}

// Fills pages in code point order, so that each page holds a run of the
// map, and its cells from 1 on, so that few empty cells stand before its
// last: cells 1 to 15 take any character, then the digit cells take those
// exactly the digit width (which glyphrake's digit rule takes as it takes
// any other cell) while cells 26 on take the others. A character of no
// columns takes its page's inkless cell, the next general one when it is
// the page's first such, with one more free after it for a marker.
std::vector<FontsetPagePlan> PlanPages(const std::vector<CellPlace> &places, int32_t dxDigit)
{
    std::vector<FontsetPagePlan> pages;
    int32_t cellGeneral = cchTable, cellDigit = cellDigitLast + 1;  // the next free ones
    auto startPage = [&]() {
        pages.emplace_back();
        cellGeneral = 1;
        cellDigit = cellDigitFirst;
    };
    for (size_t i = 0; i < places.size(); ++i) {
        if (places[i].dx == 0) {
            if (pages.empty() || (pages.back().cellInkless == 0 && cellGeneral >= cchTable - 1))
                startPage();
            FontsetPagePlan &page = pages.back();
            if (page.cellInkless == 0) {
                page.cellInkless = cellGeneral;
                cellGeneral = NextGeneralCell(cellGeneral);
            }
            page.cells.push_back({page.cellInkless, i});
            continue;
        }
        const bool fFits = places[i].dx == dxDigit;
        const bool fDigit = fFits && cellGeneral > cellDigitLast && cellDigit <= cellDigitLast;
        if (!fDigit && cellGeneral >= cchTable)
            startPage();
        int32_t cell = 0;
        if (fFits && cellGeneral > cellDigitLast && cellDigit <= cellDigitLast) {
            cell = cellDigit++;
        } else {
            cell = cellGeneral;
            cellGeneral = NextGeneralCell(cellGeneral);
        }
        pages.back().cells.push_back({cell, i});
    }
    // The inkless cell lies within the page's characters only when a drawn
    // cell follows it; the general cell after it is free where none does.
    for (FontsetPagePlan &page : pages) {
        if (page.cellInkless == 0)
            continue;
        int32_t cellDrawnLast = 0;
        for (const auto &[cell, i] : page.cells)
            if (places[i].dx != 0)
                cellDrawnLast = std::max(cellDrawnLast, cell);
        if (cellDrawnLast < page.cellInkless)
            page.cellMarker = NextGeneralCell(page.cellInkless);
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
