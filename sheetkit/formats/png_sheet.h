// A sheet as a PNG through libpng: written as an indexed image whose palette
// index is the pixel code, read from any PNG whose pixels are the palette's
// colours.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"
#include "sheetkit/formats/png_session.h"

// The fixed sheet palette, indexed by pixel code: blank white, ink black,
// frame grey, extent red.
extern const Rgb kSheetPalette[4];

bool EncodeSheetPng(const std::vector<uint8_t> &pixels, int32_t width, int32_t height, std::string *png,
                    Fault *fault);

// Takes an indexed PNG (index = pixel code) or a grey, RGB or RGBA PNG in
// which every pixel is opaque and one of the palette colours.
bool DecodeSheetPng(const std::string &png, std::vector<uint8_t> *pixels, int32_t *width, int32_t *height,
                    Fault *fault);
