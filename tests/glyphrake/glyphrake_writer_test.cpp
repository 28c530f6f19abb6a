#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

#include "glyphrake/cell_walk.h"
#include "glyphrake/font_source_output.h"
#include "glyphrake/font_source_writer.h"
#include "glyphrake/sheet_check.h"
#include "tests/support/glyphrake_run.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

// The whole text of the tiny and the two-band font are rows of the table in
// converter_runs.cpp.

namespace {

// What the converter prints for a sheet, and how it ends.
ToolRun Convert(const std::vector<std::string> &art, const std::string &file, const std::string &mode = "pro")
{
    TempFile sheet(SheetFromArt(art), file);
    return Glyphrake({sheet.path, mode});
}

// The text between the bitmap's "{" line and its closing line.
std::string BitmapBlock(const std::string &out)
{
    size_t begin = out.find("PROGMEM =\n{\n");
    size_t end = out.find("}; /* ");
    if (begin == std::string::npos || end == std::string::npos)
        return "<no bitmap in: " + out + ">";
    begin += strlen("PROGMEM =\n{\n");
    return out.substr(begin, end - begin);
}

// The column table's entry lines.
std::string ColumnBlock(const std::string &out)
{
    size_t begin = out.find("s_mpchxFont");
    begin = out.find("{\n", begin);
    size_t end = out.find("};\n", begin);
    if (begin == std::string::npos || end == std::string::npos)
        return "<no column table in: " + out + ">";
    return out.substr(begin + 2, end - begin - 2);
}

TEST(GlyphrakeFontSource, PacksMonoGlyphsAcrossFramesAndPastTheRowEnd)
{
    // In mono mode "!" and '"' take 5 columns from their cells' first
    // interior column; '"' reaches past the sheet's right edge, whose pixels
    // by offset are the next row's first.
    ToolRun run = Convert(kTinyArt, "Tiny.raw", "mono");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(BitmapBlock(run.out),
              "\t0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x52, 0x84, 0x20, 0x08, \n"
              "\t0x00, 0x29, 0x40, 0x00, 0x00, 0x00, 0x00\n");
    EXPECT_NE(run.out.find("}; /* 17 bytes */\n"), std::string::npos);
    EXPECT_EQ(ColumnBlock(run.out), "\t  0, /* ' ' */    5, /* '!' */   10, /* '\"' */   15\n");
    EXPECT_EQ(run.out.rfind("/* font base name is \"TinyMono\" */\n/* total font glyph width = 15 */\n", 0),
              0u);
}

TEST(GlyphrakeFontSource, LaysOutBitmapBytesTenToALine)
{
    // A space of width x height blank bits (its extent pixel at the bottom
    // right), then "!", one column of that height inked in its top row only.
    auto sheetOf = [](int width, int height) {
        CellArt space = Blank(width, height);
        space.back().back() = ':';
        CellArt bang = Blank(1, height);
        bang.front() = "#";
        return FramedSheet({{space, bang}});
    };
    const std::string zeros9 = "0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, ";
    struct Case {
        int width, height;
        std::string bitmap;
        int bytes;
    } const cases[] = {
        {7, 1, "\t0x01, \n", 1},
        {11, 1, "\t0x00, 0x10\n", 2},
        {9, 8, "\t" + zeros9 + "0x80, \n\n", 10},
        {15, 10, "\t" + zeros9 + "0x00, \n\t0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, \n\n",
         20},
        {75, 1, "\t" + zeros9 + "0x10\n", 10},
    };
    for (const Case &c : cases) {
        ToolRun run = Convert(sheetOf(c.width, c.height), "layout.raw");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(BitmapBlock(run.out), c.bitmap) << c.width << " x " << c.height;
        EXPECT_NE(
            run.out.find("static const uchar s_apxFontlayout[" + std::to_string(c.bytes) + "] PROGMEM =\n"),
            std::string::npos);
        EXPECT_NE(run.out.find("}; /* " + std::to_string(c.bytes) + " bytes */\n"), std::string::npos);
    }
}

TEST(GlyphrakeFontSource, WritesNoBitsWhenTheSpaceIsEmpty)
{
    ToolRun run = Convert(FramedSheet({{Blank(2, 2), {".#", "##"}, Blank(1, 2), {"#.", ".."}}}), "bare.raw");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(run.out.find("static const uchar s_apxFontbare[0] PROGMEM =\n{\n\n}; /* 0 bytes */\n"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(ColumnBlock(run.out),
              "\t  0, /* ' ' */    0, /* '!' */    2, /* '\"' */    2, /* '#' */    3\n");
}

TEST(GlyphrakeFontSource, WritesWideColumnTotalsAndStopsAtTheLastGlyph)
{
    // The space is 1000 columns wide; cells after "!" are empty and not written.
    CellArt space = Blank(1000, 1);
    space[0].back() = ':';
    ToolRun run = Convert(FramedSheet({{space, {"##"}, {"."}, {"..."}}}), "wide.raw");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ColumnBlock(run.out), "\t  0, /* ' ' */  1000, /* '!' */  1002\n");
    EXPECT_NE(run.out.find("static const uint s_mpchxFontwide[3] PROGMEM =\n"), std::string::npos);
    EXPECT_NE(run.out.find("static const uchar chMostFontwide = '!';\n"), std::string::npos);
}

TEST(GlyphrakeFontSource, ReadsEveryGlyphWithTheSpaceBandsHeight)
{
    // The space band is 3 rows high, the others 1: "!" takes its band's row,
    // the frame row under it and the row of the band below; '"' in the last
    // band reaches past the end of the sheet, where pixels count as blank.
    ToolRun run = Convert(
        {
            "+++++",
            "+...+",
            "+...+",
            "+..:+",
            "+++++",
            "+.#.+",
            "+++++",
            "+##.+",
            "+++++",
        },
        "low.raw");
    EXPECT_EQ(run.status, 0) << run.out;
    // Space 9 zero bits; "!" column 2: 1, 0, 1; '"' columns 1 and 2: 1 1, 0 0, 0 0.
    EXPECT_EQ(BitmapBlock(run.out), "\t0x00, 0x5C, 0x00\n");
    EXPECT_EQ(ColumnBlock(run.out), "\t  0, /* ' ' */    3, /* '!' */    4, /* '\"' */    6\n");
}

TEST(GlyphrakeFontSource, WritesTheLastCharacterAsAValidLiteral)
{
    // Sheets whose last glyph is the code given, every cell one column wide.
    auto lastGlyphAt = [](int ch) {
        std::vector<CellArt> cells(static_cast<size_t>(ch - 32 + 1), CellArt{"."});
        cells.front() = {":"};
        cells.back() = {"#"};
        return FramedSheet({cells});
    };
    struct Case {
        int ch;
        std::string literal;
        std::string lastComment;
    } const cases[] = {
        {'\'', "'\\''", "/* ''' */"},
        {'\\', "'\\\\'", "/* '\\' */"},
        {'~', "'~'", "/* '~' */"},
        {127, "'\x7f'", "/* '\x7f' */"},
    };
    for (const Case &c : cases) {
        ToolRun run = Convert(lastGlyphAt(c.ch), "last.raw");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("static const uchar chMostFontlast = " + c.literal + ";\n"), std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(c.lastComment), std::string::npos) << c.ch;
        EXPECT_NE(
            run.out.find("static const uint s_mpchxFontlast[" + std::to_string(c.ch - 30) + "] PROGMEM =\n"),
            std::string::npos);
    }
}

TEST(GlyphrakeFontSource, ReportsABitmapThatDisagreesWithItsAnnouncedSize)
{
    // A table the walk would never fill: dxTotal claims more columns than the
    // glyphs have.
    std::string bytes = SheetFromArt(kTinyArt);
    Sheet sheet{reinterpret_cast<const uint8_t *>(bytes.data()), static_cast<int32_t>(bytes.size()), 15, 11};
    FontMetrics fm{};
    fm.fontName = "Odd";
    fm.dyAscent = 7;
    fm.dyDescent = 2;
    fm.dxDigit = fm.dxMax = 5;
    fm.dxTotal = 20;
    fm.chMost = ' ';
    fm.mpchglyph[0] = GlyphCell{5, 1, 1};

    TempFile out("", "out.txt");
    EXPECT_EXIT(
        {
            if (!freopen(out.path.c_str(), "w", stdout))
                _exit(3);
            WriteFontSource(fm, sheet);
            _exit(0);
        },
        testing::ExitedWithCode(255), "");
    std::string text = ReadFile(out.path);
    const std::string prefix = "/* font base name is \"Odd\" */\n";
    EXPECT_EQ(text.rfind(prefix, 0), 0u);
    size_t tail = text.find("}; /* 6 bytes */\n\n\n");
    ASSERT_NE(tail, std::string::npos) << text;
    std::string banner = text.substr(tail + strlen("}; /* 6 bytes */\n\n"));
    // The texts and build time are the test's own copy of the reporter's.
    EXPECT_EQ(banner.substr(banner.find("\nusage:")),
              "\nusage: Glyphrake raw_image_file [[mono|proportional] [[vleading] hleading]]\n\n"
              "   if mono/pro is not specified, proportional is assumed\n\n"
              "ERROR: expect font bits bytes (23) didn't match actual bytes (6)\n\n");
}

// The writer puts its text where its sink says: into memory, with no file,
// the same bytes as into a file, a font name longer than any line buffer
// included.
TEST(GlyphrakeFontSource, WritesTheSameTextIntoMemoryAsIntoAFile)
{
    const std::string bytes = SheetFromArt(kTinyArt);
    Sheet sheet;
    FontMetrics fm;
    Fault fault;
    ASSERT_TRUE(CheckSheet(reinterpret_cast<const uint8_t *>(bytes.data()),
                           static_cast<int32_t>(bytes.size()), &sheet, &fault));
    ASSERT_TRUE(WalkCells(sheet, &fm, &fault)) << fault.message;
    fm.fontName = std::string(1000, 'x');

    std::string inMemory;
    ASSERT_TRUE(WriteFontSourceTo(StringSink(&inMemory), fm, sheet, &fault));
    FILE *file = tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(WriteFontSourceTo(FileSink(file), fm, sheet, &fault));
    std::string inFile(static_cast<size_t>(ftell(file)), '\0');
    rewind(file);
    ASSERT_EQ(fread(&inFile[0], 1, inFile.size(), file), inFile.size());
    fclose(file);
    EXPECT_EQ(inMemory, inFile);
    EXPECT_EQ(
        inMemory.rfind("/* font base name is \"" + fm.fontName + "\" */\n/* total font glyph width = ", 0),
        0u);
    EXPECT_NE(inMemory.find("FONT g_font" + fm.fontName + "(dyFont" + fm.fontName + ", "), std::string::npos);
}

TEST(GlyphrakeFontSource, FailsWhenStandardOutputCannotBeWritten)
{
    TempFile sheet(SheetFromArt(kTinyArt), "Tiny.raw");
    ToolRun run = RunTool(kGlyphrake, {sheet.path}, "/dev/full");
    EXPECT_EQ(run.status, 255);
    EXPECT_EQ(run.err, "glyphrake: error writing standard output: No space left on device\n");
}

}  // namespace
