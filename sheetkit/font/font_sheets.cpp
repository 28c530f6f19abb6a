/*
 * Draws a font model's glyphs into a grid of equal cells, at the columns the layout has already
 * chosen for them. Each sheet first works out its cell size and hands the grid to DrawCellGrid,
 * then sets pixels cell by cell through CellPixel. Within a cell the extent pixels go in before
 * the ink, so ink wins wherever both fall on the same pixel.
 */
#include "sheetkit/font/font_sheets.h"

#include <algorithm>

#include "sheetkit/sheet/cell_grid.h"

namespace {

bool IsDigit(int ch)
{
    return ch >= '0' && ch <= '9';
}

void DrawInk(const GlyphBitmap &bitmap, const CellGrid &grid, int32_t cell, int32_t xInk, int32_t dyAscent,
             SheetImage *image)
{
    // The first bitmap row lands yTop rows above the bottom of the ascent. With dyAscent 10 and
    // yTop 7 it is drawn on row 3, and bitmap row 6 falls on the baseline row, 9.
    for (int32_t y = 0; y < bitmap.dy; ++y)
        for (int32_t x = 0; x < bitmap.dx; ++x)
            if (bitmap.Ink(x, y))
                *CellPixel(grid, image, cell, xInk + x, dyAscent - bitmap.yTop + y) = pxInk;
}

// Extent pixels on the baseline row keep the columns the ink does not fill:
// the last one for the space and an inkless digit, the first and the last
// for any other glyph narrower than its columns.
void DrawAsciiCell(const FontModel &model, const FontLayout &layout, int ch, const CellGrid &grid,
                   SheetImage *image)
{
    const FontGlyph &glyph = model.cells[ch - chFirst];
    const int32_t yBaseline = model.dyAscent - 1;
    const int cell = ch - chFirst;
    const CellPlace &place = layout.cells[cell];
    // A cell without columns must stop here: the space below would otherwise put its pixel at
    // column -1.
    if (place.dx == 0)
        return;
    const GlyphBitmap &bitmap = glyph.bitmap;
    // A digit that has ink gets no extent pixel, even when it is narrower than its columns.
    if (ch == ' ' || (IsDigit(ch) && bitmap.dx == 0)) {
        *CellPixel(grid, image, cell, place.dx - 1, yBaseline) = pxExtent;
    } else if (!IsDigit(ch) && place.dx > bitmap.dx) {
        *CellPixel(grid, image, cell, 0, yBaseline) = pxExtent;
        *CellPixel(grid, image, cell, place.dx - 1, yBaseline) = pxExtent;
    }
    if (glyph.fPresent)
        DrawInk(bitmap, grid, cell, place.xInk, model.dyAscent, image);
}

}  // namespace

void DrawAsciiSheet(const FontModel &model, const FontLayout &layout, SheetImage *image)
{
    CellGrid grid;
    grid.cells = cchTable;
    grid.perBand = layout.perBand;
    grid.dyCell = model.dyAscent + model.dyDescent;
    for (const CellPlace &place : layout.cells)
        grid.dxCell = std::max(grid.dxCell, place.dx);
    // Every measure is at most a few times dxyReachMost, so the sheet fits.
    DrawCellGrid(grid, image);
    for (int ch = chFirst; ch < chFirst + cchTable; ++ch)
        DrawAsciiCell(model, layout, ch, grid, image);
}

// Each page entry pairs a cell with an index that is used in both layout.extras and model.extras,
// so the two must keep the same order.
void DrawFontsetPage(const FontModel &model, const FontLayout &layout, size_t ipage, SheetImage *image)
{
    const FontsetPagePlan &page = layout.pages[ipage];
    CellGrid grid;
    grid.cells = cchTable;
    grid.perBand = layout.perBand;
    grid.dyCell = page.dyAscent + page.dyDescent;
    // Starting from the digit width keeps cell 0's pixel, at column dxDigit - 1, inside its cell
    // even when every glyph on the page is narrower.
    grid.dxCell = model.dxDigit;
    for (const auto &[cell, i] : page.cells)
        grid.dxCell = std::max(grid.dxCell, layout.extras[i].dx);
    DrawCellGrid(grid, image);
    const int32_t yBaseline = page.dyAscent - 1;
    *CellPixel(grid, image, 0, model.dxDigit - 1, yBaseline) = pxExtent;
    // Cell 0 already has its extent pixel, so a cellMarker of 0 can mean that there is no marker.
    if (page.cellMarker)
        *CellPixel(grid, image, page.cellMarker, 0, yBaseline) = pxExtent;
    for (const auto &[cell, i] : page.cells) {
        const GlyphBitmap &bitmap = model.extras[i].bitmap;
        const CellPlace &place = layout.extras[i];
        if (place.dx > bitmap.dx) {
            *CellPixel(grid, image, cell, 0, yBaseline) = pxExtent;
            *CellPixel(grid, image, cell, place.dx - 1, yBaseline) = pxExtent;
        }
        DrawInk(bitmap, grid, cell, place.xInk, page.dyAscent, image);
    }
}
