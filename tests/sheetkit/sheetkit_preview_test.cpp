// sheetkit preview: converter output drawn back as the firmware reads it.
#include <png.h>

#include <cstdlib>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

namespace {

// Runs sheetkit's preview command on the text that glyphrake and pixbake produce, and compares
// what it draws with the art or pixels that went in. A font travels from sheet art through a raw
// file and glyphrake to Tiny.h; a photo goes from RGB samples through pixbake. The good output is
// then edited one piece at a time to see which message each fault gets. Exit status 0 means a
// drawing was made, 2 that the file or the sample text could not be drawn, and 1 that the command
// line was wrong. Each test builds its own scratch files, so no state passes between tests.
struct FontFixture {
    ScratchDir scratch;
    std::string font;  // glyphrake's output

    explicit FontFixture(const std::vector<std::string> &sheet, const std::string &mode = "proportional")
    {
        // Several tests look for names ending in Tiny, such as s_apxFontTiny, in the text made
        // from this file, so those searches have to follow if the names in the text change.
        const std::string raw = scratch.Write("Tiny.raw", SheetFromArt(sheet));
        font = scratch.Write("Tiny.h", GlyphrakeOutput({raw, mode}));
    }
};

// The sheet's glyphs, each the rows of the space's band from its first
// column over its width: the space 5 wide, "!" trimmed to its ink column.
TEST(SheetkitPreview, FontTextShowsTheSheetsGlyphsAtTheirOwnWidths)
{
    FontFixture fixture(kTinyArt);
    // Without --text the preview draws the font's characters in order, here ' ', '!' and '"'.
    // Their widths of 5, 1 and 3 add up to 9 columns, and the band is 9 rows high.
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
    // Three glyphs of 5 columns each give 15 columns, against 9 for the same sheet in proportional
    // mode.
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

TEST(SheetkitPreview, SampleTextAndScale)
{
    FontFixture fixture(kTinyArt);
    // The sample repeats a character and leaves the font's order, so glyphs must be looked up by
    // character. Widths 3 + 1 + 3 give 7 columns, and scale 2 turns the 7 x 9 drawing into 14 x
    // 18.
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

// Space, "!", three empty cells ('"', '#', '$') and "%".
const std::vector<std::string> kSparseArt = {
    "+++++++++++++++++++++++++", "+...+.#.+...+...+...+###+", "+..:+.#.+...+...+...+#.#+",
    "+...+...+...+...+...+###+", "+++++++++++++++++++++++++",
};

// An empty cell's glyph is 0 columns wide, so the firmware skips it: the
// preview draws the rest and names what it skipped.
TEST(SheetkitPreview, SampleCharactersThatDrawNothingAreNamed)
{
    FontFixture fixture(kSparseArt);
    const std::string prefix = "sheetkit: " + fixture.font + ": the sample text's ";
    struct Case {
        std::string sample;
        std::string err;
    };
    // Characters are named in the order they first appear in the sample, each of them once:
    // "$!#%$" gives '$' and '#', though '$' comes twice and sorts after '#'. The wording also
    // changes between one name and several, and between two names and three.
    const std::vector<Case> cases = {
        {"!%", ""},
        {"!\"%", prefix + "'\"' draws nothing: its glyph is 0 columns wide (an empty cell)\n"},
        {"!\"\"%\"", prefix + "'\"' draws nothing: its glyph is 0 columns wide (an empty cell)\n"},
        {"$!#%$", prefix + "'$' and '#' draw nothing: their glyphs are 0 columns wide (empty cells)\n"},
        {"!\"#$%",
         prefix + "'\"', '#' and '$' draw nothing: their glyphs are 0 columns wide (empty cells)\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sample);
        ToolRun run = Sheetkit({"preview", fixture.font, "--text", c.sample});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, c.err);
        // Every sample holds one '!' and one '%' in that order, so all cases share this art: 1
        // column for '!' and 3 for '%'.
        EXPECT_EQ(run.out, Lines({"####", "##.#", ".###"}));
    }

    // With nothing left to draw the note is still printed, but an error follows it and the status
    // becomes 2 instead of 0. The 3 in "0 x 3" is the font's height at the text art's scale of 1.
    ToolRun run = Sheetkit({"preview", fixture.font, "--text", "#"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, prefix +
                           "'#' draws nothing: its glyph is 0 columns wide (an empty cell)\n"
                           "sheetkit: " +
                           fixture.font + ": nothing to draw: the preview is 0 x 3 pixels\n");
    EXPECT_EQ(run.out, "");
}

// --gap puts blank columns between neighbouring characters, as a firmware
// that spaces its glyphs draws them; a character that draws nothing still
// takes its gap.
TEST(SheetkitPreview, GapSpacesTheGlyphs)
{
    FontFixture fixture(kSparseArt);
    struct Case {
        std::vector<std::string> options;
        std::vector<std::string> art;
    };
    // The gap counts only between neighbours, never at the ends: "!%!" with gap 2 is 1 + 2 + 3 + 2
    // + 1 = 9 columns, and a lone '!' stays 1 column wide even with gap 255. For "!\"!" the empty
    // '"' adds no column but has a gap on both sides, so the width is 1 + 1 + 0 + 1 + 1 = 4. Scale
    // is applied after the gaps: (1 + 1 + 1) x 2 = 6.
    const std::vector<Case> cases = {
        {{"--text", "!%!", "--gap", "0"}, {"#####", "##.##", ".###."}},
        {{"--text", "!%!", "--gap", "2"}, {"#..###..#", "#..#.#..#", "...###..."}},
        {{"--text", "!\"!", "--gap", "1"}, {"#..#", "#..#", "...."}},
        {{"--text", "!", "--gap", "255"}, {"#", "#", "."}},
        {{"--text", "!!", "--gap", "1", "--scale", "2"},
         {"##..##", "##..##", "##..##", "##..##", "......", "......"}},
    };
    for (const Case &c : cases) {
        // Reads the sample and the gap by position, so each case has to begin with --text, its
        // value, --gap and its value, in that order.
        SCOPED_TRACE(c.options[1] + " " + c.options[3]);
        std::vector<std::string> args = {"preview", fixture.font};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, Lines(c.art));
    }
}

TEST(SheetkitPreview, FontPngIsBlackInkOnWhite)
{
    FontFixture fixture(kTinyArt);
    const std::string png = fixture.scratch.Path("tiny.png");
    ToolRun run = Sheetkit({"preview", fixture.font, png, "--scale", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // With an OUT.png the drawing goes to the file alone and standard output stays empty.
    EXPECT_EQ(run.out, "");
    // The same font as text art at the same scale is the reference, so the PNG is checked against
    // the other output form and not against a second copy of the art.
    ToolRun art = Sheetkit({"preview", fixture.font, "--scale", "3"});
    DecodedPng decoded = DecodeTestPng(png);
    EXPECT_EQ(decoded.colourType, PNG_COLOR_TYPE_RGB);
    ASSERT_EQ(decoded.width, 27u);
    ASSERT_EQ(decoded.height, 27u);
    std::string fromPng;
    for (uint32_t y = 0; y < decoded.height; ++y) {
        for (uint32_t x = 0; x < decoded.width; ++x) {
            // Samples lie row by row, three to a pixel, so pixel (x, y) starts at 3 * (y * width +
            // x).
            const uint8_t *rgb = &decoded.samples[3 * (y * decoded.width + x)];
            // Any colour other than pure black or white becomes '?', which the text art never has,
            // so a grey or tinted pixel fails the comparison below.
            fromPng += rgb[0] == 0 && rgb[1] == 0 && rgb[2] == 0         ? '#'
                       : rgb[0] == 255 && rgb[1] == 255 && rgb[2] == 255 ? '.'
                                                                         : '?';
        }
        fromPng += '\n';
    }
    EXPECT_EQ(fromPng, art.out);
}

// A PNG is drawn 3 times over unless --scale says otherwise, so that it
// shows on a screen; text art keeps a character a pixel.
TEST(SheetkitPreview, PngsAreThreeTimesTheirSizeByDefault)
{
    FontFixture fixture(kTinyArt);
    const std::string png = fixture.scratch.Path("tiny.png");
    ASSERT_EQ(Sheetkit({"preview", fixture.font, png}).status, 0);
    // The runs below write to the same png path, so each result has to be decoded before the next
    // run replaces it.
    const DecodedPng byDefault = DecodeTestPng(png);
    ASSERT_EQ(Sheetkit({"preview", fixture.font, png, "--scale", "3"}).status, 0);
    const DecodedPng scaled = DecodeTestPng(png);
    EXPECT_EQ(byDefault.width, 27u);
    EXPECT_EQ(byDefault.height, 27u);
    EXPECT_EQ(byDefault.samples, scaled.samples);
    ASSERT_EQ(Sheetkit({"preview", fixture.font, png, "--scale", "1"}).status, 0);
    EXPECT_EQ(DecodeTestPng(png).width, 9u);
    EXPECT_EQ(Sheetkit({"preview", fixture.font}).out,
              Sheetkit({"preview", fixture.font, "--scale", "1"}).out);

    // A photo gets the same default as a font: 2 x 1 pixels become 6 x 3.
    const std::string photo = fixture.scratch.Write("photo.h", PixbakeOutput(2, 1, {0, 0, 0, 255, 255, 255}));
    ASSERT_EQ(Sheetkit({"preview", photo, png}).status, 0);
    const DecodedPng photoPng = DecodeTestPng(png);
    EXPECT_EQ(photoPng.width, 6u);
    EXPECT_EQ(photoPng.height, 3u);
}

// glyphrake writes these two as '\'' and '\\'.
TEST(SheetkitPreview, FontsEndingInApostropheOrBackslashRead)
{
    for (int chMost : {'\'', '\\'}) {
        SCOPED_TRACE(chMost);
        // Builds a one-row sheet whose last cell is chMost. The space's cell comes first, then an
        // empty cell for each character from 33 up to the one before chMost, then a cell with one
        // ink pixel. For '\'' (39) that is six empty cells, 33 to 38.
        std::string band = "+:+";
        for (int ch = 33; ch < chMost; ++ch)
            band += ".+";
        band += "#+";
        FontFixture fixture({std::string(band.size(), '+'), band, std::string(band.size(), '+')});
        ToolRun run = Sheetkit({"preview", fixture.font});
        EXPECT_EQ(run.status, 0) << run.err;
        // The space gives one blank column, the empty cells give none and the last character gives
        // its ink, so the drawing is ".#" however many cells lie between.
        EXPECT_EQ(run.out, ".#\n");
    }
}

// Maps 0..255 to the nearest of the given number of evenly spaced levels, numbered from 0; adding
// 127 before dividing by 255 rounds to nearest. With 8 levels, 18 gives (126 + 127) / 255 = 0 and
// 19 gives (133 + 127) / 255 = 1. With 4 levels the first edge lies between 42 and 43. The product
// is computed as int, so it does not overflow a byte.
uint8_t Level(uint8_t value, int levels)
{
    return static_cast<uint8_t>((value * (levels - 1) + 127) / 255);
}

TEST(SheetkitPreview, PhotoComesBackWithinOneColourLevelOfTheInput)
{
    // Level edges and a spread of other values.
    std::vector<uint8_t> rgb = {0,  0,   0,   255, 255, 255, 18,  42,  19,
                                43, 236, 127, 237, 128, 212, 213, 127, 128};
    // A fixed seed gives the same pixels on every run. The unsigned multiplication wraps by
    // definition, and the sample is taken from bits 16 to 23 because the low bits of such a
    // generator repeat after short periods.
    uint32_t seed = 12345;
    while (rgb.size() < 7 * 5 * 3) {
        seed = seed * 1103515245u + 12345u;
        rgb.push_back(static_cast<uint8_t>(seed >> 16));
    }
    ScratchDir scratch;
    const std::string photo = scratch.Write("photo.h", PixbakeOutput(7, 5, rgb));
    const std::string png = scratch.Path("photo.png");
    // Scale 1 is needed for a sample-by-sample comparison, since a PNG is otherwise drawn at three
    // times its size.
    ToolRun run = Sheetkit({"preview", photo, png, "--scale", "1"});
    ASSERT_EQ(run.status, 0) << run.err;
    DecodedPng decoded = DecodeTestPng(png);
    ASSERT_EQ(decoded.width, 7u);
    ASSERT_EQ(decoded.height, 5u);
    ASSERT_EQ(decoded.samples.size(), rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i) {
        SCOPED_TRACE(i);
        // Every third sample is blue, which keeps 4 levels, while red and green keep 8: 3 + 3 + 2
        // bits fill the one byte that a pixel takes.
        const int levels = i % 3 == 2 ? 4 : 8;
        EXPECT_EQ(Level(decoded.samples[i], levels), Level(rgb[i], levels));
        // Equal levels alone would accept any value inside the level's range. This also bounds the
        // distance to one step, 255 / 7 = 36 for red and green and 255 / 3 = 85 for blue.
        EXPECT_LE(std::abs(decoded.samples[i] - rgb[i]), 255 / (levels - 1));
    }

    ASSERT_EQ(Sheetkit({"preview", photo, png, "--scale", "3"}).status, 0);
    DecodedPng scaled = DecodeTestPng(png);
    ASSERT_EQ(scaled.width, 21u);
    ASSERT_EQ(scaled.height, 15u);
    // Each source pixel must fill a 3 x 3 block: columns 3 to 5 of the scaled picture all come
    // from column 1, because x / 3 drops the remainder.
    for (uint32_t y = 0; y < 15; ++y)
        for (uint32_t x = 0; x < 21; ++x)
            for (uint32_t c = 0; c < 3; ++c)
                ASSERT_EQ(scaled.samples[3 * (y * 21 + x) + c],
                          decoded.samples[3 * ((y / 3) * 7 + x / 3) + c]);
}

// Changes only the first occurrence. It throws when the text to replace is missing, so that an
// edit which no longer matches the tools' output fails the test instead of passing the unedited
// text on.
std::string Replaced(std::string text, const std::string &from, const std::string &to)
{
    size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::invalid_argument("no " + from);
    return text.replace(at, from.size(), to);
}

struct BadText {
    std::string contents;
    std::string message;  // after "sheetkit: PATH: "
    // Extra arguments, placed after the output name; most cases need none.
    std::vector<std::string> options = {};
};

// Runs each text through preview and expects status 2 and exactly one message that names the input
// file. Each case gets a fresh scratch directory, so a file left by one case cannot affect the
// next.
void ExpectPreviewRejects(const std::vector<BadText> &cases)
{
    for (const BadText &c : cases) {
        SCOPED_TRACE(c.message);
        ScratchDir scratch;
        const std::string in = scratch.Write("in.h", c.contents);
        // An OUT.png is always given because a photo without one is a usage error with status 1,
        // which would hide the message under test.
        std::vector<std::string> args = {"preview", in, scratch.Path("out.png")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: " + in + ": " + c.message + "\n");
        // The input must be the only file left: a rejected text leaves no PNG behind, not even a
        // partial one.
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"in.h"});
    }
}

TEST(SheetkitPreview, FontTextThatDisagreesWithItselfIsNamed)
{
    FontFixture fixture(kTinyArt);
    const std::string font = ReadFile(fixture.font);
    // Each case breaks one agreement within the text. The width table holds 0, 5, 6 and 9, so 4 in
    // place of the 6 runs backwards, and 90 in place of the 9 asks for 90 x 9 = 810 bits where 11
    // bytes hold 88. A last character of 0x7F means 127 - 32 + 1 = 96 characters and a closing
    // entry, 97 in all. Where an entry is removed, the declared size drops with it, so that the
    // size check does not answer first. The empty sample reports 27 rows because the PNG scale of
    // 3 applies to the 9.
    ExpectPreviewRejects({
        {Replaced(font, "s_apxFontTiny[11]", "s_apxFontTiny[12]"),
         "s_apxFontTiny is declared with 12 entries but holds 11"},
        {Replaced(font, "s_mpchxFontTiny[4]", "s_mpchxFontTiny[5]"),
         "s_mpchxFontTiny is declared with 5 entries but holds 4"},
        {Replaced(Replaced(font, "s_mpchxFontTiny[4]", "s_mpchxFontTiny[3]"), "    9\n", "\n"),
         "s_mpchxFontTiny holds 3 entries, but chMostFontTiny '\"' needs 4: one for each character from ' ' and a closing one"},
        {Replaced(font, "    6, /*", "    4, /*"), "s_mpchxFontTiny entry 2 is 4, less than the 5 before it"},
        {Replaced(font, "    9\n", "   90\n"),
         "the glyphs need 810 bits (90 columns of 9 rows), but s_apxFontTiny holds 11 bytes"},
        {Replaced(font, "0xD2", "0x1D2"), "s_apxFontTiny holds 0x1D2, which is not a byte"},
        {Replaced(font, "0xD2", "0x100000000"), "line 15: number 0x100000000 is too large"},
        {Replaced(font, "static const uint dyDescentFontTiny = 2;\n", ""), "no constant dyDescentFontTiny"},
        {Replaced(font, "chMostFontTiny = '\"';", "chMostFontTiny = 34;"),
         "line 9: chMostFontTiny is not set to a character constant"},
        {Replaced(font, "chMostFontTiny = '\"';", "chMostFontTiny = '\x7f';"),
         "s_mpchxFontTiny holds 4 entries, but chMostFontTiny 0x7F needs 97: one for each character from ' ' and a closing one"},
        {Replaced(font, "0xD2, ", "0xD2 "), "line 15: s_apxFontTiny lacks a comma after 0xD2"},
        {Replaced(font, "}; /* 11 bytes */", "} /* 11 bytes */"),
         "line 17: s_apxFontTiny is not closed with \"};\""},
        {font + "/* unended", "line 28: comment is not closed"},
        {"\x89PNG\r\n\x1a\n'\x01",
         "neither glyphrake's font text (no dyAscentFont constant) nor pixbake's byte list (its first token is not \"{\")"},
        {"int x;\n",
         "neither glyphrake's font text (no dyAscentFont constant) nor pixbake's byte list (its first token is not \"{\")"},
        {font, "the sample text has 'A', which the font does not hold: it has ' ' to '\"'", {"--text", "A"}},
        {font,
         "the sample text has U+00E9 '\xC3\xA9', which the font does not hold: it has ' ' to '\"'",
         {"--text", "!\xC3\xA9"}},
        {font,
         "the sample text has byte 0xC3, not UTF-8, which the font does not hold: it has ' ' to '\"'",
         {"--text", "\xC3("}},
        {font, "nothing to draw: the preview is 0 x 27 pixels", {"--text", ""}},
    });
}

TEST(SheetkitPreview, PhotoTextThatDisagreesWithItsHeaderIsNamed)
{
    // A well-formed photo: width and height first, then one byte per pixel, so 2 x 2 needs 2 + 4 =
    // 6 bytes.
    const std::string photo =
        "{\n\t0x02, 0x02, // header \n\t0xE0, 0x1C,  // row 1\n\t0x03, 0xFF,  // row 2\n};\n";
    ExpectPreviewRejects({
        {Replaced(photo, "0x03, 0xFF, ", "0x03, "),
         "the byte list holds 5 bytes, but its 2 x 2 header needs 6"},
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

// preview's drawing of a text: the text art, or with png the PNG's bytes.
ToolRun PreviewOf(const std::string &contents, bool png = false, const std::vector<std::string> &options = {})
{
    ScratchDir scratch;
    const std::string in = scratch.Write("in.h", contents);
    std::vector<std::string> args = {"preview", in};
    if (png)
        args.push_back(scratch.Path("out.png"));
    args.insert(args.end(), options.begin(), options.end());
    ToolRun run = Sheetkit(args);
    // The PNG's bytes take the place of the empty standard output, so callers compare run.out in
    // both modes. They are read here, while scratch is still in scope; after a failed run there is
    // no picture to read and run.out stays as the tool left it.
    if (png && run.status == 0)
        run.out = ReadFile(scratch.Path("out.png"));
    return run;
}

// One replacement for Replaced, so "from" has to occur in the text being edited.
struct Edit {
    std::string from;
    std::string to;
};

// Every number as the compiler reads it: a leading 0 is octal, 0x hex, 0b
// binary, ' separates digits, and u, l and ll suffixes change nothing.
TEST(SheetkitPreview, IntegerLiteralsAreReadAsTheCompilerReadsThem)
{
    FontFixture fixture(kTinyArt);
    const std::string font = ReadFile(fixture.font);
    const ToolRun original = PreviewOf(font);
    ASSERT_EQ(original.status, 0) << original.err;
    // Each edit writes a number of the font text in another way without changing its value, so the
    // drawing must stay the same. The size 11 is 013, 0xB and 0b1011; 0xD2 is 210, 0322 (192 + 16
    // + 2) and 0b11010010; and the closing width 9 is 011.
    std::vector<Edit> edits = {
        {"s_apxFontTiny[11]", "s_apxFontTiny[013]"},
        {"s_apxFontTiny[11]", "s_apxFontTiny[0xBu]"},
        {"s_apxFontTiny[11]", "s_apxFontTiny[0b1011]"},
        {"0xD2", "0322"},
        {"0xD2", "0'322"},
        {"0xD2", "210"},
        {"0xD2", "2'1'0"},
        {"0xD2", "0b1101'0010"},
        {"0xD2", "0B11010010"},
        {"0xD2", "0XD2"},
        {"0xD2", "0xd'2"},
        {"= 7;", "= 07;"},
        {"= 2;", "= 00002;"},
        {"    6, /*", "    06, /*"},
        {"    9\n", "    011\n"},
        {"0x00, 0x00, 0x00", "0, 00, 0'0"},
    };
    // These are all 22 valid spellings: u or U alone, the four forms l, L, ll and LL alone, and
    // each pairing of the two in either order, 2 x 4 x 2 = 16. The two letters of ll must have the
    // same case.
    for (const char *suffix : {"u",  "U",  "l",  "L",   "ul",  "uL",  "Ul",  "UL",  "lu",  "lU",  "Lu",
                               "LU", "ll", "LL", "ull", "uLL", "Ull", "ULL", "llu", "LLu", "llU", "LLU"})
        edits.push_back({"0x07", std::string("0x07") + suffix});
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.to);
        ToolRun run = PreviewOf(Replaced(font, edit.from, edit.to));
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, original.out);
    }

    // 010 is 8 to the firmware, so the photo's pixel is 8's colour.
    const ToolRun eight = PreviewOf("{ 1, 1, 8 };\n", true);
    ASSERT_EQ(eight.status, 0) << eight.err;
    EXPECT_EQ(PreviewOf("{ 1, 1, 010 };\n", true).out, eight.out);
    // Shows that 8 and 10 give different pictures; without this, the equality above could hold
    // even if 010 were read as ten.
    EXPECT_NE(PreviewOf("{ 1, 1, 10 };\n", true).out, eight.out);
}

TEST(SheetkitPreview, NumbersThatDoNotCompileAreNamedWithTheirLine)
{
    const std::string photo = "{\n\t0x01, 0x01, // header \n\tLITERAL  // row 1\n};\n";
    const std::string suffixes =
        " is not an integer suffix: u or U, l or L, ll or LL, or u or U with one of them";
    // At first contents holds only the literal and message only the reason; the loop below
    // completes both. "0x1e+1" is here because the compiler takes it as a single number, the +
    // after an e being part of it, and not as a sum.
    std::vector<BadText> cases = {
        {"09", "a leading 0 makes it octal, and 9 is not an octal digit"},
        {"0'8", "a leading 0 makes it octal, and 8 is not an octal digit"},
        {"0x", "no hex digit follows 0x"},
        {"0Xg", "no hex digit follows 0X"},
        {"0b", "no binary digit follows 0b"},
        {"0b102", "2 is not a binary digit"},
        {"0x'1", "a digit separator ' stands only between two digits"},
        {"0b'1", "a digit separator ' stands only between two digits"},
        {"1'u", "a digit separator ' stands only between two digits"},
        {"1'a", "a digit separator ' stands only between two digits"},
        {"7lL", "\"lL\"" + suffixes},
        {"7Ll", "\"Ll\"" + suffixes},
        {"7uu", "\"uu\"" + suffixes},
        {"7lul", "\"lul\"" + suffixes},
        {"7lll", "\"lll\"" + suffixes},
        {"7z", "\"z\"" + suffixes},
        {"0x1e+1", "\"+1\"" + suffixes},
        {"1.5", "\".5\"" + suffixes},
        {"1e5", "\"e5\"" + suffixes},
    };
    for (BadText &c : cases) {
        // The message has to be built first, while contents is still the bare literal; the next
        // line overwrites it with the whole photo text.
        c.message = "line 3: \"" + c.contents + "\" is not a number: " + c.message;
        c.contents = Replaced(photo, "LITERAL", c.contents);
    }
    FontFixture fixture(kTinyArt);
    const std::string font = ReadFile(fixture.font);
    // These two carry a whole font text and a full message, so they are added after the loop that
    // would wrap them. 011 is a valid number but means 9, so the fault found is the size and not
    // the literal.
    cases.push_back({Replaced(font, "s_apxFontTiny[11]", "s_apxFontTiny[011]"),
                     "s_apxFontTiny is declared with 9 entries but holds 11"});
    // Here the ' is followed by a comma and not by a digit or letter, so it is read as the start
    // of a character constant.
    cases.push_back({Replaced(font, "0xD2", "0xD2'"), "line 15: character constant is not understood"});
    ExpectPreviewRejects(cases);
}

// The compiler skips comments and the font reader a UTF-8 byte order mark
// wherever the text starts, so a byte list is told by its first token.
TEST(SheetkitPreview, CommentsAndAByteOrderMarkMayStandInFront)
{
    const std::string photo = "{\n\t0x02, 0x01, // header \n\t0xE0, 0x1C,  // row 1\n};\n";
    FontFixture fixture(kTinyArt);
    const std::string font = ReadFile(fixture.font);
    const std::string bom = "\xEF\xBB\xBF";
    // The last front puts dyAscentFont in a comment, which must not make a photo pass for a font.
    for (const std::string &front : {std::string("// the logo\n"), std::string("/* the logo */ "), bom,
                                     bom + "/* the logo\n */\n", std::string("\n\n// dyAscentFont\n")}) {
        SCOPED_TRACE(front);
        const ToolRun plain = PreviewOf(photo, true);
        ToolRun run = PreviewOf(front + photo, true);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, plain.out);
        run = PreviewOf(front + font);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.out, PreviewOf(font).out);
    }
    const std::string neither =
        "neither glyphrake's font text (no dyAscentFont constant) nor pixbake's byte list "
        "(its first token is not \"{\")";
    // In the first case the only "{" stands in a comment, so the first token is 0x02. The next two
    // hold an incomplete byte order mark and a second one, and just one complete mark is skipped.
    // The last opens a comment that never closes and so swallows the whole list.
    ExpectPreviewRejects({
        {"// {\n" + photo.substr(1), neither},
        {"\xEF\xBB" + photo, neither},
        {bom + bom + photo, neither},
        {"/* " + photo, neither},
    });
}

// Writes glyphrake's text for a font of the 95 characters from ' ' to '~',
// each dx columns of 16 rows, every bitmap byte 0xF0: when dx is a multiple
// of 8, every row of every glyph is "####....", over and over. Written a
// line at a time, so that the test itself holds none of it when the tool
// runs (a forked child starts with its parent's memory). Returns its size.
uint64_t WriteLargeFontText(const std::string &path, uint32_t dx)
{
    // 95 glyphs of dx columns and 16 rows at 8 pixels a byte come to 190 * dx bytes.
    const uint64_t bytes = uint64_t{95} * dx * 16 / 8;
    std::ofstream file(path, std::ios::binary);
    file << "static const uint dyAscentFontBig = 12;\n"
            "static const uint dyDescentFontBig = 4;\n"
            "static const uchar chMostFontBig = '~';\n"
            "static const uchar s_apxFontBig["
         << bytes << "] PROGMEM =\n{";
    for (uint64_t i = 0; i < bytes; ++i)
        file << (i % 10 == 0 ? "\n\t0xF0," : " 0xF0,");
    file << "\n};\n\nstatic const uint s_mpchxFontBig[96] PROGMEM =\n{\n";
    // Writes 96 entries for 95 characters: entry k is the column where glyph k starts, and the
    // last, 95 * dx, closes the final glyph.
    for (uint32_t k = 0; k <= 95; ++k)
        file << "\t" << uint64_t{k} * dx << (k < 95 ? ",\n" : "\n");
    file << "};\n";
    // The position has to be read before close(), after which tellp() only returns -1. The stream
    // is checked after close(), because the last buffered bytes are written there and that write
    // can fail too.
    const uint64_t size = static_cast<uint64_t>(file.tellp());
    file.close();
    EXPECT_TRUE(file) << "can't write " << path;
    return size;
}

// The text is held once and each bitmap entry takes one byte, so a large
// font costs little more than its text.
TEST(SheetkitPreview, LargeFontTextTakesMemoryInProportionToItsSize)
{
    ScratchDir scratch;
    const std::string font = scratch.Path("Big.h");
    const long textKb = static_cast<long>(WriteLargeFontText(font, 28000) / 1024);
    // At 28000 columns a glyph the bitmap has 5,320,000 entries of about 6 characters, some 31,700
    // kB of text. Below this size the process's own memory would blur the comparison at the end.
    ASSERT_GT(textKb, 30 * 1024);
    ToolRun run = Sheetkit({"preview", font, "--text", "A~"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    std::string row;
    while (row.size() < 2 * 28000)
        row += "####....";
    // Two glyphs of 28000 columns make rows of 56000, exactly 7000 repeats of the 8-column
    // pattern, and all 16 rows are alike.
    EXPECT_EQ(run.out, Lines(std::vector<std::string>(16, row)));
    // The text and one byte per entry need about 31,700 + 5,200 kB, well under the limit of
    // 63,400. A second copy of the text, or 8 bytes per entry, would go over it.
    EXPECT_LT(run.peakKb, 2 * textKb) << "for a text of " << textKb << " kB";
}

TEST(SheetkitPreview, CommandLineMistakesAreUsageErrors)
{
    FontFixture fixture(kTinyArt);
    // A valid 1 x 1 photo, so that the cases using it fail on their arguments and not on the file.
    const std::string photo =
        fixture.scratch.Write("photo.h", "{\n\t0x01, 0x01, // header \n\t0xE0,  // row 1\n};\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The numbers lie just outside the accepted ranges, 1 to 64 for scale and 0 to 255 for gap.
    // "-1" has to be taken as the value of --gap and not as another option. The bare PNG names are
    // relative to the working directory, so a case that stopped failing would write there and not
    // in the scratch directory.
    const std::vector<Case> cases = {
        {{}, "needs FILE and at most one OUT.png, got 0 arguments"},
        {{fixture.font, "a.png", "b.png"}, "needs FILE and at most one OUT.png, got 3 arguments"},
        {{fixture.font, "a.txt"}, "the preview file \"a.txt\" must end in .png"},
        {{fixture.font, "--scale", "0"}, "--scale takes a number from 1 to 64, not \"0\""},
        {{fixture.font, "--scale", "65"}, "--scale takes a number from 1 to 64, not \"65\""},
        {{photo}, "\"" + photo + "\" holds a photo, which needs an OUT.png to be drawn in"},
        {{photo, "a.png", "--text", "A"}, "--text is for a font, and \"" + photo + "\" holds a photo"},
        {{photo, "a.png", "--gap", "1"}, "--gap is for a font, and \"" + photo + "\" holds a photo"},
        {{fixture.font, "--gap", "256"}, "--gap takes a number from 0 to 255, not \"256\""},
        {{fixture.font, "--gap", "-1"}, "--gap takes a number from 0 to 255, not \"-1\""},
        {{fixture.font, "--gap", ""}, "--gap takes a number from 0 to 255, not \"\""},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"preview"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = Sheetkit(args);
        // Usage errors exit with 1, not 2, and their message starts with the command's name and
        // ends by pointing to its help.
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, "sheetkit preview: " + c.message + "\nTry \"sheetkit preview --help\".\n");
    }
}

}  // namespace
