#pragma once

#include "common/fault.h"
#include "glyphrake/font_types.h"

// Visits the sheet's cells band by band, left to right, gives them the codes
// 32, 33, ... and fills the glyph table and metrics of fm, whose fMono is set.
// frames, when given, receives each visited cell's frame lines (96 entries).
bool WalkCells(const Sheet &sheet, FontMetrics *fm, Fault *fault, CellFrame *frames = nullptr);
