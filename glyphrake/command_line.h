#pragma once

#include <string>

#include "glyphrake/font_types.h"

// Checks the argument count, clears fm, reads the mode word and the two
// leading values into fm and derives the font name. Returns the sheet path.
const char *ReadFontCommandLine(int argc, char **argv, FontMetrics *fm);
