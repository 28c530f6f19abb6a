#pragma once

#include <cstdio>

#include "common/fault.h"
#include "common/lcd_colour.h"
#include "pixbake/photo_checks.h"
#include "common/output_sink.h"

// Writes the byte-array text to out: opening line, size header, one line per
// row and the closing line, reading and writing one pixel at a time, then
// closes the photo. Returns false, the lines so far written, when a pixel
// cannot be read whole.
bool WriteByteArrayTo(const OutputSink &out, const PhotoInput &input, Fault *fault);
