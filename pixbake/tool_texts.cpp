#include "common/report.h"

// Every text here is output that users match byte for byte (the error's
// single line end, where glyphrake's has two): leave them as they are. The
// converter runs table (tests/converter_runs.cpp) pins them.
const ToolTexts g_toolTexts = {
    "pixbake",
    "pixbake, the photo converter, by the LCD firmware tools team",
    "Copyright (C) 2026 the LCD firmware tools team. Free for any firmware build.",
    __DATE__,
    __TIME__,
    "usage: pixbake width height file\n",
    nullptr,
    "ERROR: %s\n",
};
