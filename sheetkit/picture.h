// Ordinary pictures (PNG and JPEG) read for the photo command: decoded to
// 8-bit sRGB, three bytes a pixel, transparency laid over a background.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fault.h"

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

// The most pixels a picture is decoded to: a header that claims more is
// refused before any row is read.
constexpr int64_t cpxDecodedMost = 32 * 1000 * 1000;

struct DecodeRequest {
    uint8_t background[3] = {0xFF, 0xFF, 0xFF};  // under transparent pixels
    int64_t cpxMost = cpxDecodedMost;
    // The size the picture will be scaled to, given its full size. A JPEG
    // decodes at the smallest fraction that keeps twice that size, so the
    // scaling still averages.
    std::function<PixelSize(int64_t width, int64_t height)> targetFor;
};

bool IsPngData(const std::string &bytes);
bool IsJpegData(const std::string &bytes);

// Any PNG or JPEG; another format is a fault naming the ones read.
bool DecodePicture(const std::string &bytes, const DecodeRequest &request, DecodedImage *image, Fault *fault);

// One format each (png_io.cpp, jpeg_io.cpp).
bool DecodePicturePng(const std::string &png, const DecodeRequest &request, DecodedImage *image, Fault *fault);
bool DecodePictureJpeg(const std::string &jpeg, const DecodeRequest &request, DecodedImage *image, Fault *fault);

// An 8-bit sRGB value in linear light, 0 to 1, and back (rounded).
double LinearFromSrgb(uint8_t value);
double LinearFromSrgbValue(double value);  // value 0 to 255
uint8_t SrgbFromLinear(double linear);

// Lays a pixel of the given alpha (0 to full) over the background, in linear
// light.
void Composite(const uint32_t rgb[3], uint32_t alpha, uint32_t full, const uint8_t background[3], uint8_t out[3]);
