// sheetkit chart of a font set's text: where each character is, page by
// page, as the firmware finds it; of a compact font's, each glyph's box.
#pragma once

#include <string>

// Lists every character of the set or compact font in IN.inc or IN.h on
// standard output; returns the exit status.
int ListFontset(const std::string &in);
