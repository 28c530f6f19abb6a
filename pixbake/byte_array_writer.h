#pragma once

#include <cstdio>

#include "fault.h"
#include "lcd_colour.h"
#include "photo_checks.h"

// Writes the byte-array text to out: opening line, size header, one line per
// row and the closing line, reading and writing one pixel at a time, then
// closes the photo. Returns false, the lines so far written, when a pixel
// cannot be read whole.
bool WriteByteArrayTo(FILE *out, const PhotoInput &input, Fault *fault);
