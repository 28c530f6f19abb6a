// Transparency laid over a background in linear light, and the sRGB curve
// that light is measured with (the dithering measures its error with it too).
#pragma once

#include <cstdint>

// An 8-bit sRGB value in linear light, 0 to 1, and back (rounded).
double LinearFromSrgb(uint8_t value);
double LinearFromSrgbValue(double value);  // value 0 to 255
uint8_t SrgbFromLinear(double linear);

// Lays a pixel of the given alpha (0 to full) over the background, in linear
// light.
void Composite(const uint32_t rgb[3], uint32_t alpha, uint32_t full, const uint8_t background[3],
               uint8_t out[3]);
