// The pictures sheetkit draws (previews, charts) as RGB PNG files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"

// rgb holds three bytes a pixel, row by row.
bool EncodeRgbPng(const std::vector<uint8_t> &rgb, int32_t width, int32_t height, std::string *png,
                  Fault *fault);
