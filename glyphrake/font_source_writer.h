#pragma once

#include "font_types.h"

// Writes the font source text for a walked sheet to standard output: header
// comments, constants, packed glyph bitmap, column table, FONT object.
void WriteFontSource(const FontMetrics &fm, const Sheet &sheet);

// The font name with every byte that cannot stand in an identifier as "_".
std::string IdentifierSuffix(const std::string &fontName);
