/*
 * Runs the command-line tools for the tests and converts between pixel fixtures and PNG data.
 * GlyphrakeOutput and PixbakeOutput return converter text, which the tests store in a file and
 * hand to Sheetkit. RgbSheetPng turns drawn rows into the TestPng that EncodeTestPng serialises in
 * memory, while DecodeTestPng reads a PNG file back into samples. In both directions a palette
 * image uses one byte per pixel, whatever its depth in the file.
 */
#include "sheetkit_support.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

ToolRun Sheetkit(const std::vector<std::string> &args)
{
    return RunTool(SHEETKIT_PATH, args);
}

ToolRun Glyphrake(const std::vector<std::string> &args)
{
    return RunTool(GLYPHRAKE_PATH, args);
}

// A failed run is recorded against the test, but the output is still returned and the test goes
// on. gtest's fatal ASSERT checks can't be used in a function that returns a value.
std::string GlyphrakeOutput(const std::vector<std::string> &args)
{
    ToolRun run = Glyphrake(args);
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
}

// The last row gets a newline too, and an empty list gives an empty string.
std::string Lines(const std::vector<std::string> &rows)
{
    std::string text;
    for (const std::string &row : rows)
        text += row + "\n";
    return text;
}

namespace {

// libpng passes on encoded bytes in pieces. The io pointer is the std::string given to
// png_set_write_fn, so the cast must match that call.
void Append(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

// With a null flush callback libpng would use its stdio one, which takes the io pointer for a FILE
// *.
void NoFlush(png_structp) {}

}  // namespace

// Without a jump buffer libpng aborts on an error, which fails the test.
std::string EncodeTestPng(const TestPng &image)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, Append, NoFlush);
    png_set_check_for_invalid_index(png, 0);  // a fixture may use an index past its palette
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    size_t channels = 1;
    if (image.colourType == PNG_COLOR_TYPE_PALETTE) {
        // Eight entries, so that an index above 3 is still a valid PNG.
        std::vector<png_color> palette = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 0, 0},
                                          {0, 0, 255},     {0, 255, 0}, {9, 9, 9},     {7, 7, 7}};
        // A palette may not have more entries than the depth can index, so depth 1 gets 2 entries,
        // depth 2 gets 4, and depths 4 and 8 get all 8.
        palette.resize(size_t{1} << std::min(image.bitDepth, 3));
        if (!image.palette.empty()) {
            palette.clear();
            for (const std::vector<uint8_t> &rgb : image.palette)
                palette.push_back({rgb[0], rgb[1], rgb[2]});
        }
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (!image.alphas.empty())
            png_set_tRNS(png, info, image.alphas.data(), static_cast<int>(image.alphas.size()), nullptr);
    } else {
        channels = png_get_channels(png, info);
    }
    png_write_info(png, info);
    // Lets rows be passed with one index per byte; libpng packs them to the file's depth.
    if (image.colourType == PNG_COLOR_TYPE_PALETTE && image.bitDepth < 8)
        png_set_packing(png);
    // Other colour types take whole bytes per channel: 10 RGB pixels at 16 bits make 10 * 3 * 2 =
    // 60 bytes.
    const size_t rowBytes = image.colourType == PNG_COLOR_TYPE_PALETTE
                                ? image.width
                                : image.width * channels * static_cast<size_t>(image.bitDepth / 8);
    // libpng gets bare row pointers and can't tell where the samples end, so the size is checked
    // before a row is written.
    if (image.samples.size() != rowBytes * image.height)
        throw std::invalid_argument("PNG fixture samples do not fill the image");
    // Adam7 takes 7 passes and a plain image 1. Each pass must be given all the full rows, from
    // which libpng picks the pixels it needs.
    int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t y = 0; y < image.height; ++y)
            png_write_row(png, image.samples.data() + y * rowBytes);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// The art needs at least one row, equal row lengths and no characters beyond the four in codes,
// because a character's position there picks its colour: '+' is at 2, which is mid grey.
TestPng RgbSheetPng(const std::vector<std::string> &art)
{
    static const uint8_t colours[4][3] = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 0, 0}};
    const std::string codes = ".#+:";
    TestPng image;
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
    // Packing here spreads pixels of less than 8 bits to one byte each. Palette images keep their
    // indices, and their colours are returned separately.
    png_read_png(png, info, PNG_TRANSFORM_PACKING, nullptr);
    DecodedPng decoded;
    decoded.width = png_get_image_width(png, info);
    decoded.height = png_get_image_height(png, info);
    decoded.colourType = png_get_color_type(png, info);
    decoded.bitDepth = png_get_bit_depth(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    // The rows and the palette belong to libpng's structs, so they are copied before
    // png_destroy_read_struct frees them.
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

// The samples are written as raw bytes, three per pixel, with the size given on the command line.
// The scratch directory is local because the result is returned as text and the input is needed
// just for the run.
std::string PixbakeOutput(int width, int height, const std::vector<uint8_t> &rgb)
{
    ScratchDir scratch;
    std::string photo = scratch.Write("photo.rgb", std::string(rgb.begin(), rgb.end()));
    ToolRun run = RunTool(PIXBAKE_PATH, {std::to_string(width), std::to_string(height), photo});
    EXPECT_EQ(run.status, 0) << run.out;
    return run.out;
}
