/*
 * Lays cells out on a pitch of interior size plus one, the extra pixel being the frame line that
 * neighbours share. DrawCellGrid sizes and frames the sheet; CellPixel then finds places in it by
 * the same arithmetic, so the two must change together.
 */
#include "sheetkit/sheet/cell_grid.h"

#include <algorithm>
#include <cstddef>

void DrawCellGrid(const CellGrid &grid, SheetImage *image)
{
    image->width = static_cast<int32_t>(grid.Width());
    image->height = static_cast<int32_t>(grid.Height());
    const size_t width = static_cast<size_t>(image->width);
    image->pixels.assign(width * static_cast<size_t>(image->height), pxBlank);
    uint8_t *pixels = image->pixels.data();
    for (int32_t firstCell = 0, yTop = 0; firstCell < grid.cells; firstCell += grid.perBand) {
        const int32_t yBottom = yTop + grid.dyCell + 1;
        std::fill(pixels + static_cast<size_t>(yTop) * width, pixels + static_cast<size_t>(yTop + 1) * width,
                  pxFrame);
        std::fill(pixels + static_cast<size_t>(yBottom) * width,
                  pixels + static_cast<size_t>(yBottom + 1) * width, pxFrame);
        const int32_t cellsHere = std::min(grid.perBand, grid.cells - firstCell);
        for (int32_t y = yTop + 1; y < yBottom; ++y) {
            uint8_t *row = pixels + static_cast<size_t>(y) * width;
            // Draws left edges alone: a cell's right edge is the next one's left, and the sheet's
            // last column closes the band.
            for (int32_t cell = 0; cell < cellsHere; ++cell)
                row[static_cast<size_t>(cell) * (static_cast<size_t>(grid.dxCell) + 1)] = pxFrame;
            row[width - 1] = pxFrame;
        }
        // The bottom line becomes the next band's top line.
        yTop = yBottom;
    }
}

uint8_t *CellPixel(const CellGrid &grid, SheetImage *image, int32_t cell, int32_t x, int32_t y)
{
    // With 5x8 cells, 16 to a band, pixel (0, 0) of cell 17 is at x = 1 + 1 * 6 = 7, y = 1 + 1 * 9
    // = 10.
    const int64_t xSheet = 1 + int64_t{cell % grid.perBand} * (int64_t{grid.dxCell} + 1) + x;
    const int64_t ySheet = 1 + int64_t{cell / grid.perBand} * (int64_t{grid.dyCell} + 1) + y;
    return &image->pixels[static_cast<size_t>(ySheet) * static_cast<size_t>(image->width) +
                          static_cast<size_t>(xSheet)];
}
