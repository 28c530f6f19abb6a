// The samples in examples/: what the build makes of them, and the promises
// the two fonts keep (codes 32 to 126, digits of one width, descenders, no
// ink lost to the digit width or the band height, nothing for sheetkit lint
// to warn about).
#include <gtest/gtest.h>

#include <png.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/glyph_oracle.h"
#include "tests/support/png_pixels.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/support/sheet_art.h"

namespace {

// SAMPLES_SOURCE has to be a string literal macro, because it is joined to "/" by literal
// concatenation before name is appended.
std::vector<std::string> SampleArt(const std::string &name)
{
    return ReadArtFile(SAMPLES_SOURCE "/" + name + ".txt");
}

// Ink is a '#' cell; every other character counts as background. The same count serves for a whole
// art file and for the rows of one glyph, so the two can be compared.
long CountInk(const std::vector<std::string> &rows)
{
    long n = 0;
    for (const std::string &row : rows)
        n += std::count(row.begin(), row.end(), '#');
    return n;
}

TEST(Samples, BuildTurnsTheTextArtIntoTheseSheets)
{
    // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing the binary sheet; the
    // message names the sample instead.
    for (const char *name : {"Sans11", "Fixed5x7"})
        EXPECT_TRUE(ReadFile(SAMPLES_BUILT "/" + std::string(name) + ".raw") == SheetFromArt(SampleArt(name)))
            << name << ".raw differs from " << name << ".txt";
}

// The committed pictures' check: the same pixels written another way (RGB
// instead of indexed or RGBA, another compression) are up to date, one pixel
// changed is stale and named.
TEST(Samples, CommittedPicturesAreComparedByPixelsNotBytes)
{
    ScratchDir dir;
    // Writes a 3 by 2 picture through libpng's simplified API and returns its path. The struct
    // must be zeroed and given its version before the call. A row stride of 0 means tightly packed
    // rows, so pixels must hold 18 bytes for RGB or 24 for RGBA.
    auto write = [&dir](const std::string &name, png_uint_32 format, const std::vector<uint8_t> &pixels) {
        png_image image;
        std::memset(&image, 0, sizeof image);
        image.version = PNG_IMAGE_VERSION;
        image.width = 3;
        image.height = 2;
        image.format = format;
        EXPECT_TRUE(png_image_write_to_file(&image, dir.Path(name).c_str(), 0, pixels.data(), 0, nullptr))
            << image.message;
        return dir.Path(name);
    };
    // Six pixels, row by row: red, green, blue, then near black, mid grey, white.
    const std::vector<uint8_t> rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 128, 128, 128, 255, 255, 255};
    std::vector<uint8_t> rgba;
    // Alpha 255 is opaque, so these pixels look the same as the RGB ones.
    for (size_t i = 0; i < rgb.size(); i += 3)
        rgba.insert(rgba.end(), {rgb[i], rgb[i + 1], rgb[i + 2], 255});
    const std::string asRgb = write("rgb.png", PNG_FORMAT_RGB, rgb);
    const std::string asRgba = write("rgba.png", PNG_FORMAT_RGBA, rgba);
    // If the two files had equal bytes, the pixel comparison below would prove nothing about
    // differing encodings.
    ASSERT_NE(ReadFile(asRgb), ReadFile(asRgba));
    EXPECT_TRUE(SamePngPixels(asRgb, asRgba, "redraw it"));

    std::vector<uint8_t> changed = rgb;
    // Byte 4 * 3 + 1 = 13 is the green of pixel 4, which lies at (1, 1) in rows of three. Going
    // from 128 to 127 turns #808080 into #807F80, the smallest change a channel can have.
    changed[4 * 3 + 1] = 127;
    const std::string asChanged = write("changed.png", PNG_FORMAT_RGB, changed);
    const testing::AssertionResult stale = SamePngPixels(asRgb, asChanged, "redraw it");
    EXPECT_FALSE(stale);
    EXPECT_NE(std::string(stale.message()).find("pixel (1, 1) is #808080FF, the build draws #807F80FF"),
              std::string::npos)
        << stale.message();
    // Forty bytes hold the PNG signature and header but no complete image, so an unreadable
    // picture must count as a failed comparison.
    EXPECT_FALSE(SamePngPixels(asRgb, dir.Write("broken.png", ReadFile(asRgb).substr(0, 40)), "redraw it"));
}

TEST(Samples, CommittedPhotoPngIsWhatTheGeneratorDraws)
{
    // 128 * 96 * 3 = 36864 bytes, three for each pixel with no header or padding.
    EXPECT_EQ(ReadFile(SAMPLES_BUILT "/photo.raw").size(), 128u * 96 * 3);
    EXPECT_TRUE(SamePngPixels(SAMPLES_SOURCE "/photo.png", SAMPLES_BUILT "/photo.png",
                              "copy the build's examples/photo.png over it"));
}

TEST(Samples, CommittedChartIsWhatSheetkitDrawsOfSans11)
{
    EXPECT_TRUE(SamePngPixels(SAMPLES_SOURCE "/Sans11-chart.png", SAMPLES_BUILT "/Sans11-chart.png",
                              "copy the build's examples/Sans11-chart.png over it"));
}

TEST(Samples, CommittedPhotoDitherPngIsWhatTheBuildDraws)
{
    EXPECT_TRUE(SamePngPixels(SAMPLES_SOURCE "/photo-dither.png", SAMPLES_BUILT "/photo-dither.png",
                              "copy the build's examples/photo-dither.png over it"));
}

// The picture README.md opens with, drawn again by the script that made it.
TEST(Samples, CommittedPanelPictureIsWhatTheToolsDrawNow)
{
    REQUIRE_TOOL(IMAGEMAGICK_CONVERT, "imagemagick");
    ScratchDir dir;
    // The script draws into the scratch directory, so the committed picture is left alone while it
    // is being compared.
    ToolRun run = RunTool("/bin/bash", {SAMPLES_SOURCE "/lcd_picture", SHEETKIT_PATH, PIXBAKE_PATH,
                                        SAMPLES_BUILT, dir.Path("lcd-panel.png")});
    // Stop here if the script failed, since there may be no picture to compare; its output
    // explains why.
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(
        SamePngPixels(SAMPLES_SOURCE "/lcd-panel.png", dir.Path("lcd-panel.png"),
                      "run examples/lcd_picture build/sheetkit/sheetkit build/pixbake/pixbake build/examples "
                      "examples/lcd-panel.png"));
}

TEST(Samples, FontsCoverPrintableAsciiAndKeepEveryInkPixel)
{
    // Fixed5x7 is listed twice because the same art is read both as mono and as proportional, and
    // the line height, ascent and digit width must agree in both.
    struct Sample {
        const char *name;
        bool fMono;
        int dyFont, dyAscent, dxDigit;
    } const samples[] = {
        {"Sans11", false, 11, 9, 5},
        {"Fixed5x7", true, 8, 7, 5},
        {"Fixed5x7", false, 8, 7, 5},
    };
    for (const Sample &s : samples) {
        SCOPED_TRACE(std::string(s.name) + (s.fMono ? " mono" : " proportional"));
        const std::vector<std::string> art = SampleArt(s.name);
        const ExpectedFont font = ReadFontArt(art, s.fMono);
        EXPECT_EQ(font.dyFont, s.dyFont);
        EXPECT_EQ(font.dyAscent, s.dyAscent);
        EXPECT_EQ(font.dxDigit, s.dxDigit);
        // Fatal, unlike the checks above, so the glyph checks below don't run on a font that ends
        // at the wrong character.
        ASSERT_EQ(font.chMost, '~');

        long inkInFont = 0;
        for (const ExpectedGlyph &glyph : font.glyphs) {
            // Space is the one glyph allowed to be blank.
            if (glyph.ch != ' ') {
                EXPECT_GT(CountInk(glyph.rows), 0) << "no ink for '" << static_cast<char>(glyph.ch) << "'";
            }
            inkInFont += CountInk(glyph.rows);
        }
        // A pixel clipped while the art is split into glyphs would be missing from the left side
        // but still counted on the right.
        EXPECT_EQ(inkInFont, CountInk(art)) << "ink cut off by the digit width or the band height";

        for (char ch : std::string("gjpqy")) {
            const std::vector<std::string> &rows = font.Glyph(ch).rows;
            // Rows from dyAscent down lie below the baseline: rows 9 and 10 for Sans11 (height 11,
            // ascent 9), row 7 alone for Fixed5x7 (height 8, ascent 7). Each of these letters must
            // have ink there.
            const std::vector<std::string> descent(rows.begin() + font.dyAscent, rows.end());
            EXPECT_GT(CountInk(descent), 0) << "no descender for '" << ch << "'";
        }
    }
}

TEST(Samples, SheetkitLintFindsNothingToWarnAbout)
{
    const std::pair<const char *, const char *> runs[] = {
        {"Sans11", "proportional"}, {"Fixed5x7", "mono"}, {"Fixed5x7", "proportional"}};
    for (const auto &[name, mode] : runs) {
        // Lints the built .raw sheet, not the text art, so the build has to run first.
        ToolRun lint = RunTool(SHEETKIT_PATH, {"lint", SAMPLES_BUILT "/" + std::string(name) + ".raw", mode});
        EXPECT_EQ(lint.status, 0) << name << " " << mode << ":\n" << lint.out << lint.err;
    }
}

}  // namespace
