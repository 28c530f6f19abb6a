/*
 * Runs the built tools for the tests and converts fixtures between text art, pixels and PNG files.
 * Sheet art goes through RgbSheetPng to a TestPng, which EncodeTestPng hands to the photo tests'
 * encoder; DecodeTestPng reads a file back with libpng. The helpers that return only a tool's
 * output check its status themselves, while Sheetkit and Glyphrake leave that to the caller.
 */
#include "tests/sheetkit/sheetkit_support.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "tests/support/photo_fixtures.h"

ToolRun Sheetkit(const std::vector<std::string> &args)
{
    return RunTool(SHEETKIT_PATH, args);
}

ToolRun Glyphrake(const std::vector<std::string> &args)
{
    return RunTool(GLYPHRAKE_PATH, args);
}

std::string GlyphrakeOutput(const std::vector<std::string> &args)
{
    ToolRun run = Glyphrake(args);
    // A failed expectation marks the test as failed but doesn't stop it, so the output is still
    // returned.
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
}

std::string Lines(const std::vector<std::string> &rows)
{
    std::string text;
    for (const std::string &row : rows)
        text += row + "\n";
    return text;
}

// One PNG encoder for every fixture: the photo tests' own.
std::string EncodeTestPng(const TestPng &image)
{
    PhotoPng png;
    png.width = image.width;
    png.height = image.height;
    png.colourType = image.colourType;
    png.bitDepth = image.bitDepth;
    png.interlaced = image.interlaced;
    png.samples = image.samples;
    if (image.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<std::vector<uint8_t>> palette = image.palette;
        if (palette.empty()) {
            // Eight entries, so that an index above 3 is still a valid PNG.
            palette = {{255, 255, 255}, {0, 0, 0},   {128, 128, 128}, {255, 0, 0},
                       {0, 0, 255},     {0, 255, 0}, {9, 9, 9},       {7, 7, 7}};
            // A PNG palette can't have more than 2^bitDepth entries: depth 1 keeps 2, depth 2
            // keeps 4, and depths 4 and 8 keep all 8.
            palette.resize(size_t{1} << std::min(image.bitDepth, 3));
        }
        // Flattens the entries to RGB triples, so each must hold at least three values.
        for (const std::vector<uint8_t> &rgb : palette)
            png.palette.insert(png.palette.end(), rgb.begin(), rgb.begin() + 3);
        png.paletteAlpha = image.alphas;
    }
    return EncodePhotoPng(png);
}

TestPng RgbSheetPng(const std::vector<std::string> &art)
{
    // Rows follow the order of codes below, so the two must change together: "+" is found at 2 and
    // gives grey.
    static const uint8_t colours[4][3] = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 0, 0}};
    const std::string codes = ".#+:";
    TestPng image;
    // The first row sets the width, so art needs at least one row and all rows the same length.
    image.width = static_cast<uint32_t>(art[0].size());
    image.height = static_cast<uint32_t>(art.size());
    image.colourType = PNG_COLOR_TYPE_RGB;
    for (const std::string &row : art) {
        for (char c : row) {
            const uint8_t *rgb = colours[codes.find(c)];
            image.samples.insert(image.samples.end(), rgb, rgb + 3);
        }
    }
    return image;
}

DecodedPng DecodeTestPng(const std::string &path)
{
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        throw std::runtime_error("can't open " + path);
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    // PACKING spreads pixels of under 8 bits to one byte each, without scaling the values.
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    DecodedPng decoded;
    decoded.width = png_get_image_width(png, info);
    decoded.height = png_get_image_height(png, info);
    decoded.colourType = png_get_color_type(png, info);
    decoded.bitDepth = png_get_bit_depth(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The rows and the palette belong to libpng's structures, so both are copied before those are
    // destroyed.
    png_bytepp rows = png_get_rows(png, info);
    for (uint32_t y = 0; y < decoded.height; ++y)
        decoded.samples.insert(decoded.samples.end(), rows[y], rows[y] + rowBytes);
    png_colorp palette = nullptr;
    int entries = 0;
    if (png_get_PLTE(png, info, &palette, &entries)) {
        for (int i = 0; i < entries; ++i)
            decoded.palette.push_back({palette[i].red, palette[i].green, palette[i].blue});
    }
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(file);
    return decoded;
}

std::string PixbakeOutput(int width, int height, const std::vector<uint8_t> &rgb)
{
    ScratchDir scratch;
    // Building the string from iterators keeps zero bytes, which are ordinary samples here.
    std::string photo = scratch.Write("photo.rgb", std::string(rgb.begin(), rgb.end()));
    ToolRun run = RunTool(PIXBAKE_PATH, {std::to_string(width), std::to_string(height), photo});
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
}
