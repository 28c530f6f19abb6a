#pragma once

#include "common/fault.h"
#include "glyphrake/font_types.h"

// Checks every pixel code of a sheet's bytes and finds its width from the top
// frame line and its height from its size. On success fills sheet, which then
// points into pixels.
bool CheckSheet(const uint8_t *pixels, int32_t size, Sheet *sheet, Fault *fault);
