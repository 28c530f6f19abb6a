// sheetkit lint: one sheet per warning, each showing exactly its warning.
#include <gtest/gtest.h>

#include "tests/sheetkit/sheetkit_support.h"

namespace {

// A sheet from its bands, each given row by row as its cells' interiors with
// "|" between neighbouring cells; the frame lines are added around them.
std::vector<std::string> Framed(const std::vector<std::vector<std::string>> &bands)
{
    // Bands must be non-empty, as the frame width comes from a band's first row. The bands of one
    // sheet are given the same width, since a frame row is shared by the band above it and the
    // band below.
    std::vector<std::string> art;
    for (const std::vector<std::string> &band : bands) {
        const std::string frameRow(band[0].size() + 2, '+');
        // Only the first band adds a top frame row. A later band uses the bottom row of the one
        // before it, so with a 4-row band one the second band's interior starts at y = 1 + 4 + 1 =
        // 6, the row its expected messages name.
        if (art.empty())
            art.push_back(frameRow);
        for (std::string row : band) {
            // The row is a copy, so its separators can be turned into frame pixels in place. A
            // separator takes one column: after the left edge at x = 0 and a space cell at 1 to 3,
            // the frame is at 4 and "!" starts at x = 5.
            for (char &c : row)
                c = c == '|' ? '+' : c;
            art.push_back("+" + row + "+");
        }
        art.push_back(frameRow);
    }
    return art;
}

std::string Repeat(const std::string &text, int times)
{
    std::string all;
    for (int i = 0; i < times; ++i)
        all += text;
    return all;
}

// The space cell of every sheet below: 3 x 4, extent pixel at column 3,
// row 3, so digit width 3, ascent 3, descent 1.
const std::vector<std::string> kSpace = {"...", "...", "..:", "..."};

// Band one: the space and 15 one-column glyphs "!" to "/"; band two starts
// with "0".
std::vector<std::string> BandBeforeDigits()
{
    // Ink stands in the top row alone, which is enough to make each cell a glyph of one counted
    // column. The rows are 3 + 15 * 2 = 33 characters long, and a band placed below must be padded
    // to the same 33.
    std::vector<std::string> band;
    for (size_t y = 0; y < 4; ++y)
        band.push_back(kSpace[y] + Repeat(y == 0 ? "|#" : "|.", 15));
    return band;
}

// One sheet with the text expected for it. What out holds depends on the test: the report without
// its closing "1 warning" line where the sheet is linted, and the bare error message, without
// program name and path, where it is rejected. An empty mode means no mode word.
struct LintCase {
    std::string name;
    std::vector<std::string> sheet;
    std::string mode;
    std::string out;  // the whole report
};

// Writes the sheet into the caller's folder and runs lint on it. The folder belongs to the caller
// so that it outlives the run and its path can be compared with the one in an error message. A
// second call with the same folder writes to the same sheet.txt.
ToolRun Lint(const ScratchDir &scratch, const std::vector<std::string> &sheet, const std::string &mode)
{
    const std::string path = scratch.Write("sheet.txt", Lines(sheet));
    std::vector<std::string> args = {"lint", path};
    // Without a mode the argument is left out altogether, so these cases cover lint's default
    // rather than an empty mode word.
    if (!mode.empty())
        args.push_back(mode);
    return Sheetkit(args);
}

// The 4 bytes follow from the counted columns times 4 rows: 3 * 4 bits for the space, 1 * 4 for
// "!" whose blank side columns are cut, and 3 * 4 for the quote, 28 bits rounded up to whole
// bytes.
TEST(SheetkitLint, CleanSheetGivesTheSummaryAndStatusZero)
{
    ScratchDir scratch;
    ToolRun run = Lint(scratch, Framed({{"...|.#.|#.#", "...|.#.|#.#", "..:|...|...", "...|.#.|..."}}), "");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "ascent 3, descent 1, digit width 3, last character 0x22 '\"', bitmap 4 bytes\n"
              "no warnings\n");
}

TEST(SheetkitLint, EachSheetShowsExactlyItsWarning)
{
    const std::string bitmapRow(65535, '#');
    // In the two digit cases the long blank cell after "0" only fills the row up to the 33 columns
    // of band one; it comes after the last glyph, so it must not be reported as empty. Their 11
    // bytes are 12 bits for the space, 15 * 4 for the one-column glyphs and 3 * 4 for the digit,
    // which is packed at the digit width whatever its cell holds: 84 bits.
    const std::vector<LintCase> cases = {
        {"band height",
         Framed({{"...|.#.", "...|.#.", "..:|...", "...|.#."},
                 {"#.#....", "#.#....", ".......", ".......", "......."}}),
         "",
         "ch 0x22 '\"' at (1, 6): band interior is 5 rows high, the space band's 4: its glyphs are read with the "
         "wrong rows\n"
         "ascent 3, descent 1, digit width 3, last character 0x22 '\"', bitmap 4 bytes\n"},
        {"digit cut off",
         Framed({BandBeforeDigits(),
                 {"####.|" + std::string(27, '.'), "#..#.|" + std::string(27, '.'),
                  "####.|" + std::string(27, '.'), ".....|" + std::string(27, '.')}}),
         "",
         "ch 0x30 '0' at (1, 6): counted pixels run 4 columns, past the digit width 3: the columns beyond are cut "
         "off\n"
         "ascent 3, descent 1, digit width 3, last character 0x30 '0', bitmap 11 bytes\n"},
        {"digit in a narrow cell",
         Framed({BandBeforeDigits(),
                 {"##|" + std::string(30, '.'), "##|" + std::string(30, '.'), "##|" + std::string(30, '.'),
                  "..|" + std::string(30, '.')}}),
         "",
         "ch 0x30 '0' at (1, 6): cell is 2 columns wide, narrower than the digit width 3: the neighbouring frame "
         "and cell are packed in\n"
         "ascent 3, descent 1, digit width 3, last character 0x30 '0', bitmap 11 bytes\n"},
        {"mono glyph in a narrow cell", Framed({{"...|#.", "...|#.", "..:|..", "...|#."}}), "mono",
         "ch 0x21 '!' at (5, 1): cell is 2 columns wide, narrower than the digit width 3: the neighbouring frame "
         "and cell are packed in\n"
         "ascent 3, descent 1, digit width 3, last character 0x21 '!', bitmap 3 bytes\n"},
        {"ink in the space", Framed({{"...|.#.", ".#.|.#.", "..:|...", "...|.#."}}), "",
         "ch 0x20 ' ' at (1, 1): ink at (2, 2) in the space cell: it is drawn in the font's space\n"
         "ascent 3, descent 1, digit width 3, last character 0x21 '!', bitmap 2 bytes\n"},
        {"empty cell before the last glyph",
         Framed({{"...|...|#.#", "...|...|#.#", "..:|...|...", "...|...|..."}}), "",
         "ch 0x21 '!' at (5, 1): empty cell before the last glyph: it still takes a code, so every later "
         "character shifts by one; --allow-empty accepts it\n"
         "ascent 3, descent 1, digit width 3, last character 0x22 '\"', bitmap 3 bytes\n"},
        {"empty space cell", Framed({{"...|.#.", "...|.#.", "...|...", "...|.#."}}), "",
         "ch 0x20 ' ' at (1, 1): empty space cell: the font has no baseline and no digit width, so every glyph is "
         "0 rows high and every digit 0 columns wide\n"
         "ascent 0, descent 0, digit width 0, last character 0x21 '!', bitmap 0 bytes\n"},
        // One row a glyph: 1 + 65535 columns make 65536 bits.
        {"bitmap past 16 bits", Framed({{":|" + bitmapRow}}), "",
         "ch 0x21 '!' at (3, 1): glyph bitmap of 65536 bits passes bit 65535 here: a firmware indexing it with a "
         "16-bit uint, as on AVR, cannot reach the end\n"
         "ascent 1, descent 0, digit width 1, last character 0x21 '!', bitmap 8192 bytes\n"},
    };
    for (const LintCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        ToolRun run = Lint(scratch, c.sheet, c.mode);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err, "");
        // Comparing the whole report, count line included, is what shows that no second warning or
        // note slipped in.
        EXPECT_EQ(run.out, c.out + "1 warning\n");
    }
}

// The last size without a warning: 1 column for the space and 65534 for "!", one row high. It
// rounds up to the same 8192 bytes as the sheet of 65536 bits that does warn, so the limit has to
// be tested on bits and not on bytes.
TEST(SheetkitLint, ABitmapOfExactly65535BitsIsClean)
{
    ScratchDir scratch;
    ToolRun run = Lint(scratch, Framed({{":|" + std::string(65534, '#')}}), "");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out,
              "ascent 1, descent 0, digit width 1, last character 0x21 '!', bitmap 8192 bytes\n"
              "no warnings\n");
}

// The sheet has two faults in neighbouring codes, 0x20 and 0x21, so both the order and the plural
// of the count line can be checked. The empty cell adds no bits: 12 for the space and 12 for the
// quote make 3 bytes.
TEST(SheetkitLint, WarningsComeInCharacterOrderAndAreCounted)
{
    ScratchDir scratch;
    ToolRun run = Lint(scratch, Framed({{".#.|...|#.#", "...|...|#.#", "..:|...|...", "...|...|..."}}), "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out,
              "ch 0x20 ' ' at (1, 1): ink at (2, 1) in the space cell: it is drawn in the font's space\n"
              "ch 0x21 '!' at (5, 1): empty cell before the last glyph: it still takes a code, so every "
              "later character shifts by one; --allow-empty accepts it\n"
              "ascent 3, descent 1, digit width 3, last character 0x22 '\"', bitmap 3 bytes\n"
              "2 warnings\n");
}

// A sparse font: every empty cell before the last glyph is named in one
// warning, its codes given as runs; the warning stands at the first of them.
TEST(SheetkitLint, EmptyCellsBeforeTheLastGlyphAreOneWarningWithTheirCodesAsRuns)
{
    struct EmptyCase {
        std::string name;
        std::string cells;  // one character a cell after the space: "#" a glyph, "." empty
        std::string warning;
    };
    // The first cell is 0x21. In "#..#.#...#" the empty ones are therefore 0x22 and 0x23, 0x25,
    // and 0x27 to 0x29, six in all, and the warning stands at 0x22, whose cell starts at x = 5 + 3
    // + 1 = 9. In "#..#..." the three cells after the last glyph are not counted.
    const std::vector<EmptyCase> cases = {
        {"a run", "...#", "ch 0x21 '!' at (5, 1): 3 empty cells before the last glyph (0x21-0x23)"},
        {"two apart", ".#.#", "ch 0x21 '!' at (5, 1): 2 empty cells before the last glyph (0x21, 0x23)"},
        {"runs and one", "#..#.#...#",
         "ch 0x22 '\"' at (9, 1): 6 empty cells before the last glyph (0x22-0x23, 0x25, 0x27-0x29)"},
        {"empty after the last glyph", "#..#...",
         "ch 0x22 '\"' at (9, 1): 2 empty cells before the last glyph (0x22-0x23)"},
    };
    for (const EmptyCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> band = kSpace;
        // Each cell is appended to all four rows, which keeps the rows equally long; a glyph is a
        // one-column bar over the full height.
        for (char cell : c.cells)
            for (std::string &row : band)
                row += cell == '#' ? "|#.." : "|...";
        ScratchDir scratch;
        ToolRun run = Lint(scratch, Framed({band}), "");
        EXPECT_EQ(run.status, 1);
        // Splits the report where the summary line begins. Were that line absent, find would give
        // npos, the sum would wrap to 0 and the part before it would be empty, so the comparison
        // below would fail.
        const std::string summary = run.out.substr(run.out.find("\nascent") + 1);
        EXPECT_EQ(run.out.substr(0, run.out.find("\nascent") + 1),
                  c.warning +
                      ": each still takes a code, so every later character shifts by one for each; "
                      "--allow-empty accepts them\n");
        // Steps over the summary line, whose bitmap size differs from case to case, and checks
        // just the count line after it.
        EXPECT_EQ(summary.substr(summary.find('\n') + 1), "1 warning\n");
    }
}

// --allow-empty turns the empty cells into a note, which leaves the status
// to the other warnings.
TEST(SheetkitLint, AllowEmptyAcceptsEmptyCellsAndKeepsEveryOtherWarning)
{
    struct AllowCase {
        std::string name;
        std::vector<std::string> sheet;
        int status;
        std::string out;
    };
    // The note is expected after the warnings and before the summary, and it is not counted: the
    // sheet with ink in its space still ends in "1 warning" and status 1, while the sparse font
    // gets status 0. A sheet without empty cells gets no note.
    const std::vector<AllowCase> cases = {
        {"sparse font",
         Framed(
             {{"...|...|#.#|...|#..", "...|...|#.#|...|#..", "..:|...|...|...|...", "...|...|...|...|..."}}),
         0,
         "note: empty cells before the last glyph, allowed: 0x21, 0x23\n"
         "ascent 3, descent 1, digit width 3, last character 0x24 '$', bitmap 4 bytes\n"
         "no warnings\n"},
        {"ink in the space too", Framed({{".#.|...|#.#", "...|...|#.#", "..:|...|...", "...|...|..."}}), 1,
         "ch 0x20 ' ' at (1, 1): ink at (2, 1) in the space cell: it is drawn in the font's space\n"
         "note: empty cell before the last glyph, allowed: 0x21\n"
         "ascent 3, descent 1, digit width 3, last character 0x22 '\"', bitmap 3 bytes\n"
         "1 warning\n"},
        {"nothing empty", Framed({{"...|.#.|#.#", "...|.#.|#.#", "..:|...|...", "...|.#.|..."}}), 0,
         "ascent 3, descent 1, digit width 3, last character 0x22 '\"', bitmap 4 bytes\n"
         "no warnings\n"},
    };
    for (const AllowCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const std::string path = scratch.Write("sheet.txt", Lines(c.sheet));
        // The option must work after the path and before it, and naming the default mode must not
        // change the report.
        for (const std::vector<std::string> &args :
             {std::vector<std::string>{"lint", path, "--allow-empty"},
              std::vector<std::string>{"lint", "--allow-empty", path, "proportional"}}) {
            ToolRun run = Sheetkit(args);
            EXPECT_EQ(run.status, c.status) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out, c.out);
        }
    }

    ScratchDir scratch;
    const std::string path = scratch.Write("sheet.txt", Lines(cases[0].sheet));
    // This sheet passes with the plain option, so status 1 with an empty report can only come from
    // the refused value.
    ToolRun valued = Sheetkit({"lint", path, "--allow-empty=yes"});
    EXPECT_EQ(valued.status, 1);
    EXPECT_EQ(valued.out, "");
    EXPECT_EQ(valued.err,
              "sheetkit lint: option \"--allow-empty\" takes no value\n"
              "Try \"sheetkit lint --help\".\n");
}

// Proportional glyphs are cut to their counted pixels, so when every glyph
// but the digits has ink in its first and last column, a text drawn without a
// gap runs together; lint notes it once it holds a letter.
TEST(SheetkitLint, NotesWhenEveryProportionalGlyphTouchesItsNeighbours)
{
    const std::string kNote =
        "note: every glyph but the space and the digits has ink in its first and last column, so neighbouring "
        "glyphs touch when drawn without a gap: leave the gap in the firmware's drawing (preview --gap N shows "
        "it) or put an extent pixel one column right of each glyph's ink\n";
    struct TouchCase {
        std::string name;
        std::string glyph;   // every cell from "!" to "A" but the digits, its top row
        std::string glyphA;  // the top row of "A"
        std::string mode;
        bool noted;
    };
    // What decides is the counted pixels, not the cell. A blank column as in "#.." is cut away and
    // leaves no gap, whereas "#:." counts its second column, which has no ink. That one spaced
    // glyph, here "A", is enough to drop the note.
    const std::vector<TouchCase> cases = {
        {"all touch", "#.#", "#.#", "", true},
        {"one column glyphs touch too", ".#.", "#..", "proportional", true},
        {"one glyph spaced by an extent", "#.#", "#:.", "", false},
        {"spaced by blank cell columns only", "#..", ".#.", "", true},
        {"mono", "#.#", "#.#", "mono", false},
    };
    for (const TouchCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> band = kSpace;
        // The run ends at "A" because the note needs a letter in the sheet. Digits get "##.",
        // without ink in the third column of their digit width, to show that they do not hold the
        // note back.
        for (int ch = '!'; ch <= 'A'; ++ch) {
            const bool digit = ch >= '0' && ch <= '9';
            const std::string top = digit ? "##." : ch == 'A' ? c.glyphA : c.glyph;
            for (size_t y = 0; y < band.size(); ++y)
                band[y] += "|" + (y == 0 ? top : "...");
        }
        ScratchDir scratch;
        ToolRun run = Lint(scratch, Framed({band}), c.mode);
        EXPECT_EQ(run.status, 0) << run.out;
        // rfind with position 0 matches at the very start or not at all, so this asks whether the
        // report begins with the note.
        EXPECT_EQ(run.out.rfind(kNote, 0) == 0, c.noted) << run.out;
        // The 12 is the length of "no warnings\n". With the note or without it, the report must
        // end this way and the status stay 0.
        EXPECT_EQ(run.out.substr(run.out.size() - 12), "no warnings\n");
    }
}

// Status 2 with glyphrake's own text, which lint takes from glyphrake's walk.
TEST(SheetkitLint, SheetsGlyphrakeRejectsGiveItsErrorAndStatusTwo)
{
    // The sheets without a right edge or a bottom edge, and the one with the bad frame, are
    // written out row by row because Framed closes every band and could not produce them. The
    // stray pixel is the middle column of "!", x = 5 + 1, in row 2.
    const std::vector<LintCase> cases = {
        {"stray frame", Framed({{"...|.#.", "...|.+.", "..:|...", "...|..."}}), "",
         "stray frame pixel in cell at (6, 2)"},
        {"mono too wide", Framed({{"...|####", "...|....", "..:|....", "...|...."}}), "mono",
         "character '!' is wider than <space> in a mono-spaced font"},
        {"no right edge", {"++++++++", "+..:+#..", "++++++++"}, "", "missing right edge from for ch 0x21"},
        {"blank rows below", {"++++", "+:.+", "++++", "+..+"}, "", "missing bottom edge from for ch 0x21"},
        {"no glyphs", Framed({{"...|..."}}), "", "sheet has no glyphs: every cell is blank"},
        {"bad frame", {"+.++", "+.++", "++++"}, "", "Image frame doesn't make sense; width is 1?"},
    };
    for (const LintCase &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        ToolRun run = Lint(scratch, c.sheet, c.mode);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        // A rejected sheet is reported under the program's name and the file's path, with no
        // report and no hint to try --help. That and status 2 set it apart from a usage error,
        // which has status 1.
        EXPECT_EQ(run.err, "sheetkit: " + scratch.Path("sheet.txt") + ": " + c.out + "\n");
    }
}

TEST(SheetkitLint, ModeWordIsTakenAsGlyphrakeTakesIt)
{
    ScratchDir scratch;
    // The cell of "!" is 2 columns wide against a digit width of 3, which is a warning in mono
    // only, so the status tells which mode a word selected.
    const std::vector<std::string> sheet = Framed({{"...|#.", "...|#.", "..:|..", "...|#."}});
    EXPECT_EQ(Lint(scratch, sheet, "pro").status, 0);
    EXPECT_EQ(Lint(scratch, sheet, "proportional").status, 0);
    EXPECT_EQ(Lint(scratch, sheet, "mono").status, 1);
    ToolRun bad = Lint(scratch, sheet, "bold");
    // A warning gives status 1 as well, so the message has to be checked to know that the word
    // itself was refused.
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.err,
              "sheetkit lint: unknown mode \"bold\", valid modes are \"mono\" and \"proportional\"\n"
              "Try \"sheetkit lint --help\".\n");
}

// DEL, the last code a font can hold, prints as nothing: messages give its
// code alone. A count of one takes the singular.
TEST(SheetkitLint, TheLastCodeIsNamedByItsCodeAndOneRowIsOneRow)
{
    std::vector<std::string> band;
    for (size_t y = 0; y < 4; ++y) {
        std::string row = kSpace[y];
        // Stops before 0x7E, which is added below as the spaced glyph, so that band one ends there
        // and the next band starts with 0x7F. Digits get cells 3 columns wide, as narrower ones
        // would bring warnings of their own.
        for (int ch = 0x21; ch < 0x7E; ++ch)
            row += ch >= '0' && ch <= '9' ? (y == 0 ? "|#.." : "|...") : (y == 0 ? "|#" : "|.");
        // One glyph spaced by an extent pixel, so no note on touching glyphs.
        if (y == 0)
            row += "|#:";
        else
            row += "|..";
        band.push_back(row);
    }
    // A single cell, one row high and as wide as the whole of band one, so that the shared frame
    // row fits both bands.
    const std::string del = "#" + std::string(band[0].size() - 1, '.');
    ScratchDir scratch;
    ToolRun run = Lint(scratch, Framed({band, {del}}), "");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find('\x7f'), std::string::npos) << run.out;
    // Only the start of the report is compared, up to the bitmap size, which is left open. The
    // band height warning doubles as the check of the singular "1 row", and the summary as the
    // check that the last character is given without a quoted form.
    EXPECT_EQ(run.out.rfind(
                  "ch 0x7F at (1, 6): band interior is 1 row high, the space band's 4: its glyphs are read "
                  "with the wrong rows\n"
                  "ascent 3, descent 1, digit width 3, last character 0x7F, bitmap ",
                  0),
              0u)
        << run.out;
}

}  // namespace
