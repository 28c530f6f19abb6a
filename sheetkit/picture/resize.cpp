/*
 * Scales a rectangle of an RGB picture with stb_image_resize, whose implementation is compiled
 * into this source.
 */
#include "sheetkit/picture/resize.h"

#define STB_IMAGE_RESIZE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

// The region must lie inside the picture, as nothing here clips it.
bool ScaleRegion(const std::vector<uint8_t> &rgb, int32_t width, int32_t xLeft, int32_t yTop, int32_t dx,
                 int32_t dy, int32_t targetWidth, int32_t targetHeight, std::vector<uint8_t> *out)
{
    out->assign(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight) * 3, 0);
    // The stride spans a whole picture row, not the region's dx, so each step down lands at the
    // same column.
    const int stride = width * 3;
    const unsigned char *first =
        rgb.data() +
        (static_cast<size_t>(yTop) * static_cast<size_t>(width) + static_cast<size_t>(xLeft)) * 3;
    // Clamping repeats the region's own border pixels, so the picture around it does not bleed in.
    return stbir_resize_uint8_srgb_edgemode(first, dx, dy, stride, out->data(), targetWidth, targetHeight, 0,
                                            3, STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP) != 0;
}
