#pragma once

#include <cstdint>

#include "photo_checks.h"

// The 3-3-2 colour byte of one pixel: red level in bits 7 to 5, green in 4 to
// 2, blue in 1 and 0, each the nearest level to the byte's share of 255.
uint8_t ReduceColour(uint8_t red, uint8_t green, uint8_t blue);

// Writes the byte-array text: opening line, size header, one line per row and
// the closing line, reading and writing one pixel at a time, then closes the
// photo. A pixel that cannot be read whole is reported.
void WriteByteArray(const PhotoInput &input);
