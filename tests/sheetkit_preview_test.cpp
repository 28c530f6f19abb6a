// sheetkit preview: converter output drawn back as the firmware reads it.
#include <png.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "sample_sheets.h"
#include "sheet_art.h"
#include "sheetkit_support.h"

namespace {

// Runs glyphrake on a drawn sheet so that a test starts from real converter output. The font
// member is a path, not the text: it goes to Sheetkit as an argument, and a test that edits the
// text loads it with ReadFile first. The tests keep the fixture alive while they use the path,
// since the file lies in scratch.
struct FontFixture {
    ScratchDir scratch;
    std::string font;  // glyphrake's output

    explicit FontFixture(const std::vector<std::string> &sheet, const std::string &mode = "proportional")
    {
        // glyphrake gets just this path and the mode, so the "Tiny" in names such as s_apxFontTiny
        // comes from the file name here. Renaming the file would break the text replacements and
        // messages that spell those names out.
        const std::string raw = scratch.Write("Tiny.raw", SheetFromArt(sheet));
        font = scratch.Write("Tiny.h", GlyphrakeOutput({raw, mode}));
    }
};

// The sheet's glyphs, each the rows of the space's band from its first
// column over its width: the space 5 wide, "!" trimmed to its ink column.
TEST(SheetkitPreview, FontTextShowsTheSheetsGlyphsAtTheirOwnWidths)
{
    FontFixture fixture(kTinyArt);
    ToolRun run = Sheetkit({"preview", fixture.font});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, Lines({
                           ".....##.#",
                           ".....##.#",
                           ".....#...",
                           ".....#...",
                           ".....#...",
                           ".........",
                           ".....#...",
                           ".........",
                           ".........",
                       }));
}

// In mono mode every glyph is 5 columns from its cell's first column, so
// "!" packs the frame line and the first column of '"' in, and '"' runs past
// the sheet's right edge into the next row's frame pixel.
TEST(SheetkitPreview, MonoFontShowsWhatGlyphrakePackedAcrossCellEdges)
{
    FontFixture fixture(kTinyArt, "mono");
    ToolRun run = Sheetkit({"preview", fixture.font});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Lines({
                           "......#..##.#..",
                           "......#..##.#..",
                           "......#........",
                           "......#........",
                           "......#........",
                           "...............",
                           "......#........",
                           "...............",
                           "...............",
                       }));
}

// The text is '"', "!", '"', so the row is 3 + 1 + 3 = 7 columns with no gap between glyphs. The
// top row "#.#", "#", "#.#" joins to "#.###.#", and scale 2 doubles each column and repeats each
// row, giving 14 columns by 18 rows.
TEST(SheetkitPreview, SampleTextAndScale)
{
    FontFixture fixture(kTinyArt);
    ToolRun run = Sheetkit({"preview", fixture.font, "--text", "\"!\"", "--scale", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, Lines({
                           "##..######..##",
                           "##..######..##",
                           "##..######..##",
                           "##..######..##",
                           "......##......",
                           "......##......",
                           "......##......",
                           "......##......",
                           "......##......",
                           "......##......",
                           "..............",
                           "..............",
                           "......##......",
                           "......##......",
                           "..............",
                           "..............",
                           "..............",
                           "..............",
                       }));
}

// Draws the same font at the same scale as a PNG and as text, then turns the PNG back into text to
// compare the two. The glyphs take 5 + 1 + 3 = 9 columns and 9 rows, so scale 3 gives 27 by 27
// pixels.
TEST(SheetkitPreview, FontPngIsBlackInkOnWhite)
{
    FontFixture fixture(kTinyArt);
    const std::string png = fixture.scratch.Path("tiny.png");
    ToolRun run = Sheetkit({"preview", fixture.font, png, "--scale", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Once a PNG is named, the drawing goes there and nothing is printed.
    EXPECT_EQ(run.out, "");
    ToolRun art = Sheetkit({"preview", fixture.font, "--scale", "3"});
    DecodedPng decoded = DecodeTestPng(png);
    EXPECT_EQ(decoded.colourType, PNG_COLOR_TYPE_RGB);
    ASSERT_EQ(decoded.width, 27u);
    ASSERT_EQ(decoded.height, 27u);
    std::string fromPng;
    for (uint32_t y = 0; y < decoded.height; ++y) {
        for (uint32_t x = 0; x < decoded.width; ++x) {
            const uint8_t *rgb = &decoded.samples[3 * (y * decoded.width + x)];
            // A pixel that is neither pure black nor pure white becomes '?', which the text
            // preview does not use, so a grey or tinted pixel fails the comparison below.
            fromPng += rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0 ? '#' : rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255 ? '.' : '?';
        }
        fromPng += '\n';
    }
    EXPECT_EQ(fromPng, art.out);
}

// glyphrake writes these two as '\'' and '\\'.
TEST(SheetkitPreview, FontsEndingInApostropheOrBackslashRead)
{
    // Builds a one-row band holding the space, a blank cell for each character between, and one
    // ink pixel for the last character. For '\'' (39) that is 6 blank cells and a band of 3 + 12 +
    // 2 = 17 pixels. Blank cells add no columns, so the preview is just the space's one column and
    // the ink.
    for (int chMost : {'\'', '\\'}) {
        SCOPED_TRACE(chMost);
        std::string band = "+:+";
        for (int ch = 33; ch < chMost; ++ch)
            band += ".+";
        band += "#+";
        FontFixture fixture({std::string(band.size(), '+'), band, std::string(band.size(), '+')});
        ToolRun run = Sheetkit({"preview", fixture.font});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, ".#\n");
    }
}

// Rounds an 8-bit value to the nearest of the given number of evenly spaced levels, from 0 to
// levels - 1. With 8 levels, 18 gives (126 + 127) / 255 = 0 and 19 gives (133 + 127) / 255 = 1;
// with 4 levels the first step lies between 42 and 43.
uint8_t Level(uint8_t value, int levels)
{
    return static_cast<uint8_t>((value * (levels - 1) + 127) / 255);
}

TEST(SheetkitPreview, PhotoComesBackWithinOneColourLevelOfTheInput)
{
    // Level edges and a spread of other values.
    std::vector<uint8_t> rgb = {0, 0, 0, 255, 255, 255, 18, 42, 19, 43, 236, 127, 237, 128, 212, 213, 127, 128};
    // A fixed seed gives the same pixels on each run, so a failure can be repeated. The unsigned
    // multiplication wraps by design, and the 18 listed values are topped up to 7 * 5 * 3 = 105
    // bytes.
    uint32_t seed = 12345;
    while (rgb.size() < 7 * 5 * 3) {
        seed = seed * 1103515245u + 12345u;
        rgb.push_back(static_cast<uint8_t>(seed >> 16));
    }
    ScratchDir scratch;
    const std::string photo = scratch.Write("photo.h", PixbakeOutput(7, 5, rgb));
    const std::string png = scratch.Path("photo.png");
    ToolRun run = Sheetkit({"preview", photo, png});
    ASSERT_EQ(run.status, 0) << run.err;
    DecodedPng decoded = DecodeTestPng(png);
    ASSERT_EQ(decoded.width, 7u);
    ASSERT_EQ(decoded.height, 5u);
    ASSERT_EQ(decoded.samples.size(), rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        SCOPED_TRACE(i);
        // Each third sample is blue, which has 4 levels against 8 for red and green. The integer
        // limits below are therefore 255 / 3 = 85 for blue and 255 / 7 = 36 for the others.
        const int levels = i % 3 == 2 ? 4 : 8;
        EXPECT_EQ(Level(decoded.samples[i], levels), Level(rgb[i], levels));
        EXPECT_LE(std::abs(decoded.samples[i] - rgb[i]), 255 / (levels - 1));
    }

    // Writes over the same PNG. The unscaled picture is already held in decoded, so each 3 by 3
    // block can be checked against its source pixel: x 7, y 4 maps to column 2, row 1, which
    // starts at sample 3 * (1 * 7 + 2) = 27.
    ASSERT_EQ(Sheetkit({"preview", photo, png, "--scale", "3"}).status, 0);
    DecodedPng scaled = DecodeTestPng(png);
    ASSERT_EQ(scaled.width, 21u);
    ASSERT_EQ(scaled.height, 15u);
    for (uint32_t y = 0; y < 15; ++y)
        for (uint32_t x = 0; x < 21; ++x)
            for (uint32_t c = 0; c < 3; ++c)
                ASSERT_EQ(scaled.samples[3 * (y * 21 + x) + c], decoded.samples[3 * ((y / 3) * 7 + x / 3) + c]);
}

// Changes the first match and leaves later ones alone. Text that is not found throws, so a change
// in a converter's output stops the test instead of letting a case run on unedited input.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::invalid_argument("no " + from);
    return text.replace(at, from.size(), to);
}

// One damaged input and the complaint it must cause. The options follow OUT.png on the command
// line, and their default lets most cases give just the first two members.
struct BadText {
    std::string contents;
    std::string message;  // after "sheetkit: PATH: "
    std::vector<std::string> options = {};
};

// Exit status 2 marks a file whose contents are refused, as against 1 for a usage error. The
// checks don't stop at a mismatch, so the remaining cases still run, and SCOPED_TRACE tells which
// one failed.
void ExpectPreviewRejects(const std::vector<BadText> &cases)
{
    for (const BadText &c : cases) {
        SCOPED_TRACE(c.message);
        ScratchDir scratch;
        const std::string in = scratch.Write("in.h", c.contents);
        std::vector<std::string> args = {"preview", in, scratch.Path("out.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: " + in + ": " + c.message + "\n");
        // Each case has its own directory, so finding in.h alone shows that a refused input leaves
        // no PNG or partial file behind.
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"in.h"});
    }
}

TEST(SheetkitPreview, FontTextThatDisagreesWithItselfIsNamed)
{
    // The intact font has column offsets 0, 5, 6 and 9. Its 9 columns of 9 rows make 81 bits,
    // which fill 11 bytes.
    FontFixture fixture(kTinyArt);
    const std::string font = ReadFile(fixture.font);
    // Each edit upsets one rule. A last offset of 90 asks for 90 * 9 = 810 bits, and ending at
    // 0x7F means 127 - 32 + 1 = 96 characters plus the closing entry, so 97. The case with 3
    // entries changes the declared size too, since otherwise the size mismatch would be what is
    // wrong. An empty sample text is accepted as text but leaves a drawing 0 columns wide.
    ExpectPreviewRejects({
        {Replaced(font, "s_apxFontTiny[11]", "s_apxFontTiny[12]"), "s_apxFontTiny is declared with 12 entries but holds 11"},
        {Replaced(font, "s_mpchxFontTiny[4]", "s_mpchxFontTiny[5]"), "s_mpchxFontTiny is declared with 5 entries but holds 4"},
        {Replaced(Replaced(font, "s_mpchxFontTiny[4]", "s_mpchxFontTiny[3]"), "    9\n", "\n"),
         "s_mpchxFontTiny holds 3 entries, but chMostFontTiny '\"' needs 4: one for each character from ' ' and a closing one"},
        {Replaced(font, "    6, /*", "    4, /*"), "s_mpchxFontTiny entry 2 is 4, less than the 5 before it"},
        {Replaced(font, "    9\n", "   90\n"), "the glyphs need 810 bits (90 columns of 9 rows), but s_apxFontTiny holds 11 bytes"},
        {Replaced(font, "0xD2", "0x1D2"), "s_apxFontTiny holds 0x1D2, which is not a byte"},
        {Replaced(font, "0xD2", "0x100000000"), "line 15: number 0x100000000 is too large"},
        {Replaced(font, "static const uint dyDescentFontTiny = 2;\n", ""), "no constant dyDescentFontTiny"},
        {Replaced(font, "chMostFontTiny = '\"';", "chMostFontTiny = 34;"), "line 9: chMostFontTiny is not set to a character constant"},
        {Replaced(font, "chMostFontTiny = '\"';", "chMostFontTiny = '\x7f';"),
         "s_mpchxFontTiny holds 4 entries, but chMostFontTiny 0x7F needs 97: one for each character from ' ' and a closing one"},
        {Replaced(font, "0xD2, ", "0xD2 "), "line 15: s_apxFontTiny lacks a comma after 0xD2"},
        {Replaced(font, "}; /* 11 bytes */", "} /* 11 bytes */"), "line 17: s_apxFontTiny is not closed with \"};\""},
        {font + "/* unended", "line 28: comment is not closed"},
        {"\x89PNG\r\n\x1a\n'\x01", "neither glyphrake's font text (no dyAscentFont constant) nor pixbake's byte list (it does not start with \"{\")"},
        {"int x;\n", "neither glyphrake's font text (no dyAscentFont constant) nor pixbake's byte list (it does not start with \"{\")"},
        {font, "the sample text has 'A', which the font does not hold: it has ' ' to '\"'", {"--text", "A"}},
        {font, "the sample text has byte 0xC3, which the font does not hold: it has ' ' to '\"'", {"--text", "\xC3\xA9"}},
        {font, "nothing to draw: the preview is 0 x 9 pixels", {"--text", ""}},
    });
}

TEST(SheetkitPreview, PhotoTextThatDisagreesWithItsHeaderIsNamed)
{
    const std::string photo = "{\n\t0x02, 0x02, // header \n\t0xE0, 0x1C,  // row 1\n\t0x03, 0xFF,  // row 2\n};\n";
    ExpectPreviewRejects({
        {Replaced(photo, "0x03, 0xFF, ", "0x03, "), "the byte list holds 5 bytes, but its 2 x 2 header needs 6"},
        {Replaced(photo, "0x02, 0x02", "0x00, 0x02"), "the header gives a photo of 0 x 2 pixels"},
        {Replaced(photo, "0xE0", "0x1E0"), "line 3: 0x1E0 is not a byte"},
        {Replaced(photo, "0xE0,", "0xE0"), "line 3: the byte list lacks a comma after 0xE0"},
        {Replaced(photo, "0xE0", "x"), "line 3: the byte list holds \"x\", not a number"},
        {Replaced(photo, "};\n", ""), "the byte list is not closed with \"};\""},
        {Replaced(photo, "};\n", "}\n"), "line 5: the byte list is not closed with \"};\""},
        {photo + "0x00\n", "line 6: text follows the byte list"},
        {"{\n};\n", "the byte list holds 0 bytes, too few for the width and height header"},
        {"{\n\t0x01\n};\n", "the byte list holds 1 byte, too few for the width and height header"},
    });
}

TEST(SheetkitPreview, CommandLineMistakesAreUsageErrors)
{
    FontFixture fixture(kTinyArt);
    // A well-formed 1 x 1 photo, so that the complaints below concern the arguments and not the
    // file's contents.
    const std::string photo = fixture.scratch.Write("photo.h", "{\n\t0x01, 0x01, // header \n\t0xE0,  // row 1\n};\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The scales 0 and 65 lie just outside the accepted range. The photo cases depend on what the
    // file holds, not on its name, as fonts and photos both end in .h.
    const std::vector<Case> cases = {
        {{}, "needs FILE and at most one OUT.png, got 0 arguments"},
        {{fixture.font, "a.png", "b.png"}, "needs FILE and at most one OUT.png, got 3 arguments"},
        {{fixture.font, "a.txt"}, "the preview file \"a.txt\" must end in .png"},
        {{fixture.font, "--scale", "0"}, "--scale takes a number from 1 to 64, not \"0\""},
        {{fixture.font, "--scale", "65"}, "--scale takes a number from 1 to 64, not \"65\""},
        {{photo}, "\"" + photo + "\" holds a photo, which needs an OUT.png to be drawn in"},
        {{photo, "a.png", "--text", "A"}, "--text is for a font, and \"" + photo + "\" holds a photo"},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"preview"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, "sheetkit preview: " + c.message + "\nTry \"sheetkit preview --help\".\n");
    }
}

}  // namespace
