// The font model that import reads once and writes every output from: its
// glyphs keep FreeType's grey levels on request, and both advances.
#include <gtest/gtest.h>

#include <string>

#include "sheetkit/font/font_opening.h"
#include "sheetkit/font/glyph_rendering.h"
#include "sheetkit/support/reporter.h"
#include "tests/support/required_tool.h"

namespace {

// An outline font and a bitmap font, one for each test below.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kFixed = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";

// Builds the request both tests start from. Coverage is not asked for here, so a test that wants
// grey levels sets fCoverage itself.
FontRequest Request(const std::string &path, int32_t dyPixels, Hinting hinting)
{
    FontRequest request;
    request.path = path;
    request.dyPixels = dyPixels;
    request.hinting = hinting;
    // Maps cells straight to their own character codes. The bound stops one short of cchTable, so
    // the table's last entry keeps its default.
    for (int ch = chFirst; ch < chFirst + cchTable - 1; ++ch)
        request.cellCodePoints[ch - chFirst] = static_cast<uint32_t>(ch);
    request.fFontset = true;
    // One flag per Unicode code point, indexed by the code point itself, so 0x10FFFF must still be
    // a valid index.
    request.extras.resize(0x10FFFF + 1);
    // These two flags are why the outline test expects exactly two extras.
    request.extras[0xE9] = request.extras[0x20AC] = true;
    return request;
}

::testing::AssertionResult ReadModel(const FontRequest &request, FontModel *model)
{
    OpenedFont font;
    // The order matters: rendering needs the font that OpenFont filled in, and || skips it when
    // opening fails. The opened font ends with this function, while callers go on reading the
    // model.
    if (OpenFont(request, &font) != exitClean || RenderFontModel(request, &font, model) != exitClean)
        return ::testing::AssertionFailure() << request.path << " gives no model";
    return ::testing::AssertionSuccess();
}

// Every glyph of the model, the ASCII cells' and the extras'.
std::vector<const FontGlyph *> Glyphs(const FontModel &model)
{
    // The pointers lead into the caller's model, so it must outlive the list and keep its glyphs
    // where they are.
    std::vector<const FontGlyph *> glyphs;
    for (const FontGlyph &glyph : model.cells)
        if (glyph.fPresent)
            glyphs.push_back(&glyph);
    for (const FontGlyph &glyph : model.extras)
        glyphs.push_back(&glyph);
    return glyphs;
}

// The coverage box holds no row or column without coverage at its edges.
bool Trimmed(const GlyphCoverage &coverage)
{
    // Each flag turns true at the first covered pixel on its edge, and a corner pixel counts for
    // two edges. A 0 by 0 box runs neither loop and gives false, so the caller checks dx first.
    bool top = false, bottom = false, left = false, right = false;
    for (int32_t x = 0; x < coverage.dx; ++x) {
        top = top || coverage.Level(x, 0);
        bottom = bottom || coverage.Level(x, coverage.dy - 1);
    }
    for (int32_t y = 0; y < coverage.dy; ++y) {
        left = left || coverage.Level(0, y);
        right = right || coverage.Level(coverage.dx - 1, y);
    }
    return top && bottom && left && right;
}

TEST(FontModel, OutlineGlyphsKeepTheirGreyLevelsAndBothAdvances)
{
    REQUIRE_FONT(kSans);
    for (Hinting hinting : {Hinting::autoHinter, Hinting::font, Hinting::none}) {
        SCOPED_TRACE(static_cast<int>(hinting));
        FontRequest request = Request(kSans, 11, hinting);
        request.fCoverage = true;
        FontModel model;
        ASSERT_TRUE(ReadModel(request, &model));
        ASSERT_EQ(model.extras.size(), 2u);
        // Counts pixels strictly between blank and full over all glyphs of one hinting mode, so
        // each mode must reach the threshold by itself.
        int cGrey = 0;
        for (const FontGlyph *glyph : Glyphs(model)) {
            SCOPED_TRACE(glyph->codePoint);
            const GlyphBitmap &bitmap = glyph->bitmap;
            const GlyphCoverage &coverage = glyph->coverage;
            // Only the space draws nothing, in grey as in ink.
            EXPECT_EQ(coverage.dx == 0, glyph->codePoint == ' ');
            EXPECT_EQ(bitmap.dx == 0, glyph->codePoint == ' ');
            if (coverage.dx) {
                EXPECT_TRUE(Trimmed(coverage));
                EXPECT_EQ(coverage.levels.size(), static_cast<size_t>(coverage.dx) * coverage.dy);
                // Grey and 1-bit ink are drawn from one outline, a pixel apart at most.
                EXPECT_LE(std::abs(coverage.xLeft - bitmap.xLeft), 1);
                EXPECT_LE(std::abs(coverage.yTop - bitmap.yTop), 1);
            }
            for (uint8_t level : coverage.levels)
                cGrey += level > 0 && level < 255;
            if (hinting != Hinting::none) {
                // Advances are in 1/65536 pixel: 7 whole pixels are 7 * 65536 = 458752, remainder
                // 0, while 7.5 pixels would leave 32768.
                EXPECT_EQ(bitmap.advance16Hinted % 65536, 0) << "a hinted advance is whole pixels";
            }
            // The advance in use is the hinted one just for the font's own hinting. The
            // auto-hinter, like no hinting, keeps the linear one.
            EXPECT_EQ(bitmap.advance16,
                      hinting == Hinting::font ? bitmap.advance16Hinted : bitmap.advance16Linear);
            // Hinting moves an advance by a pixel or two, no more.
            EXPECT_LE(std::abs(bitmap.advance16Linear - bitmap.advance16Hinted), 2 * 65536);
        }
        EXPECT_GT(cGrey, 500) << "an outline font's coverage is grey at its edges";
    }
    // 'm' is wider than 'i' by its linear advance as by the hinted one.
    FontModel model;
    ASSERT_TRUE(ReadModel(Request(kSans, 11, Hinting::none), &model));
    // Asks for more than twice the width, so a model that gave both letters one advance would
    // fail.
    EXPECT_GT(model.cells['m' - chFirst].bitmap.advance16Linear,
              2 * model.cells['i' - chFirst].bitmap.advance16Linear);
    EXPECT_EQ(model.cells['m' - chFirst].coverage.dx, 0) << "no grey levels unless asked for";
}

TEST(FontModel, StrikeCoverageIsItsBitsExactly)
{
    REQUIRE_FONT(kFixed);
    FontRequest request = Request(kFixed, 0, Hinting::autoHinter);
    request.fCoverage = true;
    FontModel model;
    ASSERT_TRUE(ReadModel(request, &model));
    EXPECT_TRUE(model.fStrike);
    for (const FontGlyph *glyph : Glyphs(model)) {
        SCOPED_TRACE(glyph->codePoint);
        const GlyphBitmap &bitmap = glyph->bitmap;
        const GlyphCoverage &coverage = glyph->coverage;
        // Equal sizes are asserted first because the pixel loops below index both bitmaps by the
        // ink's bounds.
        ASSERT_EQ(coverage.dx, bitmap.dx);
        ASSERT_EQ(coverage.dy, bitmap.dy);
        if (!bitmap.dx)
            continue;
        EXPECT_EQ(coverage.xLeft, bitmap.xLeft);
        EXPECT_EQ(coverage.yTop, bitmap.yTop);
        for (int32_t y = 0; y < bitmap.dy; ++y)
            for (int32_t x = 0; x < bitmap.dx; ++x)
                EXPECT_EQ(coverage.Level(x, y), bitmap.Ink(x, y) ? 255 : 0);
        // A strike has a single advance, so both fields must agree. Blank glyphs were skipped
        // above and don't reach these checks.
        EXPECT_EQ(bitmap.advance16Linear, bitmap.advance16Hinted);
        EXPECT_EQ(bitmap.dxAdvance, 6);
    }
}

}  // namespace
