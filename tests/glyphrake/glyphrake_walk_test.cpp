#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "glyphrake/cell_walk.h"
#include "glyphrake/sheet_check.h"
#include "tests/support/glyphrake_run.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

// Sheets that the walk rejects are rows of the table in converter_runs.cpp.

namespace {

struct Walked {
    std::string bytes;
    FontMetrics fm{};
    bool ok = false;
    Fault fault;
};

// Loads and walks a sheet in memory with the converter's own rules.
Walked Walk(const std::vector<std::string> &art, bool fMono)
{
    Walked w;
    w.bytes = SheetFromArt(art);
    w.fm.fMono = fMono;
    Sheet sheet;
    if (!CheckSheet(reinterpret_cast<const uint8_t *>(w.bytes.data()), static_cast<int32_t>(w.bytes.size()),
                    &sheet, &w.fault))
        return w;
    w.ok = WalkCells(sheet, &w.fm, &w.fault);
    return w;
}

void ExpectGlyph(const FontMetrics &fm, int ch, int dx, int xLeft, int yTop)
{
    const GlyphCell &g = fm.mpchglyph[ch - 32];
    EXPECT_EQ(g.dx, dx) << "ch " << ch;
    EXPECT_EQ(g.xLeft, xLeft) << "ch " << ch;
    EXPECT_EQ(g.yTop, yTop) << "ch " << ch;
}

// n empty cells, one column wide, of the given height.
std::vector<CellArt> EmptyCells(int n, int height)
{
    return std::vector<CellArt>(static_cast<size_t>(n), Blank(1, height));
}

TEST(GlyphrakeCellWalk, MeasuresTheTwoBandSheetInProportionalMode)
{
    Walked w = Walk(kTwoBandArt, false);
    ASSERT_TRUE(w.ok) << w.fault.message;
    EXPECT_EQ(w.fm.dyAscent, 4);
    EXPECT_EQ(w.fm.dyDescent, 1);
    EXPECT_EQ(w.fm.dxDigit, 3);
    EXPECT_EQ(w.fm.dxMax, 4);
    EXPECT_EQ(w.fm.dxTotal, 10);
    EXPECT_EQ(w.fm.chMost, '$');
    ExpectGlyph(w.fm, ' ', 3, 1, 1);
    ExpectGlyph(w.fm, '!', 1, 6, 1);
    ExpectGlyph(w.fm, '"', 0, 9, 1);
    ExpectGlyph(w.fm, '#', 4, 2, 7);
    ExpectGlyph(w.fm, '$', 2, 7, 7);
    ExpectGlyph(w.fm, '%', 0, 0, 0);
}

TEST(GlyphrakeCellWalk, GivesMonoGlyphsTheDigitWidthFromTheirCellsStart)
{
    // The space is 3 wide; "!" reaches 2 columns into its cell, '"' exactly 3,
    // "#" sits in a cell narrower than the digit width and "$" is empty.
    Walked w = Walk(
        FramedSheet({{{"...", "..:"}, {".#.", "..."}, {"...", "..#"}, {"#", "."}, {"...", "..."}}}), true);
    ASSERT_TRUE(w.ok) << w.fault.message;
    ExpectGlyph(w.fm, '!', 3, 5, 1);
    ExpectGlyph(w.fm, '"', 3, 9, 1);
    ExpectGlyph(w.fm, '#', 3, 13, 1);
    ExpectGlyph(w.fm, '$', 0, 15, 1);
    EXPECT_EQ(w.fm.chMost, '#');
    EXPECT_EQ(w.fm.dxTotal, 12);

    Walked twoBand = Walk(kTwoBandArt, true);
    ASSERT_FALSE(twoBand.ok);
    EXPECT_STREQ(twoBand.fault.message, "character '#' is wider than <space> in a mono-spaced font");
}

TEST(GlyphrakeCellWalk, GivesDigitsTheDigitWidthWhateverTheirCell)
{
    // Codes 33 to 47 are empty; "0" is narrower than the space, "1" wider.
    std::vector<CellArt> band = {{"...", "..:"}};
    std::vector<CellArt> empties = EmptyCells(15, 2);
    band.insert(band.end(), empties.begin(), empties.end());
    band.push_back({"#", "."});
    band.push_back({"#####", "....."});
    band.push_back({".....", ".#..."});
    for (bool fMono : {false, true}) {
        Walked w = Walk(FramedSheet({band}), fMono);
        ASSERT_TRUE(w.ok) << w.fault.message;
        int x0 = 1 + 4 + 15 * 2;
        ExpectGlyph(w.fm, '0', 3, x0, 1);
        ExpectGlyph(w.fm, '1', 3, x0 + 2, 1);
        EXPECT_EQ(w.fm.chMost, '2');
        EXPECT_EQ(w.fm.dxMax, 3);
    }
    Walked proportional = Walk(FramedSheet({band}), false);
    // A digit starts at its cell's first interior column, whatever its ink.
    ExpectGlyph(proportional.fm, '2', 3, 1 + 4 + 15 * 2 + 2 + 6, 1);
}

TEST(GlyphrakeCellWalk, LeavesTheMetricsAtZeroWhenTheSpaceIsEmpty)
{
    std::vector<CellArt> band = {Blank(2, 2), {"..", ".:"}};  // "!" holds only an extent pixel
    std::vector<CellArt> empties = EmptyCells(14, 2);
    band.insert(band.end(), empties.begin(), empties.end());
    band.push_back({"#", "#"});
    Walked w = Walk(FramedSheet({band}), false);
    ASSERT_TRUE(w.ok) << w.fault.message;
    EXPECT_EQ(w.fm.dyAscent, 0);
    EXPECT_EQ(w.fm.dyDescent, 0);
    EXPECT_EQ(w.fm.dxDigit, 0);
    ExpectGlyph(w.fm, '!', 1, 5, 1);
    ExpectGlyph(w.fm, '0', 0, 7 + 14 * 2, 1);
    EXPECT_EQ(w.fm.chMost, '0');
    EXPECT_EQ(w.fm.dxTotal, 1);

    Walked mono = Walk(FramedSheet({band}), true);
    ASSERT_FALSE(mono.ok);
    EXPECT_STREQ(mono.fault.message, "character '!' is wider than <space> in a mono-spaced font");
}

TEST(GlyphrakeCellWalk, WalksOddFramesByColumnOneAndTheFirstInteriorRow)
{
    // A frame pixel in column 1 one row down makes a band one row high; the
    // rows under it are a band of their own. A gap in a frame line away from
    // the searched places is accepted.
    Walked w = Walk(
        {
            "++++++++",
            "+.:+#+.+",
            "++.+.+++",
            "+#.+.+.+",
            "++++.+++",
        },
        false);
    ASSERT_TRUE(w.ok) << w.fault.message;
    EXPECT_EQ(w.fm.dyAscent, 1);
    EXPECT_EQ(w.fm.dyDescent, 0);
    ExpectGlyph(w.fm, ' ', 2, 1, 1);
    ExpectGlyph(w.fm, '!', 1, 4, 1);
    ExpectGlyph(w.fm, '"', 0, 6, 1);
    ExpectGlyph(w.fm, '#', 1, 1, 3);
    EXPECT_EQ(w.fm.chMost, '#');
}

TEST(GlyphrakeCellWalk, FillsTheTableWithExactly96Cells)
{
    std::vector<CellArt> band = {{":"}};
    std::vector<CellArt> rest = std::vector<CellArt>(95, CellArt{"#"});
    band.insert(band.end(), rest.begin(), rest.end());
    Walked w = Walk(FramedSheet({band}), true);
    ASSERT_TRUE(w.ok) << w.fault.message;
    EXPECT_EQ(w.fm.chMost, 127);
    ExpectGlyph(w.fm, 127, 1, 1 + 95 * 2, 1);
}

TEST(GlyphrakeCellWalk, RefusesAFontWhoseByteCountDoesNotFit32Bits)
{
    // A mono space 2,800,000 columns wide and 64 rows high, then 95 narrow
    // glyphs that each take its width: 17,203,200,000 bits.
    const int64_t dxSpace = 2800000;
    const int64_t dyBand = 64;
    const int64_t width = 1 + dxSpace + 1 + 95 * 2;
    const int64_t height = dyBand + 2;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), pxBlank);
    auto at = [&](int64_t x, int64_t y) -> uint8_t & {
        return pixels[static_cast<size_t>(y * width + x)];
    };
    for (int64_t x = 0; x < width; ++x)
        at(x, 0) = at(x, height - 1) = pxFrame;
    for (int64_t y = 0; y < height; ++y) {
        at(0, y) = at(dxSpace + 1, y) = pxFrame;
        for (int64_t cell = 0; cell < 95; ++cell)
            at(dxSpace + 3 + 2 * cell, y) = pxFrame;
    }
    at(dxSpace, dyBand) = pxExtent;
    for (int64_t cell = 0; cell < 95; ++cell)
        at(dxSpace + 2 + 2 * cell, 1) = pxInk;

    Sheet sheet;
    Fault fault;
    ASSERT_TRUE(CheckSheet(pixels.data(), static_cast<int32_t>(pixels.size()), &sheet, &fault))
        << fault.message;
    FontMetrics fm{};
    fm.fMono = true;
    EXPECT_FALSE(WalkCells(sheet, &fm, &fault));
    EXPECT_STREQ(
        fault.message,
        "font is too large: 268800000 glyph columns of 64 rows need more than 2147483647 bitmap bytes");
}

}  // namespace
