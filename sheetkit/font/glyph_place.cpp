/*
 * Checks how far a glyph's ink and advance lie from the pen, and fits its ink into a given number
 * of columns.
 */
#include "sheetkit/font/glyph_place.h"

#include <algorithm>

bool WithinReach(const GlyphBitmap &bitmap)
{
    return bitmap.dxAdvance >= 0 && bitmap.dxAdvance <= dxyReachMost && bitmap.xLeft >= -dxyReachMost &&
           bitmap.xLeft + bitmap.dx <= dxyReachMost && bitmap.yTop <= dxyReachMost &&
           bitmap.dy - bitmap.yTop <= dxyReachMost;
}

CellPlace PlaceInColumns(const GlyphBitmap &bitmap, int32_t dx)
{
    CellPlace place;
    place.dx = std::max(dx, bitmap.dx);
    // With 8 columns, ink 6 wide and xLeft 3, the ink moves back to column 2; a negative xLeft
    // becomes 0.
    place.xInk = std::min(std::max(bitmap.xLeft, 0), place.dx - bitmap.dx);
    return place;
}
