#pragma once

#include "pixbake/photo_checks.h"

// Writes the byte-array text to standard output; a pixel that cannot be
// read whole is reported as pixbake reports.
void WriteByteArray(const PhotoInput &input);
