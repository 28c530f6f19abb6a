#pragma once

#include "glyphrake/font_types.h"

// Writes the font source text for a walked sheet to standard output; a
// fault is reported as glyphrake reports.
void WriteFontSource(const FontMetrics &fm, const Sheet &sheet);
