#pragma once

#include <string>

#include "common/fault.h"
#include "glyphrake/font_types.h"
#include "common/output_sink.h"

// Writes the font source text for a walked sheet to out: header comments,
// constants, packed glyph bitmap, column table, FONT object. Returns false,
// the text written up to the bitmap's end, when the bitmap's length is not
// the one announced.
bool WriteFontSourceTo(const OutputSink &out, const FontMetrics &fm, const Sheet &sheet, Fault *fault);

// The font name with every byte that cannot stand in an identifier as "_".
std::string IdentifierSuffix(const std::string &fontName);
