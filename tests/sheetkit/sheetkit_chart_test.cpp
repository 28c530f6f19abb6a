// sheetkit chart: the listing of every cell's place, and the chart picture
// read back with libpng: the sheet at its scale, the marks and the labels in
// the sample mono font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/glyph_oracle.h"
#include "tests/support/sample_sheets.h"

namespace {

using Colour = std::vector<uint8_t>;
const Colour kSheetColours[4] = {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 0, 0}};
const Colour kBaselineBlue = {0x1E, 0x64, 0xFF};
const Colour kDigitGreen = {0x00, 0xA0, 0x50};
const Colour kLabelBlack = {0, 0, 0};
const Colour kCodeBrown = {0x80, 0x40, 0x00};

struct Picture {
    DecodedPng png;
    Colour At(uint32_t x, uint32_t y) const
    {
        const uint8_t *px = &png.samples[3 * (static_cast<size_t>(y) * png.width + x)];
        return {px[0], px[1], px[2]};
    }
};

Picture ReadChart(const std::string &path)
{
    Picture picture{DecodeTestPng(path)};
    EXPECT_EQ(picture.png.colourType, 2);  // RGB
    EXPECT_EQ(picture.png.bitDepth, 8);
    return picture;
}

// The top-left corner of the drawn sheet: the first frame-grey pixel.
bool FindSheet(const Picture &picture, uint32_t *x0, uint32_t *y0)
{
    for (uint32_t y = 0; y < picture.png.height; ++y)
        for (uint32_t x = 0; x < picture.png.width; ++x)
            if (picture.At(x, y) == kSheetColours[2]) {
                *x0 = x;
                *y0 = y;
                return true;
            }
    return false;
}

// The pixels of one colour in a box, cut to the rows and columns that hold
// any, every scale x scale block as one character: "#" that colour, "." not.
std::vector<std::string> Shape(const Picture &picture, const Colour &colour, uint32_t x, uint32_t y,
                               uint32_t dx, uint32_t dy, uint32_t scale, uint32_t *yTop = nullptr)
{
    uint32_t xMin = UINT32_MAX, yMin = UINT32_MAX, xMax = 0, yMax = 0;
    for (uint32_t yy = y; yy < y + dy; ++yy)
        for (uint32_t xx = x; xx < x + dx; ++xx)
            if (picture.At(xx, yy) == colour) {
                xMin = std::min(xMin, xx);
                yMin = std::min(yMin, yy);
                xMax = std::max(xMax, xx);
                yMax = std::max(yMax, yy);
            }
    std::vector<std::string> rows;
    if (xMin == UINT32_MAX)
        return rows;
    if (yTop)
        *yTop = yMin;
    for (uint32_t yy = yMin; yy <= yMax; yy += scale) {
        std::string row;
        for (uint32_t xx = xMin; xx <= xMax; xx += scale)
            row += picture.At(xx, yy) == colour ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

// A glyph's drawing cut to its ink, as Shape gives it.
std::vector<std::string> InkShape(std::vector<std::string> rows)
{
    while (!rows.empty() && rows.front().find('#') == std::string::npos)
        rows.erase(rows.begin());
    while (!rows.empty() && rows.back().find('#') == std::string::npos)
        rows.pop_back();
    size_t first = std::string::npos, last = 0;
    for (const std::string &row : rows) {
        if (row.find('#') != std::string::npos) {
            first = std::min(first, row.find('#'));
            last = std::max(last, row.rfind('#'));
        }
    }
    for (std::string &row : rows)
        row = row.substr(first, last - first + 1);
    return rows;
}

// Several glyphs side by side with one blank column between them, cut to ink.
std::vector<std::string> TextShape(const ExpectedFont &font, const std::string &text)
{
    std::vector<std::string> rows(static_cast<size_t>(font.dyFont));
    for (size_t i = 0; i < text.size(); ++i)
        for (size_t y = 0; y < rows.size(); ++y)
            rows[y] += (i ? "." : "") + font.Glyph(text[i]).rows[y];
    return InkShape(rows);
}

TEST(SheetkitChart, ListsEachCodesCellByItsTextArtLineAndColumn)
{
    ScratchDir scratch;
    ToolRun run = Sheetkit({"chart", scratch.Write("two.txt", Lines(kTwoBandArt))});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "0x20 ' ' line 2, column 2\n"
              "0x21 '!' line 2, column 6\n"
              "0x22 '\"' line 2, column 10, empty\n"
              "0x23 '#' line 8, column 2\n"
              "0x24 '$' line 8, column 8\n");
}

// Every line and column of the sample font's listing is a cell's first
// interior pixel in the text art as an editor counts it, from 1.
TEST(SheetkitChart, ListingPointsAtEveryCellOfTheSampleFont)
{
    const std::vector<std::string> art = ReadArtFile(EXAMPLES_DIR "/Sans11.txt");
    ToolRun run = Sheetkit({"chart", EXAMPLES_DIR "/Sans11.txt"});
    ASSERT_EQ(run.status, 0) << run.err;
    int ch = 0x20;
    size_t start = 0;
    for (size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1, ++ch) {
        const std::string line = run.out.substr(start, end - start);
        SCOPED_TRACE(line);
        unsigned code = 0;
        int row = 0, column = 0;
        ASSERT_EQ(sscanf(line.c_str(), "0x%X %*3c line %d, column %d", &code, &row, &column), 3);
        EXPECT_EQ(static_cast<int>(code), ch);
        ASSERT_GE(row, 2);
        ASSERT_GE(column, 2);
        EXPECT_EQ(art.at(row - 2).at(column - 1), '+');  // the frame line above
        EXPECT_EQ(art.at(row - 1).at(column - 2), '+');  // the frame line left of it
        EXPECT_NE(art.at(row - 1).at(column - 1), '+');
        EXPECT_EQ(line.find(", empty") != std::string::npos, ch == 0x7F);
    }
    EXPECT_EQ(ch, 0x80);
    EXPECT_EQ(run.out.substr(run.out.rfind("0x7F"), 8), "0x7F DEL");
}

TEST(SheetkitChart, DrawsTheSheetAtItsScaleWithTheBaselineAndTheDigitWidth)
{
    // Tiny: digit width 5, ascent 7 of 9 rows; "!" and '"' after the space.
    ScratchDir scratch;
    const std::string sheet = scratch.Write("Tiny.txt", Lines(kTinyArt));
    const std::string out = scratch.Path("Tiny.png");
    for (uint32_t scale : {4u, 8u, 12u}) {
        SCOPED_TRACE(scale);
        std::vector<std::string> args = {"chart", sheet, out};
        if (scale != 8)
            args.insert(args.end(), {"--scale", std::to_string(scale)});
        ToolRun run = Sheetkit(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "");
        const Picture chart = ReadChart(out);
        uint32_t x0 = 0, y0 = 0;
        ASSERT_TRUE(FindSheet(chart, &x0, &y0));
        ASSERT_LE(x0 + 15 * scale, chart.png.width);
        ASSERT_LE(y0 + 11 * scale, chart.png.height);
        // Each sheet pixel's block, seen at its middle, away from the marks.
        for (uint32_t y = 0; y < 11; ++y)
            for (uint32_t x = 0; x < 15; ++x)
                EXPECT_EQ(chart.At(x0 + x * scale + scale / 2, y0 + y * scale + scale / 2),
                          kSheetColours[std::string(".#+:").find(kTinyArt[y][x])])
                    << "sheet pixel (" << x << ", " << y << ")";
        // The baseline on the edge under interior row 7, across the sheet;
        // the digit width on the edge right of the space's column 5.
        for (uint32_t x = 0; x < 15 * scale; ++x) {
            if (x + scale / 4 < 6 * scale || x > 6 * scale + scale / 4) {  // where it crosses the digit width
                EXPECT_EQ(chart.At(x0 + x, y0 + 8 * scale), kBaselineBlue) << x;
            }
        }
        for (uint32_t y = 1 * scale; y < 10 * scale; ++y) {
            if (y != 8 * scale) {
                EXPECT_EQ(chart.At(x0 + 6 * scale, y0 + y), kDigitGreen) << y;
            }
        }
        EXPECT_NE(chart.At(x0 + 10 * scale, y0 + 2 * scale), kDigitGreen);  // '!' is no digit
    }
}

// The labels are written in examples/Fixed5x7.txt: above each cell its
// character in black and its code in brown, the space by its code alone.
TEST(SheetkitChart, LabelsEachCellInTheSampleMonoFont)
{
    const ExpectedFont font = ReadFontArt(ReadArtFile(EXAMPLES_DIR "/Fixed5x7.txt"), true);
    ScratchDir scratch;
    const std::string out = scratch.Path("Sans11.png");
    ToolRun run = Sheetkit({"chart", EXAMPLES_DIR "/Sans11.txt", out, "--scale", "6"});
    ASSERT_EQ(run.status, 0) << run.err;
    const Picture chart = ReadChart(out);
    uint32_t x0 = 0, y0 = 0;
    ASSERT_TRUE(FindSheet(chart, &x0, &y0));
    // Sans11's cells are 7 pixels inside, 8 bands of 8 and 13 rows apart.
    const uint32_t scale = 6, dxCell = 8 * scale;
    // The label scale, from the height of the code "20" over the space; the
    // character's line is the one above the code's.
    uint32_t yCode = 0;
    const std::vector<std::string> codeOverSpace = Shape(chart, kCodeBrown, x0, 0, dxCell, y0, 1, &yCode);
    const std::vector<std::string> expected20 = TextShape(font, "20");
    ASSERT_FALSE(codeOverSpace.empty());
    const uint32_t labelScale = static_cast<uint32_t>(codeOverSpace.size() / expected20.size());
    ASSERT_GE(labelScale, 1u);
    const uint32_t yChar = yCode - 9 * labelScale;  // a line is the font's 8 rows and a blank one
    EXPECT_EQ(Shape(chart, kCodeBrown, x0, yCode, dxCell, y0 - yCode, labelScale), expected20);
    EXPECT_TRUE(Shape(chart, kLabelBlack, x0, yChar, dxCell, y0 - yChar, labelScale).empty());
    struct Label {
        char ch;
        uint32_t cell;  // in its band, from 0
    };
    for (const Label &label : {Label{'!', 1}, Label{'&', 6}, Label{'\'', 7}}) {
        SCOPED_TRACE(label.ch);
        const uint32_t x = x0 + label.cell * dxCell;
        EXPECT_EQ(Shape(chart, kLabelBlack, x, yChar, dxCell, yCode - yChar, labelScale),
                  InkShape(font.Glyph(label.ch).rows));
        char code[3];
        snprintf(code, sizeof code, "%02X", label.ch);
        EXPECT_EQ(Shape(chart, kCodeBrown, x, yCode, dxCell, y0 - yCode, labelScale), TextShape(font, code));
    }
}

TEST(SheetkitChart, RefusesBadCommandLinesAndSheetsAndWritesNothing)
{
    ScratchDir scratch;
    const std::string sheet = scratch.Write("t.txt", Lines(kTinyArt));
    const std::string out = scratch.Path("t.png");
    const std::string try_ = "Try \"sheetkit chart --help\".\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    };
    const std::string wide = scratch.Write(
        "wide.txt",
        Lines({std::string(20004, '+'), "+:+" + std::string(20000, '#') + "+", std::string(20004, '+')}));
    const std::string stray =
        scratch.Write("stray.txt", Lines({"+++++++++", "+...+.#.+", "+...+.+.+", "+..:+...+", "+++++++++"}));
    const std::vector<Case> cases = {
        {{"chart"}, 1, "sheetkit chart: needs SHEET and at most one OUT.png, got 0 arguments\n" + try_},
        {{"chart", sheet, out, "x.png"},
         1,
         "sheetkit chart: needs SHEET and at most one OUT.png, got 3 arguments\n" + try_},
        {{"chart", scratch.Path("t.bmp")},
         1,
         "sheetkit chart: can't tell the file type of \"" + scratch.Path("t.bmp") +
             "\": use .raw, .png or .txt\n" + try_},
        {{"chart", sheet, scratch.Path("t.txt.jpg")},
         1,
         "sheetkit chart: the chart file \"" + scratch.Path("t.txt.jpg") + "\" must end in .png\n" + try_},
        {{"chart", sheet, out, "--scale", "0"},
         1,
         "sheetkit chart: --scale takes a number from 1 to 64, not \"0\"\n" + try_},
        {{"chart", sheet, out, "--scale", "65"},
         1,
         "sheetkit chart: --scale takes a number from 1 to 64, not \"65\"\n" + try_},
        {{"chart", sheet, "--scale", "4"},
         1,
         "sheetkit chart: --scale is for the chart picture: give an OUT.png\n" + try_},
        {{"chart", scratch.Path("none.txt"), out},
         2,
         "sheetkit: " + scratch.Path("none.txt") + ": can't open file: No such file or directory\n"},
        {{"chart", stray, out}, 2, "sheetkit: " + stray + ": stray frame pixel in cell at (6, 2)\n"},
        {{"chart", wide, out, "--scale", "64"},
         2,
         "sheetkit: " + wide +
             ": the chart at scale 64 would be more than 1000000 pixels wide or high or 100000000 in all\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.err);
        ToolRun run = Sheetkit(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"stray.txt", "t.txt", "wide.txt"}));
    }
}

}  // namespace
