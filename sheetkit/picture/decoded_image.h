// A picture as the photo formats decode it, and what the photo command asks
// of the decoding.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct DecodedImage {
    int32_t width = 0;  // as decoded; a JPEG may decode at a fraction of its size
    int32_t height = 0;
    int64_t fullWidth = 0;  // as the file gives it
    int64_t fullHeight = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel, row by row
};

struct PixelSize {
    int32_t width = 0;
    int32_t height = 0;
};

// The most pixels a picture may have, PNG or JPEG alike, counted at its full
// size as its header gives it: a header that claims more is refused before
// any row is read.
constexpr int64_t cpxPhotoMost = 64 * 1000 * 1000;

struct DecodeRequest {
    uint8_t background[3] = {0xFF, 0xFF, 0xFF};  // under transparent pixels
    int64_t cpxMost = cpxPhotoMost;
    // The size the picture will be scaled to, given its full size. A JPEG
    // decodes at the smallest fraction that keeps twice that size, so the
    // scaling still averages.
    std::function<PixelSize(int64_t width, int64_t height)> targetFor;
};
