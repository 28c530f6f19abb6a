// The simulated screen written out: as a PNG of the colours shown, each
// pixel scale x scale times, and as the 3-3-2 bytes written, one a pixel,
// rows from the top. Each file is written whole or not at all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

bool WriteScreenPng(const std::string &path, const std::vector<uint8_t> &rgb, int dxy, int scale,
                    std::string *error);
bool WriteScreenBytes(const std::string &path, const std::vector<uint8_t> &bytes, std::string *error);
