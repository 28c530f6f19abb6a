/*
 * Runs the glyphrake program on small sheets written to temporary files and compares the font
 * source or the error text it prints, along with its exit status. The file name given to a sheet
 * matters, because the font's name is derived from it; that derivation is also tested directly
 * through DeriveFontName. The remaining tests cover how the command line is read, how long or odd
 * values appear in error messages, and how wide an empty digit cell is.
 */
#include <gtest/gtest.h>

#include "glyphrake/command_line.h"
#include "glyphrake/font_name.h"
#include "tests/support/glyphrake_run.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

// The rejected command lines are rows of the table in converter_runs.cpp.

namespace {

std::string TinySheet()
{
    return SheetFromArt(kTinyArt);
}

TEST(GlyphrakeCommandLine, AcceptsModeWordsAndLeadingValuesWithoutEffect)
{
    TempFile sheet(TinySheet(), "Tiny.raw");
    const std::string proportional = Glyphrake({sheet.path}).out;
    const std::string mono = Glyphrake({sheet.path, "mono"}).out;
    // Both baselines must be real font source, or the comparisons below could pass on two equal
    // error messages. rfind with position 0 tests for a prefix.
    ASSERT_EQ(proportional.rfind("/* font base name is \"Tiny\" */\n", 0), 0u);
    ASSERT_EQ(mono.rfind("/* font base name is \"TinyMono\" */\n", 0), 0u);

    // "professional" counts as proportional too, so the mode word need not be one exact spelling.
    // The numbers include a leading space, a sign, trailing letters and 4294967297, which does not
    // fit in 32 bits.
    const std::vector<std::string> proportionalRuns[] = {
        {"pro"},
        {"prop"},
        {"proportional"},
        {"professional"},
        {"pro", "  7"},
        {"pro", "+7", "7px"},
        {"pro", "4294967297", "2147483647"},
    };
    // Takes a copy, since the path is inserted in front; args[1] is then the mode word.
    for (std::vector<std::string> args : proportionalRuns) {
        args.insert(args.begin(), sheet.path);
        ToolRun run = Glyphrake(args);
        EXPECT_EQ(run.out, proportional) << args[1];
        EXPECT_EQ(run.status, 0);
    }
    // A lone number after the mode word is vleading.
    ToolRun run = Glyphrake({sheet.path, "mono", "3"});
    EXPECT_EQ(run.out, mono);
    EXPECT_EQ(run.status, 0);
}

// Only "/" separates directories: a backslash stays in the name, and a dot in a directory's name
// does not cut it. "Mono" is added even to an empty name.
TEST(GlyphrakeFontName, ComesFromTheBaseNameUpToItsLastDot)
{
    struct Case {
        const char *path;
        bool fMono;
        std::string name;
    } const cases[] = {
        {"fonts/big.raw", false, "big"},
        {"fonts/big.raw", true, "bigMono"},
        {"big", false, "big"},
        {"big.font.raw", false, "big.font"},
        {"a/b/c.raw", false, "c"},
        {"old.dir/big", false, "big"},
        {".raw", false, ""},
        {".raw", true, "Mono"},
        {"fonts\\big.raw", false, "fonts\\big"},
        {"c:\\fonts\\big", false, "c:\\fonts\\big"},
        {"fonts/", false, ""},
        {"", false, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DeriveFontName(c.path, c.fMono), c.name) << c.path;

    // Only the first 1024 characters of the base name are kept, and only they
    // are searched for the last ".".
    std::string longName = "dir/" + std::string(1020, 'x') + ".raw" + std::string(10, 'y') + ".z";
    EXPECT_EQ(DeriveFontName(longName.c_str(), false), std::string(1020, 'x'));
    // Here the first 1024 characters hold no dot, so all are kept, and "Mono" comes on top of the
    // limit.
    std::string longerName = std::string(1030, 'x') + ".raw";
    EXPECT_EQ(DeriveFontName(longerName.c_str(), true), std::string(1024, 'x') + "Mono");
}

// Each byte that cannot stand in an identifier becomes one underscore: the two bytes \xc3\xa9 and
// the "-" give the three in "caf___7_x". A leading digit may stay, because the name only follows a
// prefix such as dyFont.
TEST(GlyphrakeFontName, IsShownAsIsButMadeIntoValidIdentifiers)
{
    struct Case {
        std::string file;
        std::string comment;
        std::string suffix;
    } const cases[] = {
        {"big.font.raw", "big.font", "big_font"}, {"fonts\\big.raw", "fonts\\big", "fonts_big"},
        {"100%d.raw", "100%d", "100_d"},          {"caf\xc3\xa9-7 x.raw", "caf\xc3\xa9-7 x", "caf___7_x"},
        {"Tiny_2.raw", "Tiny_2", "Tiny_2"},
    };
    for (const Case &c : cases) {
        TempFile sheet(TinySheet(), c.file);
        ToolRun run = Glyphrake({sheet.path});
        ASSERT_EQ(run.status, 0) << c.file;
        EXPECT_EQ(run.out.rfind("/* font base name is \"" + c.comment + "\" */\n", 0), 0u) << run.out;
        const std::string id = c.suffix;
        // The ascent of 7 here and the 11 bitmap bytes below belong to kTinyArt and change with
        // it.
        EXPECT_NE(run.out.find("static const uint dyAscentFont" + id + " = 7;\n"), std::string::npos);
        EXPECT_NE(run.out.find("static const uint dyFont" + id + " = dyAscentFont" + id + " + dyDescentFont" +
                               id + ";\n"),
                  std::string::npos);
        EXPECT_NE(run.out.find("static const uchar s_apxFont" + id + "[11] PROGMEM =\n"), std::string::npos);
        EXPECT_NE(run.out.find("FONT g_font" + id + "(dyFont" + id + ", cchFont" + id + ", s_apxFont" + id +
                               ", s_mpchxFont" + id + ");\n"),
                  std::string::npos);
    }
}

TEST(GlyphrakeReporter, ShowsAMessageOfUpTo1023CharactersWhole)
{
    // "can't open file \"" and "\"\n" add 19 characters to the path.
    auto pathOfLength = [](size_t length) {
        std::string path = "/no/such/dir";
        // A slash at every 200th position keeps each path component below the usual limit of 255
        // characters.
        while (path.size() < length)
            path += path.size() % 200 == 0 ? '/' : 'x';
        return path;
    };
    // 17 characters before the path, 1004 of path and 2 after it make exactly 1023.
    std::string path = pathOfLength(1004);
    ToolRun whole = Glyphrake({path});
    EXPECT_EQ(whole.out, GlyphrakeFailure("can't open file \"" + path + "\"\n"));

    // One character more, and the closing newline is what gets lost.
    path = pathOfLength(1005);
    ToolRun cut = Glyphrake({path});
    EXPECT_EQ(cut.out, GlyphrakeFailure("can't open file \"" + path + "\""));

    path = pathOfLength(3000);
    ToolRun longer = Glyphrake({path});
    EXPECT_EQ(longer.out, GlyphrakeFailure("can't open file \"" + path.substr(0, 1023 - 17)));
    EXPECT_EQ(longer.status, 255);
}

TEST(GlyphrakeReporter, PrintsAPercentFromAValueUnchanged)
{
    // The path holds printf conversions, so a message formatted a second time would not come out
    // as given.
    ToolRun run = Glyphrake({"/no/such/%d%s%n.raw"});
    EXPECT_EQ(run.out, GlyphrakeFailure("can't open file \"/no/such/%d%s%n.raw\"\n"));
    EXPECT_EQ(run.status, 255);
}

}  // namespace

namespace {

// Digits take the space's width whatever they draw, but an empty digit cell
// is 0 columns wide, like every empty cell, in either mode.
TEST(GlyphrakeDigits, AnEmptyDigitCellIsZeroColumnsWide)
{
    // The space sets digit width 3; "!" to "/" and "0" are empty, "1" is one
    // column of ink.
    std::vector<CellArt> band = {{"...", "..:"}};
    // Sixteen blank cells, "!" to "0", bring the next one to "1".
    for (int ch = '!'; ch <= '0'; ++ch)
        band.push_back(Blank(3, 2));
    band.push_back({"#..", "#.."});
    for (const char *mode : {"proportional", "mono"}) {
        TempFile sheet(SheetFromArt(FramedSheet({band})), "Digits.raw");
        ToolRun run = Glyphrake({sheet.path, mode});
        ASSERT_EQ(run.status, 0) << run.out;
        // The space gives 3 columns, the sixteen empty cells 0 and "1" another 3, as it takes the
        // space's width despite its single column of ink.
        EXPECT_NE(run.out.find("/* total font glyph width = 6 */\n"), std::string::npos) << mode;
        // These are starting columns: "0" and "1" both start at 3, which shows that "0" has no
        // width. Had it taken the digit width, "1" would start at 6 and the table end at 9.
        EXPECT_NE(run.out.find("  3, /* '0' */    3, /* '1' */    6\n"), std::string::npos)
            << mode << run.out;
    }
}

}  // namespace
