// sheetkit template: the framed layout, and that glyphrake takes it.
#include <gtest/gtest.h>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/sheet_art.h"

namespace {

// Five cells at three a band need two bands. Neighbouring cells share a frame line, so the sheet
// is 1 + 3 * (3 + 1) = 13 columns wide and 1 + 2 * (2 + 1) = 7 rows high. In the second band the
// first cell keeps its 3 columns and the last runs on to the right edge, 3 + 1 + 3 = 7 columns.
TEST(SheetkitTemplate, FramesCellsWithSharedLinesAndStretchesTheLastCellOfAShortBand)
{
    ScratchDir scratch;
    ToolRun run =
        Sheetkit({"template", scratch.Path("t.txt"), "--cell", "3x2", "--cells", "5", "--per-band", "3"});
    ASSERT_EQ(run.status, 0) << run.err;
    // Both streams are joined, so one check shows that a template written without trouble says
    // nothing at all.
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadFile(scratch.Path("t.txt")), Lines({
                                                   "+++++++++++++",
                                                   "+...+...+...+",
                                                   "+...+...+...+",
                                                   "+++++++++++++",
                                                   "+...+.......+",
                                                   "+...+.......+",
                                                   "+++++++++++++",
                                               }));
}

// More cells a band than there are cells counts as --cells, however many
// digits the number has.
TEST(SheetkitTemplate, PerBandPastTheCellsOfAnySizeCountsAsCells)
{
    ScratchDir scratch;
    ASSERT_EQ(Sheetkit({"template", scratch.Path("all.txt"), "--cell", "3x2", "--cells", "5"}).status, 0);
    // 2147483647 is the largest 32-bit signed number, 2147483648 is one past it and the last does
    // not fit 64 bits either. A count that wrapped round or was refused would fail here; each has
    // to act as 5, one band of 1 + 5 * 4 = 21 columns.
    for (const char *perBand : {"5", "96", "2147483647", "2147483648", "99999999999999999999999"}) {
        SCOPED_TRACE(perBand);
        ToolRun run = Sheetkit(
            {"template", scratch.Path("t.txt"), "--cell", "3x2", "--cells", "5", "--per-band", perBand});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(scratch.Path("t.txt")), Lines({
                                                       "+++++++++++++++++++++",
                                                       "+...+...+...+...+...+",
                                                       "+...+...+...+...+...+",
                                                       "+++++++++++++++++++++",
                                                   }));
    }
}

// The ':' is the last pixel inside the extent, so digit width 3 and ascent 2 put it at column 2
// and row 1 of the cell's interior, counted from 0. The command also mixes --cell=4x3 with options
// whose value is the next argument.
TEST(SheetkitTemplate, ExtentPixelSitsAtTheDigitWidthAndAscentOfTheSpaceCell)
{
    ScratchDir scratch;
    ToolRun run = Sheetkit({"template", scratch.Path("t.txt"), "--cell=4x3", "--cells=2", "--digit-width",
                            "3", "--ascent", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(scratch.Path("t.txt")), Lines({
                                                   "+++++++++++",
                                                   "+....+....+",
                                                   "+..:.+....+",
                                                   "+....+....+",
                                                   "+++++++++++",
                                               }));
}

TEST(SheetkitTemplate, DefaultSheetHoldsNinetySixCellsSixteenToABand)
{
    ScratchDir scratch;
    // Neither --cells nor --per-band is given, so the size shows both defaults: 16 * (5 + 1) + 1 =
    // 97 columns and 6 * (8 + 1) + 1 = 55 rows. The product is the whole file, one byte a pixel
    // with no header.
    ASSERT_EQ(Sheetkit({"template", scratch.Path("t.raw"), "--cell", "5x8"}).status, 0);
    // 16 cells of 5 columns and 6 bands of 8 rows, frame lines shared.
    EXPECT_EQ(ReadFile(scratch.Path("t.raw")).size(), size_t{97} * 55);
    ASSERT_EQ(Sheetkit({"template", scratch.Path("t.txt"), "--cell", "5x8"}).status, 0);
    const std::string art = ReadFile(scratch.Path("t.txt"));
    // A line of text art is 97 pixels and a newline, so 98 characters take in the whole top frame
    // line.
    EXPECT_EQ(art.substr(0, 98), std::string(97, '+') + "\n");
    EXPECT_EQ(SheetFromArt({art.substr(0, 97)}), ReadFile(scratch.Path("t.raw")).substr(0, 97));
}

// glyphrake takes a template with the space's extent pixel as a font of one
// empty glyph, the space.
TEST(SheetkitTemplate, GlyphrakeTurnsATemplateWithExtentIntoAFontOfEmptyGlyphs)
{
    ScratchDir scratch;
    // The base name tiny goes into the identifiers of the text below, so renaming the file changes
    // the expected output.
    const std::string sheet = scratch.Path("tiny.raw");
    // The digit width 2 gives the space its width. The ascent 3 in a cell of 4 rows leaves a
    // descent of 1, and 2 columns of 4 rows are 8 pixels, the single byte 0x00. The other four
    // cells are blank, so the space is also the last character and the count is 1.
    ASSERT_EQ(Sheetkit({"template", sheet, "--cell", "3x4", "--cells", "5", "--per-band", "3",
                        "--digit-width", "2", "--ascent", "3"})
                  .status,
              0);
    EXPECT_EQ(GlyphrakeOutput({sheet}),
              "/* font base name is \"tiny\" */\n"
              "/* total font glyph width = 2 */\n"
              "/* digit width = 2 */\n"
              "/* largest width = 2 */\n"
              "\n"
              "static const uint dyAscentFonttiny = 3;\n"
              "static const uint dyDescentFonttiny = 1;\n"
              "static const uint dyFonttiny = dyAscentFonttiny + dyDescentFonttiny;\n"
              "static const uchar chMostFonttiny = ' ';\n"
              "static const uint cchFonttiny = chMostFonttiny - ' ' + 1;\n"
              "\n"
              "/* font pixels */\n"
              "static const uchar s_apxFonttiny[1] PROGMEM =\n"
              "{\n"
              "\t0x00, \n"
              "}; /* 1 bytes */\n"
              "\n"
              "/* array of starting column for each char (with extra entry at end\n"
              "   for calculating the width of the last char) */\n"
              "static const uint s_mpchxFonttiny[2] PROGMEM =\n"
              "{\n"
              "\t  0, /* ' ' */    2\n"
              "};\n"
              "\n"
              "FONT g_fonttiny(dyFonttiny, cchFonttiny, s_apxFonttiny, s_mpchxFonttiny);\n"
              "\n");
    ToolRun mono = Glyphrake({sheet, "mono"});
    EXPECT_EQ(mono.status, 0);
    EXPECT_NE(mono.out.find("static const uchar chMostFonttinyMono = ' ';\n"), std::string::npos);
}

TEST(SheetkitTemplate, EveryFormIsTheSameSheetAndLintsClean)
{
    ScratchDir scratch;
    // t.raw has to come first: the later rounds compare their sheet with the file it leaves
    // behind.
    for (const char *name : {"t.raw", "t.png", "t.txt"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(
            Sheetkit({"template", scratch.Path(name), "--cell", "5x8", "--digit-width", "4", "--ascent", "6"})
                .status,
            0);
        ToolRun lint = Sheetkit({"lint", scratch.Path(name)});
        EXPECT_EQ(lint.status, 0) << lint.err;
        // The descent is the cell height less the ascent, 8 - 6 = 2, and the space's 4 columns of
        // 8 rows are 32 pixels, 4 bytes.
        EXPECT_EQ(lint.out,
                  "ascent 6, descent 2, digit width 4, last character 0x20 ' ', bitmap 4 bytes\n"
                  "no warnings\n");
        // Going back to raw lets the three forms be compared byte for byte, which a PNG or text
        // file does not allow directly.
        ASSERT_EQ(Sheetkit({"convert", scratch.Path(name), scratch.Path("back.raw")}).status, 0);
        EXPECT_EQ(ReadFile(scratch.Path("back.raw")), ReadFile(scratch.Path("t.raw")));
    }
}

// Without the extent pixel every cell is blank, which glyphrake rejects.
TEST(SheetkitTemplate, PlainTemplateIsRejectedByGlyphrakeUntilACellHoldsInk)
{
    ScratchDir scratch;
    const std::string sheet = scratch.Path("plain.raw");
    ASSERT_EQ(Sheetkit({"template", sheet, "--cell", "5x8"}).status, 0);
    // The tools report the same problem differently: glyphrake on standard output with status 255,
    // lint on standard error with status 2 and the path in front.
    ToolRun run = Glyphrake({sheet});
    EXPECT_EQ(run.status, 255);
    EXPECT_NE(run.out.find("ERROR: sheet has no glyphs: every cell is blank\n\n"), std::string::npos)
        << run.out;

    ToolRun lint = Sheetkit({"lint", sheet});
    EXPECT_EQ(lint.status, 2);
    EXPECT_EQ(lint.out, "");
    EXPECT_EQ(lint.err, "sheetkit: " + sheet + ": sheet has no glyphs: every cell is blank\n");
}

TEST(SheetkitTemplate, CommandLineMistakesAreUsageErrors)
{
    ScratchDir scratch;
    const std::string out = scratch.Path("t.raw");
    // The arguments follow the word template; message is what stands between the "sheetkit
    // template: " prefix and the --help hint, and it has to match in full.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // The limits are tried from just outside: 97 cells, digit width 6 in 5 columns, ascent 9 in 8
    // rows. In the size case the sides are 16 * 100001 + 1 = 1600017 and 6 * 100001 + 1 = 600007,
    // and their product has to be worked out in more than 32 bits to be refused.
    const std::vector<Case> cases = {
        {{}, "needs one OUT file, got 0 arguments"},
        {{out, "extra.raw", "--cell", "5x8"}, "needs one OUT file, got 2 arguments"},
        {{scratch.Path("t.bmp"), "--cell", "5x8"},
         "can't tell the file type of \"" + scratch.Path("t.bmp") + "\": use .raw, .png or .txt"},
        {{out}, "needs --cell WxH, the interior size of a cell"},
        {{out, "--cell", "5"}, "--cell takes WxH, two numbers from 1 up such as 5x8, not \"5\""},
        {{out, "--cell", "0x8"}, "--cell takes WxH, two numbers from 1 up such as 5x8, not \"0x8\""},
        {{out, "--cell", "5x-8"}, "--cell takes WxH, two numbers from 1 up such as 5x8, not \"5x-8\""},
        {{out, "--cell", "5x8", "--cells", "97"}, "--cells takes a number from 1 to 96, not \"97\""},
        {{out, "--cell", "5x8", "--per-band", "0"}, "--per-band takes a number from 1 up, not \"0\""},
        {{out, "--cell", "5x8", "--ascent", "3"}, "--digit-width and --ascent go together"},
        {{out, "--cell", "5x8", "--digit-width", "6", "--ascent", "3"},
         "--digit-width takes a number from 1 to the cell width 5, not \"6\""},
        {{out, "--cell", "5x8", "--digit-width", "5", "--ascent", "9"},
         "--ascent takes a number from 1 to the cell height 8, not \"9\""},
        {{out, "--cell", "100000x100000"},
         "a sheet of 1600017 x 600007 pixels is more than the 2147483647 pixels a sheet can hold"},
        {{out, "--cell"}, "option \"--cell\" needs a value"},
        {{out, "--cell", "5x8", "--size", "3"}, "unknown option \"--size\""},
        {{out, "-c", "5x8"}, "unknown option \"-c\""},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"template"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "sheetkit template: " + c.message + "\nTry \"sheetkit template --help\".\n");
    }
    // Many cases name a good output path in this folder, so the empty listing shows that a refused
    // command leaves no file behind.
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{});
}

}  // namespace
