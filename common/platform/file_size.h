#pragma once

#include <cstdint>
#include <cstdio>

// Seeks to the end of file and tells the position there, in 64 bits also
// where long has 32 (Windows), so that a file of 2 GiB or more is measured
// alike everywhere. -1 where the file has no position to tell, as a pipe.
int64_t SeekEndAndTell(FILE *file);
