// Helpers for sheetkit's tests: runs of the built tools, sheets as text, and
// PNG files made and read with libpng independently of sheetkit's own code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

ToolRun Sheetkit(const std::vector<std::string> &args);
// glyphrake's output for a sheet file, checked to be a successful run.
std::string GlyphrakeOutput(const std::vector<std::string> &args);
ToolRun Glyphrake(const std::vector<std::string> &args);

// Rows joined with line ends, one after every row, as sheetkit writes text art.
std::string Lines(const std::vector<std::string> &rows);

// A PNG fixture. samples holds the rows one after another: one byte per
// palette index, or the channels at 8 bits or 16 bits (high byte first).
struct TestPng {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = 0;  // PNG_COLOR_TYPE_...
    int bitDepth = 8;
    bool interlaced = false;
    std::vector<uint8_t> samples;
    // Indexed only: the palette's RGB entries (none: the sheet palette and
    // four more colours) and their alpha values (none: no tRNS chunk).
    std::vector<std::vector<uint8_t>> palette;
    std::vector<uint8_t> alphas;
};

std::string EncodeTestPng(const TestPng &png);

// The sheet's pixels as an RGB PNG in the documented palette, 8 bits a channel.
TestPng RgbSheetPng(const std::vector<std::string> &art);

struct DecodedPng {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = 0;
    int bitDepth = 0;
    std::vector<uint8_t> samples;               // as stored; palette indexes one a byte
    std::vector<std::vector<uint8_t>> palette;  // RGB entries
};

DecodedPng DecodeTestPng(const std::string &path);

// pixbake's byte-array text for an RGB photo, from a run of pixbake.
std::string PixbakeOutput(int width, int height, const std::vector<uint8_t> &rgb);
