// sheetkit chart of a compact font's text: each glyph as the firmware finds
// it, its box, place and advance.
#pragma once

#include "sheetkit/formats/compact_font_reader.h"

// Lists every character of the font on standard output; returns the exit
// status.
int ListCompactFont(const CompactFontImage &font);
