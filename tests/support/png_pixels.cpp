/*
 * Compares two PNG files by their decoded pixels. Decode brings each file to 8-bit RGBA and
 * reports a failure as text in its result; SamePngPixels then checks errors, sizes and pixels in
 * that order and stops at the first mismatch.
 */
#include "tests/support/png_pixels.h"

#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// When error is set, width and height stay 0 and rgba is not to be used.
struct Pixels {
    std::string error;  // empty when decoded
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> rgba;
};

// libpng's simplified reader turns every colour type, bit depth, palette and
// interlacing into 8-bit RGBA.
Pixels Decode(const std::string &path)
{
    Pixels pixels;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        pixels.error = path + ": " + image.message;
        return pixels;
    }
    // The format is set before PNG_IMAGE_SIZE, which works out the buffer size from it: four bytes
    // a pixel here.
    image.format = PNG_FORMAT_RGBA;
    pixels.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.rgba.data(), 0, nullptr)) {
        pixels.error = path + ": " + image.message;
        png_image_free(&image);
        return pixels;
    }
    pixels.width = image.width;
    pixels.height = image.height;
    return pixels;
}

// Red, green, blue and alpha as two digits each: 255, 128, 0, 255 gives "#FF8000FF".
std::string Hex(const uint8_t *rgba)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    for (int i = 0; i < 4; ++i) {
        text += digits[rgba[i] >> 4];
        text += digits[rgba[i] & 15];
    }
    return text;
}

}  // namespace

::testing::AssertionResult SamePngPixels(const std::string &committedPath, const std::string &drawnPath,
                                         const std::string &staleHint)
{
    const Pixels committed = Decode(committedPath), drawn = Decode(drawnPath);
    if (!committed.error.empty())
        return ::testing::AssertionFailure() << committed.error;
    if (!drawn.error.empty())
        return ::testing::AssertionFailure() << drawn.error;
    if (committed.width != drawn.width || committed.height != drawn.height)
        return ::testing::AssertionFailure()
               << committedPath << " is " << committed.width << " x " << committed.height
               << ", the build draws " << drawn.width << " x " << drawn.height << ": stale; " << staleHint;
    // The sizes are equal by now, so one index serves both buffers. In an image 10 wide, i = 92 is
    // pixel 23, reported as (3, 2).
    for (size_t i = 0; i < committed.rgba.size(); i += 4) {
        if (std::memcmp(&committed.rgba[i], &drawn.rgba[i], 4) != 0) {
            const size_t pixel = i / 4;
            return ::testing::AssertionFailure()
                   << committedPath << ": pixel (" << pixel % committed.width << ", "
                   << pixel / committed.width << ") is " << Hex(&committed.rgba[i]) << ", the build draws "
                   << Hex(&drawn.rgba[i]) << " (RGBA): stale; " << staleHint;
        }
    }
    return ::testing::AssertionSuccess();
}
