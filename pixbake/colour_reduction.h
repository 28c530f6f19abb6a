// pixbake's colour reduction, a library of its own so that sheetkit's
// dithering reduces with exactly pixbake's levels.
#pragma once

#include <cstdint>

// The 3-3-2 colour byte of one pixel: red level in bits 7 to 5, green in 4 to
// 2, blue in 1 and 0, each the nearest level to the byte's share of 255.
uint8_t ReduceColour(uint8_t red, uint8_t green, uint8_t blue);
