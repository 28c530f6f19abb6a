// sheetkit photo: PNG and JPEG pictures made here with libpng and libjpeg,
// run through the built tool, and its output through the real pixbake.
#include <libexif/exif-data.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>

#include <gtest/gtest.h>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/photo_fixtures.h"
#include "tests/support/required_tool.h"

namespace {

// The values the LCD shows for each level, as sheetkit preview draws them.
const std::vector<int> kRedGreenShown = {0, 36, 73, 109, 146, 182, 219, 255};
const std::vector<int> kBlueShown = {0, 85, 170, 255};

const std::vector<int> &ShownOf(int channel)
{
    return channel == 2 ? kBlueShown : kRedGreenShown;
}

// pixbake's level for an 8-bit value.
int PixbakeLevel(int value, int channel)
{
    const int top = static_cast<int>(ShownOf(channel).size()) - 1;
    return (value * top + 127) / 255;
}

std::vector<uint8_t> NearestShown(const std::vector<uint8_t> &rgb)
{
    std::vector<uint8_t> shown;
    for (size_t i = 0; i < rgb.size(); ++i)
        shown.push_back(static_cast<uint8_t>(ShownOf(i % 3)[PixbakeLevel(rgb[i], i % 3)]));
    return shown;
}

double Linear(double value)
{
    const double v = value / 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

struct PhotoResult {
    ToolRun run;
    std::vector<uint8_t> raw;  // empty when no file was written
    std::string outPath;
};

PhotoResult Photo(const ScratchDir &scratch, const std::string &name, const std::string &picture,
                  const std::vector<std::string> &options)
{
    PhotoResult result;
    const std::string in = scratch.Write(name, picture);
    result.outPath = scratch.Path("photo.raw");
    std::vector<std::string> args = {"photo", in, result.outPath};
    args.insert(args.end(), options.begin(), options.end());
    result.run = Sheetkit(args);
    FILE *file = fopen(result.outPath.c_str(), "rb");
    if (file) {
        int c;
        while ((c = fgetc(file)) != EOF)
            result.raw.push_back(static_cast<uint8_t>(c));
        fclose(file);
    }
    return result;
}

std::string WroteLine(const std::string &out, int width, int height)
{
    const std::string size = std::to_string(width) + " " + std::to_string(height);
    return "wrote " + out + ", " + std::to_string(width) + " x " + std::to_string(height) + ": pixbake " +
           size + " " + out + " > " + out.substr(0, out.size() - 4) + ".inc\n";
}

// The bytes of pixbake's list after the two header bytes.
std::vector<int> PixbakeBytes(int width, int height, const std::vector<uint8_t> &raw)
{
    const std::string text = PixbakeOutput(width, height, raw);
    std::vector<int> bytes;
    for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
        bytes.push_back(std::stoi(text.substr(at + 2, 2), nullptr, 16));
    if (bytes.size() >= 2)
        bytes.erase(bytes.begin(), bytes.begin() + 2);
    return bytes;
}

std::vector<uint8_t> Rgb8(std::initializer_list<uint32_t> colours)
{
    std::vector<uint8_t> rgb;
    for (uint32_t colour : colours)
        rgb.insert(rgb.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                               static_cast<uint8_t>(colour)});
    return rgb;
}

// Every colour type and depth, at its own size so nothing is scaled, with
// --dither none: each pixel must come out as pixbake's nearest colour of what
// the file holds.
TEST(SheetkitPhoto, EveryPngColourTypeAndDepthReadsAsItsColours)
{
    struct Case {
        const char *what;
        PhotoPng png;
        std::vector<uint8_t> expected;  // 8-bit RGB, before the reduction
    };
    const std::vector<uint8_t> colours = Rgb8({0xFF0000, 0x00FF00, 0x0000FF, 0x123456, 0xFFFFFF, 0x000000});
    auto rgb = [&](int depth, bool interlaced) {
        PhotoPng png{3, 2, PNG_COLOR_TYPE_RGB, depth, interlaced, {}, {}, {}, {}};
        for (uint8_t v : colours) {
            if (depth == 16)
                png.samples.push_back(v);  // v * 257: high byte and low byte alike
            png.samples.push_back(v);
        }
        return png;
    };
    auto rgba = [&](int depth) {
        PhotoPng png{3, 2, PNG_COLOR_TYPE_RGB_ALPHA, depth, false, {}, {}, {}, {}};
        for (size_t i = 0; i < colours.size(); ++i) {
            for (int k = 0; k < (depth == 16 ? 2 : 1); ++k)
                png.samples.push_back(colours[i]);
            if (i % 3 == 2)
                png.samples.insert(png.samples.end(), depth == 16 ? 2 : 1, 0xFF);
        }
        return png;
    };
    // Grey at 1, 2, 4, 8 and 16 bits: the samples 0 to the top over four pixels.
    auto grey = [](int depth, bool alpha) {
        PhotoPng png{4,  1, alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY, depth, false, {}, {},
                     {}, {}};
        const int top = (1 << std::min(depth, 8)) - 1;
        for (int i = 0; i < 4; ++i) {
            const int sample = top * i / 3;
            png.samples.push_back(static_cast<uint8_t>(sample));
            if (depth == 16)
                png.samples.push_back(static_cast<uint8_t>(sample));
            if (alpha)
                png.samples.insert(png.samples.end(), depth == 16 ? 2 : 1, 0xFF);
        }
        return png;
    };
    auto greyExpected = [](int depth) {
        std::vector<uint8_t> expected;
        const int top = (1 << std::min(depth, 8)) - 1;
        for (int i = 0; i < 4; ++i)
            expected.insert(expected.end(), 3, static_cast<uint8_t>(top * i / 3 * 255 / top));
        return expected;
    };
    auto indexed = [&](int depth) {
        PhotoPng png{3, 2, PNG_COLOR_TYPE_PALETTE, depth, false, {}, {}, {}, {}};
        png.palette = colours;  // six entries, one a pixel
        for (int i = 0; i < 6; ++i)
            png.samples.push_back(static_cast<uint8_t>(i));
        return png;
    };
    const std::vector<Case> cases = {
        {"RGB 8", rgb(8, false), colours},
        {"RGB 16", rgb(16, false), colours},
        {"RGB 8 interlaced", rgb(8, true), colours},
        {"RGB 16 interlaced", rgb(16, true), colours},
        {"RGBA 8", rgba(8), colours},
        {"RGBA 16", rgba(16), colours},
        {"indexed 4", indexed(4), colours},
        {"indexed 8", indexed(8), colours},
        {"grey 1", grey(1, false), greyExpected(1)},
        {"grey 2", grey(2, false), greyExpected(2)},
        {"grey 4", grey(4, false), greyExpected(4)},
        {"grey 8", grey(8, false), greyExpected(8)},
        {"grey 16", grey(16, false), greyExpected(8)},
        {"grey+alpha 8", grey(8, true), greyExpected(8)},
        {"grey+alpha 16", grey(16, true), greyExpected(8)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch;
        const std::string size = std::to_string(c.png.width) + "x" + std::to_string(c.png.height);
        PhotoResult result =
            Photo(scratch, "in.png", EncodePhotoPng(c.png), {"--size", size, "--dither", "none"});
        ASSERT_EQ(result.run.status, 0) << result.run.err;
        EXPECT_EQ(result.run.err,
                  WroteLine(result.outPath, static_cast<int>(c.png.width), static_cast<int>(c.png.height)));
        EXPECT_EQ(result.raw, NearestShown(c.expected));
    }
}

// Transparency of every kind laid over the background, in linear light: a
// clear pixel is the background exactly, an opaque one its own colour, and
// white at alpha 128 over black is 188 (linear 0.502), shown as red level 5.
TEST(SheetkitPhoto, TransparencyIsLaidOverTheBackground)
{
    struct Case {
        const char *what;
        PhotoPng png;
        std::vector<std::string> options;
        std::vector<uint8_t> expected;  // 8-bit RGB, before the reduction
    };
    PhotoPng rgba{3, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, {}, {}, {}, {}};
    rgba.samples = {0xFF, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0x80, 0x00, 0xFF, 0x00, 0xFF};
    PhotoPng rgbaBlack = rgba;  // black at alpha 128 over white is 187 (linear 0.498)
    rgbaBlack.samples[4] = rgbaBlack.samples[5] = rgbaBlack.samples[6] = 0x00;
    PhotoPng indexed{3,
                     1,
                     PNG_COLOR_TYPE_PALETTE,
                     8,
                     false,
                     {0, 1, 2},
                     {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0xFF, 0},
                     {0x00, 0x80, 0xFF},
                     {}};
    PhotoPng greyKey{2, 1, PNG_COLOR_TYPE_GRAY, 8, false, {0x40, 0x00}, {}, {}, {0x40}};
    PhotoPng rgbKey{2,  1,  PNG_COLOR_TYPE_RGB,      16, false, {0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0, 0},
                    {}, {}, {0x0000, 0xFFFF, 0x0000}};
    const std::vector<Case> cases = {
        {"RGBA over white", rgba, {}, Rgb8({0xFFFFFF, 0xFFFFFF, 0x00FF00})},
        {"RGBA black over white", rgbaBlack, {}, Rgb8({0xFFFFFF, 0xBBBBBB, 0x00FF00})},
        {"RGBA over black", rgba, {"--background", "#000000"}, Rgb8({0x000000, 0xBCBCBC, 0x00FF00})},
        {"palette alpha over blue",
         indexed,
         {"--background", "#0000ff"},
         Rgb8({0x0000FF, 0xBCBCFF, 0x00FF00})},
        {"grey colour key over red", greyKey, {"--background", "#FF0000"}, Rgb8({0xFF0000, 0x000000})},
        {"RGB 16 colour key", rgbKey, {"--background", "#0000FF"}, Rgb8({0x000000, 0x0000FF})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch;
        std::vector<std::string> options = {"--size", std::to_string(c.png.width) + "x1", "--dither", "none"};
        options.insert(options.end(), c.options.begin(), c.options.end());
        PhotoResult result = Photo(scratch, "in.png", EncodePhotoPng(c.png), options);
        ASSERT_EQ(result.run.status, 0) << result.run.err;
        EXPECT_EQ(result.raw, NearestShown(c.expected));
    }
}

// JPEG baseline and progressive, colour and grey: a flat colour that is one
// of the LCD's comes out exactly, in every dither method.
TEST(SheetkitPhoto, JpegBaselineProgressiveAndGreyRead)
{
    for (bool progressive : {false, true}) {
        for (int components : {3, 1}) {
            for (const char *method : {"none", "ordered", "floyd-steinberg"}) {
                SCOPED_TRACE(std::string(progressive ? "progressive" : "baseline") +
                             (components == 1 ? " grey " : " colour ") + method);
                const uint32_t colour = components == 1 ? 0x000000 : 0x24B6AA;
                PhotoJpeg jpeg{16, 16, components, progressive, 95, FlatRgb(16, 16, colour)};
                if (components == 1)
                    jpeg.samples.resize(16 * 16);
                ScratchDir scratch;
                PhotoResult result =
                    Photo(scratch, "in.jpg", EncodePhotoJpeg(jpeg), {"--size", "16x16", "--dither", method});
                ASSERT_EQ(result.run.status, 0) << result.run.err;
                EXPECT_EQ(result.raw, FlatRgb(16, 16, colour));
            }
        }
    }
}

// A large JPEG decodes at a fraction of its size and still averages: left
// half red, right half blue, scaled to 16 x 12.
TEST(SheetkitPhoto, LargeJpegScalesDownByHalves)
{
    PhotoJpeg jpeg{1600, 1200, 3, false, 90, {}};
    for (int y = 0; y < 1200; ++y)
        for (int x = 0; x < 1600; ++x)
            jpeg.samples.insert(jpeg.samples.end(), {static_cast<uint8_t>(x < 800 ? 255 : 0), 0,
                                                     static_cast<uint8_t>(x < 800 ? 0 : 255)});
    ScratchDir scratch;
    PhotoResult result = Photo(scratch, "big.jpg", EncodePhotoJpeg(jpeg), {"--fit", "16x16"});
    ASSERT_EQ(result.run.status, 0) << result.run.err;
    ASSERT_EQ(result.run.err, WroteLine(result.outPath, 16, 12));
    // The two columns at the edge take some of either side.
    ASSERT_EQ(result.raw.size(), 16u * 12 * 3);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 16; ++x) {
            SCOPED_TRACE("pixel " + std::to_string(x) + ", " + std::to_string(y));
            const uint8_t *pixel = &result.raw[(static_cast<size_t>(y) * 16 + x) * 3];
            const std::vector<uint8_t> got(pixel, pixel + 3);
            if (x < 7) {
                EXPECT_EQ(got, (std::vector<uint8_t>{255, 0, 0}));
            } else if (x > 8) {
                EXPECT_EQ(got, (std::vector<uint8_t>{0, 0, 255}));
            }
        }
    }
}

// 48 x 32 in six flat 16 x 16 blocks, each its own colour that the LCD shows
// exactly, so that every mirror and turn is another picture and a JPEG of it
// at quality 100 reads back as these colours with --dither none.
constexpr int dxBlocks = 48, dyBlocks = 32;
std::vector<uint8_t> UprightBlocks()
{
    const uint32_t colours[2][3] = {{0xFF0000, 0x00FF00, 0x0000FF}, {0xFFFF00, 0x24B6AA, 0x000000}};
    std::vector<uint8_t> rgb;
    for (int y = 0; y < dyBlocks; ++y)
        for (int x = 0; x < dxBlocks; ++x) {
            const std::vector<uint8_t> pixel = Rgb8({colours[y / 16][x / 16]});
            rgb.insert(rgb.end(), pixel.begin(), pixel.end());
        }
    return rgb;
}

// A phone stores the picture as its sensor saw it and an EXIF orientation
// that viewers apply. ImageMagick turns the upright picture into each of the
// eight stored forms and sets the tag without moving pixels; photo must give
// the upright picture, and --fit and --crop must size it as shown (--fit
// 24x24 gives 24 x 16, also where the file is 32 x 48). For the scaled cases
// the reference is ImageMagick's own -auto-orient of the same file.
TEST(SheetkitPhoto, JpegExifOrientationIsAppliedBeforeSizing)
{
    REQUIRE_TOOL(IMAGEMAGICK_CONVERT, "imagemagick");
    struct Case {
        int orientation;
        const char *name;                   // ImageMagick's -orient
        std::vector<std::string> toStored;  // the upright picture as the file stores it
    };
    const std::vector<Case> cases = {
        {1, "TopLeft", {}},
        {2, "TopRight", {"-flop"}},
        {3, "BottomRight", {"-rotate", "180"}},
        {4, "BottomLeft", {"-flip"}},
        {5, "LeftTop", {"-transpose"}},
        {6, "RightTop", {"-rotate", "270"}},
        {7, "RightBottom", {"-transverse"}},
        {8, "LeftBottom", {"-rotate", "90"}},
    };
    ScratchDir scratch;
    const std::string upright =
        scratch.Write("upright.jpg", EncodePhotoJpeg({dxBlocks, dyBlocks, 3, false, 100, UprightBlocks()},
                                                     ExifWithOrientation(1), true));
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.orientation) + " " + c.name);
        const std::string stored = scratch.Path("stored" + std::to_string(c.orientation) + ".jpg");
        std::vector<std::string> args = {upright};
        args.insert(args.end(), c.toStored.begin(), c.toStored.end());
        args.insert(args.end(), {"-orient", c.name, "-quality", "100", "-sampling-factor", "1x1", stored});
        ToolRun magick = RunTool(IMAGEMAGICK_CONVERT, args);
        ASSERT_EQ(magick.status, 0) << magick.err;
        magick = RunTool(IMAGEMAGICK_CONVERT, {stored, "-format", "%[orientation] %w %h", "info:"});
        ASSERT_EQ(magick.out, std::string(c.name) + (c.orientation >= 5 ? " 32 48" : " 48 32"));

        const std::string out = scratch.Path("photo.raw");
        ToolRun run = Sheetkit({"photo", stored, out, "--size", "48x32", "--dither", "none"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, WroteLine(out, dxBlocks, dyBlocks));
        const std::string raw = ReadFile(out);
        EXPECT_EQ(std::vector<uint8_t>(raw.begin(), raw.end()), UprightBlocks());

        const std::string shown = scratch.Path("shown.png");
        magick = RunTool(IMAGEMAGICK_CONVERT, {stored, "-auto-orient", "-strip", shown});
        ASSERT_EQ(magick.status, 0) << magick.err;
        for (const auto &[size, width, height] : std::vector<std::tuple<std::vector<std::string>, int, int>>{
                 {{"--fit", "24x24"}, 24, 16}, {{"--size", "10x20", "--crop"}, 10, 20}}) {
            SCOPED_TRACE(size[0] + " " + size[1]);
            const std::string fromShown = scratch.Path("shown.raw"), fromStored = scratch.Path("stored.raw");
            std::vector<std::string> args = {"photo", shown, fromShown};
            args.insert(args.end(), size.begin(), size.end());
            ASSERT_EQ(Sheetkit(args).status, 0);
            args[1] = stored;
            args[2] = fromStored;
            run = Sheetkit(args);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err, WroteLine(fromStored, width, height));
            EXPECT_EQ(ReadFile(fromStored), ReadFile(fromShown));
        }
    }
}

// No EXIF, EXIF without the tag, a tag outside 1 to 8 or EXIF that does not
// parse: the pixels are shown as stored, with nothing said.
TEST(SheetkitPhoto, JpegWithoutAUsableOrientationIsReadAsStored)
{
    auto withoutTag = [] {
        std::string exif = ExifWithOrientation(6, EXIF_BYTE_ORDER_INTEL);
        const std::string tag = {'\x12', '\x01'};     // 0x0112 in Intel order
        exif.replace(exif.find(tag), 2, "\x13\x01");  // now YCbCrPositioning's number
        return exif;
    };
    const std::vector<std::pair<const char *, std::string>> cases = {
        {"no APP1", ""},
        {"orientation 0", ExifWithOrientation(0)},
        {"orientation 9", ExifWithOrientation(9, EXIF_BYTE_ORDER_INTEL)},
        {"orientation 65535", ExifWithOrientation(65535)},
        {"no orientation tag", withoutTag()},
        {"EXIF header then noise", std::string("Exif\0\0", 6) + "MM\x00\x2a\xff\xff\xff\xf0 noise"},
        {"EXIF header alone", std::string("Exif\0\0", 6)},
        {"XMP", std::string("http://ns.adobe.com/xap/1.0/\0", 29) + "<x:xmpmeta/>"},
    };
    for (const auto &[what, app1] : cases) {
        SCOPED_TRACE(what);
        ScratchDir scratch;
        PhotoResult result =
            Photo(scratch, "in.jpg",
                  EncodePhotoJpeg({dxBlocks, dyBlocks, 3, false, 100, UprightBlocks()}, app1, true),
                  {"--size", "48x32", "--dither", "none"});
        ASSERT_EQ(result.run.status, 0) << result.run.err;
        EXPECT_EQ(result.run.err, WroteLine(result.outPath, dxBlocks, dyBlocks));
        EXPECT_EQ(result.raw, UprightBlocks());
    }
}

// --size gives exactly the size asked, 1 to 130 each way, whatever the
// picture's aspect, and pixbake takes the file at that size.
TEST(SheetkitPhoto, SizeIsExactlyTheSizeAsked)
{
    PhotoPng png{5,
                 3,
                 PNG_COLOR_TYPE_RGB,
                 8,
                 false,
                 Rgb8({0x102030, 0x405060, 0x708090, 0xA0B0C0, 0xD0E0F0, 0xFF0000, 0x00FF00, 0x0000FF,
                       0xFFFF00, 0x00FFFF, 0x000000, 0x808080, 0xFFFFFF, 0x404040, 0xC0C0C0}),
                 {},
                 {},
                 {}};
    const std::string picture = EncodePhotoPng(png);
    for (auto [width, height] :
         std::vector<std::pair<int, int>>{{1, 1}, {1, 130}, {130, 1}, {130, 130}, {7, 3}, {64, 17}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        ScratchDir scratch;
        PhotoResult result = Photo(scratch, "in.png", picture, {"--size", size});
        ASSERT_EQ(result.run.status, 0) << result.run.err;
        EXPECT_EQ(result.run.err, WroteLine(result.outPath, width, height));
        EXPECT_EQ(result.raw.size(), static_cast<size_t>(width * height * 3));
        EXPECT_EQ(PixbakeBytes(width, height, result.raw).size(), static_cast<size_t>(width * height));
    }
}

// --fit: the largest size within the box with the picture's aspect, each
// side rounded to the nearest pixel and at least 1.
TEST(SheetkitPhoto, FitKeepsTheAspectWithinTheBox)
{
    struct Case {
        uint32_t width, height;
        const char *box;
        int fitWidth, fitHeight;
    };
    const std::vector<Case> cases = {
        {640, 480, "128x96", 128, 96}, {480, 640, "128x96", 72, 96}, {300, 100, "128x96", 128, 43},
        {100, 300, "128x96", 32, 96},  {3, 2, "130x130", 130, 87},   {2, 3, "130x130", 87, 130},
        {1000, 1, "130x130", 130, 1},  {1, 1000, "130x130", 1, 130}, {7, 5, "10x10", 10, 7},
        {1, 1, "1x1", 1, 1},           {70, 46, "128x96", 128, 84},  {200, 200, "128x96", 96, 96},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " in " + c.box);
        PhotoPng png{c.width, c.height, PNG_COLOR_TYPE_GRAY,
                     8,       false,    std::vector<uint8_t>(size_t{c.width} * c.height, 0x80),
                     {},      {},       {}};
        ScratchDir scratch;
        PhotoResult result = Photo(scratch, "in.png", EncodePhotoPng(png), {"--fit", c.box});
        ASSERT_EQ(result.run.status, 0) << result.run.err;
        EXPECT_EQ(result.run.err, WroteLine(result.outPath, c.fitWidth, c.fitHeight));
        EXPECT_EQ(result.raw.size(), static_cast<size_t>(c.fitWidth * c.fitHeight * 3));
    }
}

// --crop keeps the centred part with the target's aspect: a green middle
// between red sides, wide and tall, odd and even; without --crop the red
// sides are squeezed in.
TEST(SheetkitPhoto, CropKeepsTheCentreAtTheTargetsAspect)
{
    struct Case {
        uint32_t width, height;  // the green part is the centred height x height or width x width
        const char *size;
    };
    const std::vector<Case> cases = {
        {30, 10, "5x5"}, {31, 11, "11x11"}, {10, 30, "4x4"}, {9, 27, "3x3"}, {40, 10, "2x1"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + c.size);
        PhotoPng png{c.width, c.height, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}, {}};
        // Green where the crop will be: the centred square, or for 2x1 the
        // centred 20 x 10.
        const uint32_t dxGreen = std::string(c.size) == "2x1" ? 20 : std::min(c.width, c.height);
        const uint32_t dyGreen = std::min(c.width, c.height);
        for (uint32_t y = 0; y < c.height; ++y)
            for (uint32_t x = 0; x < c.width; ++x) {
                const bool green = x >= (c.width - dxGreen) / 2 && x < (c.width + dxGreen) / 2 &&
                                   y >= (c.height - dyGreen) / 2 && y < (c.height + dyGreen) / 2;
                png.samples.insert(png.samples.end(), {static_cast<uint8_t>(green ? 0 : 255),
                                                       static_cast<uint8_t>(green ? 255 : 0), 0});
            }
        const std::string picture = EncodePhotoPng(png);
        ScratchDir scratch;
        PhotoResult cropped = Photo(scratch, "in.png", picture, {"--size", c.size, "--crop"});
        ASSERT_EQ(cropped.run.status, 0) << cropped.run.err;
        const size_t pixels = cropped.raw.size() / 3;
        EXPECT_EQ(cropped.raw, NearestShown(FlatRgb(static_cast<int>(pixels), 1, 0x00FF00)));
        PhotoResult squeezed = Photo(scratch, "in.png", picture, {"--size", c.size});
        ASSERT_EQ(squeezed.run.status, 0) << squeezed.run.err;
        EXPECT_NE(squeezed.raw[0], 0) << "the left edge should be red";
    }
}

// All 256 LCD colours, each as the value the LCD shows: every method keeps
// each exactly (a flat representable colour takes no noise), and pixbake
// gives back the bytes 0 to 255 in order.
TEST(SheetkitPhoto, TheLcdColoursPassUnchangedAndPixbakeMapsThemBack)
{
    PhotoPng png{16, 16, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}, {}};
    for (int byte = 0; byte < 256; ++byte)
        png.samples.insert(png.samples.end(), {static_cast<uint8_t>(kRedGreenShown[byte >> 5]),
                                               static_cast<uint8_t>(kRedGreenShown[(byte >> 2) & 7]),
                                               static_cast<uint8_t>(kBlueShown[byte & 3])});
    std::vector<int> bytes(256);
    for (int byte = 0; byte < 256; ++byte)
        bytes[byte] = byte;
    for (const char *method : {"none", "ordered", "floyd-steinberg"}) {
        for (const char *light : {"--linear", "--no-linear"}) {
            SCOPED_TRACE(std::string(method) + " " + light);
            ScratchDir scratch;
            PhotoResult result =
                Photo(scratch, "in.png", EncodePhotoPng(png), {"--size", "16x16", "--dither", method, light});
            ASSERT_EQ(result.run.status, 0) << result.run.err;
            EXPECT_EQ(result.raw, png.samples);
            EXPECT_EQ(PixbakeBytes(16, 16, result.raw), bytes);
        }
    }
}

// A picture of smooth colours scaled from a larger one: every triple written
// is one of the 256 LCD colours, and pixbake's byte for it is the one whose
// levels show those values.
TEST(SheetkitPhoto, EveryTripleWrittenIsAnLcdColourThatPixbakeKeeps)
{
    PhotoPng png{97, 61, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}, {}};
    for (uint32_t y = 0; y < png.height; ++y)
        for (uint32_t x = 0; x < png.width; ++x)
            png.samples.insert(png.samples.end(),
                               {static_cast<uint8_t>(x * 255 / 96), static_cast<uint8_t>(y * 4),
                                static_cast<uint8_t>((x * 7 + y * 13) % 256)});
    std::map<int, int> levelOf[3];
    for (int c = 0; c < 3; ++c)
        for (size_t l = 0; l < ShownOf(c).size(); ++l)
            levelOf[c][ShownOf(c)[l]] = static_cast<int>(l);
    for (const char *method : {"none", "ordered", "floyd-steinberg"}) {
        for (const char *light : {"--linear", "--no-linear"}) {
            SCOPED_TRACE(std::string(method) + " " + light);
            ScratchDir scratch;
            PhotoResult result =
                Photo(scratch, "in.png", EncodePhotoPng(png), {"--size", "50x31", "--dither", method, light});
            ASSERT_EQ(result.run.status, 0) << result.run.err;
            ASSERT_EQ(result.raw.size(), 50u * 31 * 3);
            std::vector<int> expected;
            for (size_t i = 0; i < result.raw.size(); i += 3) {
                int byte = 0;
                for (int c = 0; c < 3; ++c) {
                    ASSERT_EQ(levelOf[c].count(result.raw[i + c]), 1u) << "value " << int(result.raw[i + c]);
                    byte = byte << (c == 2 ? 2 : 3) | levelOf[c][result.raw[i + c]];
                }
                expected.push_back(byte);
            }
            EXPECT_EQ(PixbakeBytes(50, 31, result.raw), expected);
        }
    }
}

// The tutorial's three photo commands: sheetkit photo, pixbake, sheetkit
// preview. The preview draws exactly the values photo wrote.
TEST(SheetkitPhoto, PreviewOfPixbakesOutputShowsWhatPhotoWrote)
{
    PhotoJpeg jpeg{200, 150, 3, false, 90, {}};
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            jpeg.samples.insert(jpeg.samples.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y + 50),
                                                     static_cast<uint8_t>(255 - x)});
    ScratchDir scratch;
    PhotoResult result = Photo(scratch, "holiday.jpg", EncodePhotoJpeg(jpeg), {"--fit", "128x96"});
    ASSERT_EQ(result.run.status, 0) << result.run.err;
    ASSERT_EQ(result.run.err, WroteLine(result.outPath, 128, 96));
    const std::string inc = scratch.Write("photo.inc", PixbakeOutput(128, 96, result.raw));
    ToolRun preview = Sheetkit({"preview", inc, scratch.Path("preview.png"), "--scale", "1"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    const DecodedPng png = DecodeTestPng(scratch.Path("preview.png"));
    EXPECT_EQ(png.width, 128u);
    EXPECT_EQ(png.height, 96u);
    EXPECT_EQ(png.samples, result.raw);
}

// A horizontal ramp from black to white, 130 columns over 130 rows, in each
// channel: dithered, every column's mean is the ramp's within an eighth of
// the level step around it (in linear light for --linear, in sRGB values for
// --no-linear), while none shows the bands: whole runs of columns at one
// value, far from the ramp between the levels.
TEST(SheetkitPhoto, DitheredRampKeepsEachColumnsMeanWhereNoneBands)
{
    const int width = 130, height = 130;
    PhotoPng png{width, height, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}, {}};
    std::vector<int> ramp(width);
    for (int x = 0; x < width; ++x)
        ramp[x] = (x * 255 + (width - 1) / 2) / (width - 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            png.samples.insert(png.samples.end(), 3, static_cast<uint8_t>(ramp[x]));
    const std::string picture = EncodePhotoPng(png);
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    for (const char *method : {"floyd-steinberg"}) {
        for (bool linear : {true, false}) {
            SCOPED_TRACE(std::string(method) + (linear ? " linear" : " sRGB"));
            auto space = [linear](double value) {
                return linear ? Linear(value) : value / 255;
            };
            ScratchDir scratch;
            PhotoResult result =
                Photo(scratch, "ramp.png", picture,
                      {"--size", size, "--dither", method, linear ? "--linear" : "--no-linear"});
            ASSERT_EQ(result.run.status, 0) << result.run.err;
            for (int c = 0; c < 3; ++c) {
                const std::vector<int> &shown = ShownOf(c);
                for (int x = 0; x < width; ++x) {
                    double mean = 0;
                    for (int y = 0; y < height; ++y)
                        mean += space(result.raw[(static_cast<size_t>(y) * width + x) * 3 + c]);
                    mean /= height;
                    size_t above = 1;
                    while (above + 1 < shown.size() && shown[above] < ramp[x])
                        ++above;
                    const double step = space(shown[above]) - space(shown[above - 1]);
                    EXPECT_NEAR(mean, space(ramp[x]), step / 8) << "channel " << c << ", column " << x;
                }
            }
        }
    }
    ScratchDir scratch;
    PhotoResult none = Photo(scratch, "ramp.png", picture, {"--size", size, "--dither", "none"});
    ASSERT_EQ(none.run.status, 0) << none.run.err;
    // Every column one value, pixbake's nearest: blue's four levels make four
    // bands, whose columns lie up to half a step (42 values) off the ramp.
    std::set<int> blues;
    int farthest = 0;
    for (int x = 0; x < width; ++x) {
        const int expected = kBlueShown[PixbakeLevel(ramp[x], 2)];
        for (int y = 0; y < height; ++y)
            ASSERT_EQ(none.raw[(static_cast<size_t>(y) * width + x) * 3 + 2], expected);
        blues.insert(expected);
        farthest = std::max(farthest, std::abs(expected - ramp[x]));
    }
    EXPECT_EQ(blues.size(), 4u);
    EXPECT_GE(farthest, 40);
}

// Black, white and the other corner colours stay exact in Floyd-Steinberg
// even among colours between the levels, whose error goes around them.
TEST(SheetkitPhoto, CornerColoursStayExactAmongDitheredOnes)
{
    const std::vector<uint32_t> corners = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                           0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF};
    PhotoPng png{40, 40, PNG_COLOR_TYPE_RGB, 8, false, {}, {}, {}, {}};
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool corner = (x + y) % 3 == 0;
            const uint32_t colour =
                corner ? corners[(x / 3 + y) % 8] : 0x5A7F30 + static_cast<uint32_t>(x + y);
            png.samples.insert(png.samples.end(),
                               {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                                static_cast<uint8_t>(colour)});
        }
    for (const char *light : {"--linear", "--no-linear"}) {
        SCOPED_TRACE(light);
        ScratchDir scratch;
        PhotoResult result = Photo(scratch, "in.png", EncodePhotoPng(png), {"--size", "40x40", light});
        ASSERT_EQ(result.run.status, 0) << result.run.err;
        size_t differ = 0;
        for (size_t i = 0; i < png.samples.size(); i += 3) {
            if ((i / 3 % 40 + i / 3 / 40) % 3 == 0) {
                EXPECT_EQ(std::vector<uint8_t>(result.raw.begin() + i, result.raw.begin() + i + 3),
                          std::vector<uint8_t>(png.samples.begin() + i, png.samples.begin() + i + 3))
                    << "pixel " << i / 3;
            } else {
                differ += result.raw[i + 1] != result.raw[4];  // the others are dithered, not flat
            }
        }
        EXPECT_GT(differ, 0u);
    }
}

// Command-line mistakes: status 1, the reason and a pointer to the help,
// and no file written.
TEST(SheetkitPhoto, CommandLineMistakes)
{
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{},
         "needs --size WxH (exactly that size) or --fit WxH (the largest size within it that keeps the aspect)"},
        {{"--size", "10x10", "--fit", "10x10"}, "--size and --fit don't go together"},
        {{"--size", "10x10", "--linear", "--no-linear"}, "--linear and --no-linear don't go together"},
        {{"--size", "131x10"}, "--size takes WxH, two numbers from 1 to 130 such as 128x96, not \"131x10\""},
        {{"--fit", "0x10"}, "--fit takes WxH, two numbers from 1 to 130 such as 128x96, not \"0x10\""},
        {{"--size", "10"}, "--size takes WxH, two numbers from 1 to 130 such as 128x96, not \"10\""},
        {{"--fit", "10x10", "--crop"},
         "--crop goes with --size: --fit keeps the aspect and has nothing to crop"},
        {{"--size", "10x10", "--dither", "random"},
         "--dither takes floyd-steinberg, ordered or none, not \"random\""},
        {{"--size", "10x10", "--background", "white"},
         "--background takes a colour #RRGGBB such as #FFFFFF, not \"white\""},
        {{"--size", "10x10", "--background", "#12345G"},
         "--background takes a colour #RRGGBB such as #FFFFFF, not \"#12345G\""},
        {{"--size", "10x10", "--crop=yes"}, "option \"--crop\" takes no value"},
        {{"--size", "10x10", "--gamma", "2"}, "unknown option \"--gamma\""},
    };
    PhotoPng png{2, 2, PNG_COLOR_TYPE_GRAY, 8, false, {0, 1, 2, 3}, {}, {}, {}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        ScratchDir scratch;
        PhotoResult result = Photo(scratch, "in.png", EncodePhotoPng(png), c.options);
        EXPECT_EQ(result.run.status, 1);
        EXPECT_EQ(result.run.err, "sheetkit photo: " + c.message + "\nTry \"sheetkit photo --help\".\n");
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"in.png"});
    }
    ToolRun one = Sheetkit({"photo", "in.png", "--size", "1x1"});
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(one.err,
              "sheetkit photo: needs IN and OUT files, got 1 arguments\nTry \"sheetkit photo --help\".\n");
}

// A file that is no picture or a damaged one: status 2, the reason, and no
// file written (an older OUT stays as it was).
TEST(SheetkitPhoto, BadPicturesWriteNothing)
{
    PhotoJpeg jpeg{64, 64, 3, false, 90, FlatRgb(64, 64, 0x336699)};
    const std::string goodJpeg = EncodePhotoJpeg(jpeg);
    PhotoPng png{64, 64, PNG_COLOR_TYPE_RGB, 8, false, FlatRgb(64, 64, 0x336699), {}, {}, {}};
    const std::string goodPng = EncodePhotoPng(png);
    PhotoJpeg cmyk{8, 8, 4, false, 90, std::vector<uint8_t>(8 * 8 * 4, 0x40)};
    struct Case {
        std::string picture;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"P6\n1 1\n255\n\x01\x02\x03", "neither a PNG nor a JPEG file; photo reads PNG and JPEG images"},
        {goodJpeg.substr(0, goodJpeg.size() / 2), "not a valid JPEG file: Premature end of JPEG file"},
        {goodPng.substr(0, goodPng.size() - 30), "not a valid PNG file: file ends early"},
        {goodPng.substr(0, 20), "not a valid PNG file: file ends early"},
        {"\xFF\xD8\xFF", "not a valid JPEG file: Premature end of JPEG file"},
        {EncodePhotoJpeg(cmyk), "a CMYK JPEG, which photo does not read: save it as an RGB JPEG or a PNG"},
        // libpng's "Invalid IHDR data" comes with the reason it warned of.
        {PngClaiming(0, 5), "not a valid PNG file: Invalid IHDR data (Image width is zero in IHDR)"},
        {PngClaiming(4, 4, PNG_COLOR_TYPE_RGB, 3),
         "not a valid PNG file: Invalid IHDR data (Invalid bit depth in IHDR)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        ScratchDir scratch;
        scratch.Write("photo.raw", "old");
        PhotoResult result = Photo(scratch, "in.pic", c.picture, {"--size", "8x8"});
        EXPECT_EQ(result.run.status, 2);
        EXPECT_EQ(result.run.err, "sheetkit: " + scratch.Path("in.pic") + ": " + c.message + "\n");
        EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"in.pic", "photo.raw"}));
        EXPECT_EQ(ReadFile(scratch.Path("photo.raw")), "old");
    }
}

// A palette image whose pixels use an index past its palette is damaged: it
// is refused with the pixel and the index, as a sheet is, in every depth and
// interlacing, and never read as black.
TEST(SheetkitPhoto, APaletteIndexPastThePaletteIsRefusedWithItsPixel)
{
    const std::vector<uint8_t> palette = {0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF};  // red, blue
    struct Case {
        const char *what;
        int bitDepth;
        bool interlaced;
        uint8_t index;
    };
    const std::vector<Case> cases = {
        {"8 bits", 8, false, 200},
        {"4 bits", 4, false, 7},
        {"2 bits, interlaced", 2, true, 2},
        {"8 bits, interlaced", 8, true, 255},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PhotoPng png{
            5,  4, PNG_COLOR_TYPE_PALETTE, c.bitDepth, c.interlaced, std::vector<uint8_t>(20, 1), palette,
            {}, {}};
        png.samples[2 * 5 + 3] = c.index;  // pixel (3, 2)
        ScratchDir scratch;
        PhotoResult result =
            Photo(scratch, "in.png", EncodePhotoPng(png), {"--size", "5x4", "--dither", "none"});
        EXPECT_EQ(result.run.status, 2);
        EXPECT_EQ(result.run.err, "sheetkit: " + scratch.Path("in.png") +
                                      ": pixel (3, 2) has palette index " + std::to_string(c.index) +
                                      ", but the palette has 2 entries\n");
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"in.png"});
        // The same picture within its palette reads as its colours.
        png.samples[2 * 5 + 3] = 0;
        PhotoResult good =
            Photo(scratch, "in.png", EncodePhotoPng(png), {"--size", "5x4", "--dither", "none"});
        ASSERT_EQ(good.run.status, 0) << good.run.err;
        std::vector<uint8_t> expected =
            Rgb8({0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF,
                  0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0xFF0000,
                  0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF, 0x0000FF});
        EXPECT_EQ(good.raw, expected);
    }
}

// One limit on a picture's size, PNG or JPEG alike, on its full size as its
// header gives it: 64 million pixels, whatever fraction a JPEG decodes at.
// Below it, a PNG may be as long or as wide as a PNG can be.
TEST(SheetkitPhoto, OneSizeLimitForPngAndJpegAtTheirFullSize)
{
    const std::string over = "the image is 8001 x 8000 pixels, more than the 64 million that photo reads";
    struct Case {
        const char *what;
        std::string picture;
        std::string message;  // empty: another reason than the limit
    };
    const std::vector<Case> cases = {
        {"PNG of 8001 x 8000", PngClaiming(8001, 8000), over},
        {"JPEG of 8001 x 8000", JpegClaiming(8001, 8000), over},
        {"progressive JPEG of 8001 x 8000", JpegClaiming(8001, 8000, true), over},
        {"PNG of 8000 x 8000", PngClaiming(8000, 8000), ""},
        {"JPEG of 8000 x 8000", JpegClaiming(8000, 8000), ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir scratch;
        PhotoResult result = Photo(scratch, "in.pic", c.picture, {"--fit", "128x96"});
        EXPECT_EQ(result.run.status, 2);
        if (c.message.empty())
            EXPECT_EQ(result.run.err.find("million"), std::string::npos) << result.run.err;
        else
            EXPECT_EQ(result.run.err, "sheetkit: " + scratch.Path("in.pic") + ": " + c.message + "\n");
    }
    for (uint32_t width : {1u, 1000001u}) {
        const uint32_t height = width == 1 ? 1000001 : 1;
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        PhotoPng png{width, height, PNG_COLOR_TYPE_GRAY, 8, false, std::vector<uint8_t>(1000001, 0x00), {},
                     {},    {}};
        ScratchDir scratch;
        PhotoResult result = Photo(scratch, "long.png", EncodePhotoPng(png), {"--fit", "130x130"});
        ASSERT_EQ(result.run.status, 0) << result.run.err;
        EXPECT_EQ(result.raw, std::vector<uint8_t>(130 * 3, 0x00));
    }
}

// libjpeg skips bytes between a marker segment and the next marker with a
// warning, but takes bytes before the end marker as the last scan's data:
// the same two stray bytes read alike wherever they are, as the picture
// without them.
TEST(SheetkitPhoto, StrayBytesBeforeAMarkerReadAlikeWhereverTheyAre)
{
    PhotoJpeg jpeg{16, 16, 3, false, 95, FlatRgb(16, 16, 0x336699)};
    const std::string good = EncodePhotoJpeg(jpeg);
    const std::string::size_type sos = good.find("\xFF\xDA");
    ASSERT_NE(sos, std::string::npos);
    ScratchDir scratch;
    PhotoResult reference = Photo(scratch, "in.jpg", good, {"--size", "16x16"});
    ASSERT_EQ(reference.run.status, 0) << reference.run.err;
    struct Case {
        const char *what;
        std::string::size_type at;
    };
    for (const Case &c : {Case{"before SOS", sos}, Case{"before EOI", good.size() - 2}}) {
        SCOPED_TRACE(c.what);
        std::string stray = good;
        stray.insert(c.at, "\x12\x34");
        PhotoResult result = Photo(scratch, "in.jpg", stray, {"--size", "16x16"});
        EXPECT_EQ(result.run.status, 0) << result.run.err;
        EXPECT_EQ(result.raw, reference.raw);
    }
}

}  // namespace
