// Picture scaling through stb_image_resize, in linear light (its sRGB colour
// space), so that a large picture averages down instead of aliasing.
#pragma once

#include <cstdint>
#include <vector>

// Scales the part of rgb (width x height, three bytes a pixel) from (xLeft,
// yTop) of dx x dy pixels to targetWidth x targetHeight. False when the
// library runs out of memory.
bool ScaleRegion(const std::vector<uint8_t> &rgb, int32_t width, int32_t xLeft, int32_t yTop, int32_t dx,
                 int32_t dy, int32_t targetWidth, int32_t targetHeight, std::vector<uint8_t> *out);
