// The ways a photo is reduced to the LCD's 3-3-2 colours. Each channel level
// is written as the 8-bit value the LCD shows for it (ShownValue), which
// pixbake maps back to that level exactly.
#pragma once

#include <cstdint>
#include <vector>

enum class DitherMethod { floydSteinberg, ordered, none };

struct DitherOptions {
    DitherMethod method = DitherMethod::floydSteinberg;
    bool linear = true;  // measure and diffuse the error in linear light, not in sRGB values
};

// rgb holds three bytes a pixel, row by row; the result holds only shown
// values, in the same layout.
std::vector<uint8_t> DitherToLcd(const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                                 const DitherOptions &options);
