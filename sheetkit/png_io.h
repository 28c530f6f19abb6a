// PNG files through libpng: sheets as indexed images whose palette index is
// the pixel code, and previews as plain RGB images.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fault.h"

struct Rgb {
    uint8_t r, g, b;
};

// The fixed sheet palette, indexed by pixel code: blank white, ink black,
// frame grey, extent red.
extern const Rgb kSheetPalette[4];

bool EncodeSheetPng(const std::vector<uint8_t> &pixels, int32_t width, int32_t height,
                    std::string *png, Fault *fault);

// rgb holds three bytes a pixel, row by row.
bool EncodeRgbPng(const std::vector<uint8_t> &rgb, int32_t width, int32_t height, std::string *png,
                  Fault *fault);

// Takes an indexed PNG (index = pixel code) or a grey, RGB or RGBA PNG in
// which every pixel is opaque and one of the palette colours.
bool DecodeSheetPng(const std::string &png, std::vector<uint8_t> *pixels, int32_t *width,
                    int32_t *height, Fault *fault);
