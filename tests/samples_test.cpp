// The samples in examples/: what the build makes of them, and the promises
// the two fonts keep (codes 32 to 126, digits of one width, descenders, no
// ink lost to the digit width or the band height, nothing for sheetkit lint
// to warn about).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "glyph_oracle.h"
#include "run_tool.h"
#include "sheet_art.h"

namespace {

// Gives the text art as a list of rows, read from the source tree and not from the build's output.
std::vector<std::string> SampleArt(const std::string &name)
{
    return ReadArtFile(SAMPLES_SOURCE "/" + name + ".txt");
}

// Counts '#' cells over all rows; an empty list gives 0.
long CountInk(const std::vector<std::string> &rows)
{
    long n = 0;
    for (const std::string &row : rows)
        n += std::count(row.begin(), row.end(), '#');
    return n;
}

TEST(Samples, BuildTurnsTheTextArtIntoTheseSheets)
{
    // The expected sheet is worked out from the text art by SheetFromArt, then compared byte for
    // byte with the .raw file the build left in SAMPLES_BUILT.
    for (const char *name : {"Sans11", "Fixed5x7"})
        EXPECT_TRUE(ReadFile(SAMPLES_BUILT "/" + std::string(name) + ".raw") == SheetFromArt(SampleArt(name)))
            << name << ".raw differs from " << name << ".txt";
}

TEST(Samples, CommittedPhotoPngIsWhatTheGeneratorDraws)
{
    // The raw photo is 128 by 96 pixels at three bytes each, 36864 bytes in all.
    EXPECT_EQ(ReadFile(SAMPLES_BUILT "/photo.raw").size(), 128u * 96 * 3);
    const std::string committed = ReadFile(SAMPLES_SOURCE "/photo.png");
    // ReadFile returns an empty string for a missing file, so without this check two missing
    // pictures would compare equal and pass.
    EXPECT_FALSE(committed.empty());
    EXPECT_TRUE(committed == ReadFile(SAMPLES_BUILT "/photo.png"))
        << "examples/photo.png is stale: copy the build's examples/photo.png over it";
}

TEST(Samples, CommittedChartIsWhatSheetkitDrawsOfSans11)
{
    const std::string committed = ReadFile(SAMPLES_SOURCE "/Sans11-chart.png");
    EXPECT_FALSE(committed.empty());
    // Compares whole files, so a different compression or chunk layout counts as stale even when
    // the pixels agree.
    EXPECT_TRUE(committed == ReadFile(SAMPLES_BUILT "/Sans11-chart.png"))
        << "examples/Sans11-chart.png is stale: copy the build's examples/Sans11-chart.png over it";
}

TEST(Samples, CommittedPhotoDitherPngIsWhatTheBuildDraws)
{
    const std::string committed = ReadFile(SAMPLES_SOURCE "/photo-dither.png");
    // Guards the comparison below against passing when neither picture could be read.
    EXPECT_FALSE(committed.empty());
    EXPECT_TRUE(committed == ReadFile(SAMPLES_BUILT "/photo-dither.png"))
        << "examples/photo-dither.png is stale: copy the build's examples/photo-dither.png over it";
}

TEST(Samples, FontsCoverPrintableAsciiAndKeepEveryInkPixel)
{
    // Expected line height, ascent and digit width for each reading of the art; Fixed5x7 must give
    // the same three numbers as mono and as proportional.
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
        // The glyph checks below rely on the font reaching '~', so a wrong last character ends the
        // test here.
        ASSERT_EQ(font.chMost, '~');

        long inkInFont = 0;
        for (const ExpectedGlyph &glyph : font.glyphs) {
            if (glyph.ch != ' ') {
                EXPECT_GT(CountInk(glyph.rows), 0) << "no ink for '" << static_cast<char>(glyph.ch) << "'";
            }
            inkInFont += CountInk(glyph.rows);
        }
        // Both sides count '#', so the sums match when no ink is lost between the art and the
        // glyph rows; one clipped pixel leaves the font's sum one short.
        EXPECT_EQ(inkInFont, CountInk(art)) << "ink cut off by the digit width or the band height";

        for (char ch : std::string("gjpqy")) {
            const std::vector<std::string> &rows = font.Glyph(ch).rows;
            // Skips the dyAscent rows above the baseline, leaving 11 - 9 = 2 rows for Sans11 and 8
            // - 7 = 1 for Fixed5x7.
            const std::vector<std::string> descent(rows.begin() + font.dyAscent, rows.end());
            EXPECT_GT(CountInk(descent), 0) << "no descender for '" << ch << "'";
        }
    }
}

TEST(Samples, SheetkitLintFindsNothingToWarnAbout)
{
    const std::pair<const char *, const char *> runs[] = {
        {"Sans11", "proportional"}, {"Fixed5x7", "mono"}, {"Fixed5x7", "proportional"}};
    // The mode must suit the sheet: Sans11 is linted as proportional alone, Fixed5x7 both ways. On
    // a nonzero exit status the message carries the tool's stdout and stderr.
    for (const auto &[name, mode] : runs) {
        ToolRun lint = RunTool(SHEETKIT_PATH, {"lint", SAMPLES_BUILT "/" + std::string(name) + ".raw", mode});
        EXPECT_EQ(lint.status, 0) << name << " " << mode << ":\n" << lint.out << lint.err;
    }
}

}  // namespace
