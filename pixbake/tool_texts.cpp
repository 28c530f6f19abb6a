#include "report.h"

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
