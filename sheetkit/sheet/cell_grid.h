// The frame of a sheet of empty cells, as template draws it and import fills
// it: cells of dxCell x dyCell interior pixels, perBand of them to a band,
// frame lines shared between neighbours, and the last cell of every band
// (also of a short last band) with its right frame on the sheet's last
// column.
#pragma once

#include <cstdint>

#include "sheetkit/formats/sheet_file.h"

struct CellGrid {
    int32_t dxCell = 1;  // interior width of a cell
    int32_t dyCell = 1;  // interior height of a band
    int32_t cells = 96;
    int32_t perBand = 16;  // at most cells

    // The sheet's size, in 64 bits so that a caller can refuse a grid no
    // sheet can hold.
    int64_t Width() const { return int64_t{perBand} * (int64_t{dxCell} + 1) + 1; }
    int64_t Height() const { return int64_t{(cells + perBand - 1) / perBand} * (int64_t{dyCell} + 1) + 1; }
};

// Sizes the image to the grid, which must fit a sheet, and draws the frames;
// every interior pixel is blank.
void DrawCellGrid(const CellGrid &grid, SheetImage *image);

// Interior pixel (x, y) of cell number cell (0: the space).
uint8_t *CellPixel(const CellGrid &grid, SheetImage *image, int32_t cell, int32_t x, int32_t y);
