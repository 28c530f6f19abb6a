#include "common/report.h"

// Every text here is output that users match byte for byte ("Glyphrake" in
// the usage line, the error's blank line after it): leave them as they are.
// The converter runs table (tests/converter_runs.cpp) pins them.
const ToolTexts g_toolTexts = {
    "glyphrake",
    "Glyphrake, the font sheet converter, by the LCD firmware tools team",
    "Copyright (C) 2026 the LCD firmware tools team. Free for any firmware build.",
    __DATE__,
    __TIME__,
    "usage: Glyphrake raw_image_file [[mono|proportional] [[vleading] hleading]]\n",
    "   if mono/pro is not specified, proportional is assumed\n",
    "ERROR: %s\n\n",
};
