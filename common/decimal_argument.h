#pragma once

#include <cstdint>

// Reads a number the way a plain decimal conversion does: leading white
// space, one optional sign, digits up to the first other character. No digits
// give 0; the digits wrap around modulo 2^32 with no overflow test.
int32_t ReadDecimalArgument(const char *text);
