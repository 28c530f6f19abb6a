// pixbake's byte-array text, read back the way the firmware takes it: a
// brace-enclosed list whose first two bytes are the width and height, then
// one 3-3-2 colour byte per pixel, row by row.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/fault.h"

struct PhotoImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> colours;  // red in bits 7 to 5, green 4 to 2, blue 1 and 0
};

// True when the text's first token, after comments and a byte order mark,
// is "{".
bool IsByteArrayText(std::string_view text);

// For a text that IsByteArrayText. The list is read a token at a time: the photo
// takes a byte of memory per entry.
bool ParseByteArray(std::string_view text, PhotoImage *photo, Fault *fault);
