// pixbake's byte-array text, read back the way the firmware takes it: a
// brace-enclosed list whose first two bytes are the width and height, then
// one 3-3-2 colour byte per pixel, row by row.
#pragma once

#include <cstdint>
#include <vector>

#include "c_tokens.h"
#include "fault.h"

struct PhotoImage {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> colours;  // red in bits 7 to 5, green 4 to 2, blue 1 and 0
};

// True when the text starts with "{".
bool IsPhotoText(const std::vector<CToken> &tokens);

// For a text that IsPhotoText.
bool ParsePhotoText(const std::vector<CToken> &tokens, PhotoImage *photo, Fault *fault);

// The colour byte back in 24-bit colour: each level at its nearest 8-bit
// value, so reducing it again gives the same byte.
void ExpandColour(uint8_t colour, uint8_t rgb[3]);
