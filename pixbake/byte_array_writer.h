#pragma once

#include "lcd_colour.h"
#include "photo_checks.h"

// Writes the byte-array text: opening line, size header, one line per row and
// the closing line, reading and writing one pixel at a time, then closes the
// photo. A pixel that cannot be read whole is reported.
void WriteByteArray(const PhotoInput &input);
