// Where an imported glyph sits in its cell, for the plain import and for a
// font set's further pages alike.
#pragma once

#include <cstdint>

#include "sheetkit/formats/font_file.h"

// How far a glyph's ink or advance, or the font's ascent and descent, may
// reach from the pen: beyond any font a display shows, and it keeps every
// sheet measure, and so its memory, small.
constexpr int32_t dxyReachMost = 256;

bool WithinReach(const GlyphBitmap &bitmap);

// A glyph's place in its cell: the columns glyphrake takes for it and the
// column of its first ink. Ink stays at its place from the pen unless it
// would leave the columns, which are dx or, when the ink is wider, the
// ink's.
struct CellPlace {
    int32_t dx = 0;
    int32_t xInk = 0;
};

CellPlace PlaceInColumns(const GlyphBitmap &bitmap, int32_t dx);
