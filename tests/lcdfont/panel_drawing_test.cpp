// The colour drawing of <lcdfont/font.h> on the host, onto a 130 x 130
// screen in memory (firmware/screen_host.h) with the sample font and photo:
// what it draws against sheetkit preview, the windows it opens, the cut at
// each edge, and the ends of int. This file is always built with
// -fsanitize=address,undefined, so that an overflow fails the test.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include <lcdfont/font.h>

#include "tests/firmware/screen_host.h"
#include "tests/support/panel_screen.h"
#include "tests/support/run_tool.h"

#include "Sans11.inc"  // g_fontSans11, from the build's samples

namespace {

// clang-format off
const uchar s_imgPhoto[] =
#include "photo.inc"
    ;
// clang-format on
const PHOTO g_photo(s_imgPhoto);

// The same generated files that are compiled into this test, so sheetkit and the header work from
// one set of font and photo bytes.
const std::string kFontInc = SAMPLES_BUILT "/Sans11.inc";
const std::string kPhotoInc = SAMPLES_BUILT "/photo.inc";

// The expected side of each comparison: one byte a pixel, row after row, so pixel (x, y) sits at y
// * dxyPanel + x.
Screen ScreenOf(uint8_t colour)
{
    return Screen(dxyPanel * dxyPanel, colour);
}

// Sets the pixels directly instead of through Fill, so that the background adds nothing to cWindow
// or cpxStreamed, which later checks count.
SCREEN FilledScreen(uint8_t colour)
{
    SCREEN screen;
    screen.apx.assign(screen.apx.size(), colour);
    return screen;
}

struct TextCase {
    std::string text;
    int dxGap;
};

// The returned width counts gaps between glyphs but none after the last, so it must equal both the
// preview's row length and DxString.
TEST(PanelDrawing, DrawsTextAsSheetkitPreviewShowsItOpaqueAndTransparent)
{
    for (const TextCase &c :
         std::vector<TextCase>{{"Hello", 0}, {"Hello, AVR!", 1}, {"0123 gjpqy", 3}, {"@W~", 2}}) {
        SCOPED_TRACE("\"" + c.text + "\" gap " + std::to_string(c.dxGap));
        const std::vector<std::string> art = PreviewArt(SHEETKIT_PATH, kFontInc, c.text, c.dxGap);
        // One string for each pixel row. Stopping here on a mismatch also keeps art[0] below from
        // reading an empty list.
        ASSERT_EQ(art.size(), g_fontSans11.dy);

        // The background 0x03 differs from the ink and the ground colour, so a pixel left out
        // shows up as well as one drawn outside the text.
        SCREEN screen = FilledScreen(0x03);
        const uint dxDrawn = g_fontSans11.DrawString(screen, 3, 5, c.text.c_str(), 0xFF, 0xE0, c.dxGap);
        EXPECT_EQ(dxDrawn, art[0].size());
        EXPECT_EQ(dxDrawn, g_fontSans11.DxString(c.text.c_str(), c.dxGap));
        Screen expected = ScreenOf(0x03);
        PaintArt(&expected, art, 3, 5, 0xFF, 0xE0);
        EXPECT_TRUE(SameScreen(screen.apx, expected));

        SCREEN ink = FilledScreen(0x03);
        EXPECT_EQ(g_fontSans11.DrawString(ink, 3, 5, c.text.c_str(), 0xFC, INK_ONLY(), c.dxGap), dxDrawn);
        Screen expectedInk = ScreenOf(0x03);
        // The ground of -1 is the counterpart of INK_ONLY(): the blank pixels of the art must
        // still hold 0x03.
        PaintArt(&expectedInk, art, 3, 5, 0xFC, -1);
        EXPECT_TRUE(SameScreen(ink.apx, expectedInk));
    }
}

TEST(PanelDrawing, OpaqueTextTakesOneWindowForEachGlyphAndEachGap)
{
    for (uint dxGap : {0u, 1u, 4u}) {
        SCREEN screen;
        g_fontSans11.DrawString(screen, 0, 0, "Hello", 0xFF, 0x00, dxGap);
        // "Hello" has 5 glyphs and 4 gaps between them: 5 + 4 = 9 windows, while a gap of 0 must
        // not open an empty one.
        EXPECT_EQ(screen.cWindow, dxGap == 0 ? 5 : 9) << "gap " << dxGap;
        // The windows must tile the text's rectangle, each pixel sent once. A gap of 4 adds 4 * 4
        // = 16 columns to the glyphs' widths.
        EXPECT_EQ(screen.cpxStreamed,
                  static_cast<long>(g_fontSans11.DxString("Hello", dxGap) * g_fontSans11.dy));
    }
    // Transparent text writes only its ink.
    SCREEN screen;
    // With no ground argument the text is transparent, so the count of pixels sent must equal the
    // '#' in the preview.
    g_fontSans11.DrawString(screen, 0, 0, "Hello", 0xFF);
    const std::vector<std::string> art = PreviewArt(SHEETKIT_PATH, kFontInc, "Hello", 0);
    long cInk = 0;
    for (const std::string &row : art)
        for (char ch : row)
            cInk += ch == '#';
    EXPECT_EQ(screen.cpxStreamed, cInk);
}

TEST(PanelDrawing, DrawsThePhotoAsSheetkitPreviewShowsIt)
{
    int dx = 0;
    // The temporary ScratchDir lives until the end of this full expression, long enough for the
    // call that works in it.
    const std::vector<uint8_t> photo = PreviewPhoto(SHEETKIT_PATH, kPhotoInc, ScratchDir().path, &dx);
    ASSERT_EQ(dx, static_cast<int>(g_photo.Dx()));
    SCREEN screen = FilledScreen(0x03);
    g_photo.Draw(screen, 1, 2);
    Screen expected = ScreenOf(0x03);
    PaintPhoto(&expected, photo, dx, 1, 2);
    EXPECT_TRUE(SameScreen(screen.apx, expected));
    // A photo that lies wholly on the screen goes out as one window, not one for each row.
    EXPECT_EQ(screen.cWindow, 1);
}

// Text and the photo across each edge and corner, by whole glyphs and parts
// of one, and wholly off: what lands on the screen is the preview's, the
// rest of the screen is as it was.
TEST(PanelDrawing, CutsOffAtAllFourEdges)
{
    const char kText[] = "Hgjq|W";
    const std::vector<std::string> art = PreviewArt(SHEETKIT_PATH, kFontInc, kText, 1);
    const int dxText = static_cast<int>(art.at(0).size()), dyText = static_cast<int>(art.size());
    int dxPhoto = 0;
    const std::vector<uint8_t> photo = PreviewPhoto(SHEETKIT_PATH, kPhotoInc, ScratchDir().path, &dxPhoto);
    // The preview gives one byte a pixel, so the byte count divided by the width is the height.
    const int dyPhoto = static_cast<int>(photo.size()) / dxPhoto;
    struct At {
        int x, y;
    };
    // The exact limits are here too: at x = -dxText the last column lands on -1, and at x = 130
    // the first is just past column 129. The last position leaves the photo's two rightmost
    // columns and cuts its three bottom rows.
    for (const At at : std::vector<At>{{-3, 10},
                                       {-11, 10},
                                       {10, -4},
                                       {10, -1},
                                       {130 - dxText / 2, 20},
                                       {129, 20},
                                       {20, 130 - dyText / 2},
                                       {20, 129},
                                       {-5, -5},
                                       {125, 125},
                                       {-5, 125},
                                       {125, -5},
                                       {-dxText, 0},
                                       {130, 0},
                                       {0, -dyText},
                                       {0, 130},
                                       {-dxPhoto + 2, 130 - dyPhoto + 3}}) {
        SCOPED_TRACE("at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        // Each drawing gets its own screen, filled with a value that is neither the ink 0xFF nor
        // the ground 0x00, so stray ground pixels show.
        SCREEN opaque = FilledScreen(0x55), ink = FilledScreen(0x55), picture = FilledScreen(0x55);
        g_fontSans11.DrawString(opaque, at.x, at.y, kText, 0xFF, 0x00, 1);
        g_fontSans11.DrawString(ink, at.x, at.y, kText, 0xFF, INK_ONLY(), 1);
        g_photo.Draw(picture, at.x, at.y);
        Screen expectedOpaque = ScreenOf(0x55), expectedInk = ScreenOf(0x55), expectedPhoto = ScreenOf(0x55);
        PaintArt(&expectedOpaque, art, at.x, at.y, 0xFF, 0x00);
        PaintArt(&expectedInk, art, at.x, at.y, 0xFF, -1);
        PaintPhoto(&expectedPhoto, photo, dxPhoto, at.x, at.y);
        EXPECT_TRUE(SameScreen(opaque.apx, expectedOpaque));
        EXPECT_TRUE(SameScreen(ink.apx, expectedInk));
        EXPECT_TRUE(SameScreen(picture.apx, expectedPhoto));
    }
}

// Positions and gaps at the ends of int: nothing overflows (the sanitizer
// would stop the test), nothing lands off the screen or the frame, and the
// width DrawString returns stops at UINT_MAX.
TEST(DrawingAtTheEndsOfInt, FrameDrawingNeitherOverflowsNorDrawsOutside)
{
    const uint dxA = g_fontSans11.DxChar('A'), dxB = g_fontSans11.DxChar('B');
    // A frame row of 128 pixels takes 16 bytes at one bit a pixel.
    std::vector<uchar> pb(16 * g_fontSans11.dy, 0);
    FRAME frame = {pb.data(), 128, g_fontSans11.dy};
    // The width comes back even when nothing of the glyph is visible, so callers can still advance
    // by it.
    EXPECT_EQ(g_fontSans11.DrawChar(frame, 0, INT_MAX, 'A', 1), dxA);
    EXPECT_EQ(g_fontSans11.DrawChar(frame, INT_MAX, 0, 'A', 1), dxA);
    EXPECT_EQ(g_fontSans11.DrawChar(frame, INT_MIN, INT_MIN, 'A', 1, 0), dxA);
    EXPECT_EQ(g_fontSans11.DrawChar(frame, 0, INT_MIN + 1, 'A', 1), dxA);
    EXPECT_EQ(g_fontSans11.DrawString(frame, INT_MAX - 3, 0, "AB", 1), dxA + dxB);
    // The gap alone is UINT_MAX, so adding the glyph widths must stop there; a wrapped sum would
    // give dxA + dxB - 1.
    EXPECT_EQ(g_fontSans11.DrawString(frame, INT_MAX, INT_MAX, "AB", 1, 0, UINT_MAX), UINT_MAX);
    EXPECT_EQ(g_fontSans11.DrawString(frame, INT_MIN, 0, "AB", 1, 0), dxA + dxB);
    EXPECT_EQ(g_fontSans11.DrawString(frame, INT_MIN, 0, "AB", 1, INK_ONLY(), UINT_MAX), UINT_MAX);
    EXPECT_EQ(std::vector<uchar>(pb.size(), 0), pb) << "drew inside the frame";
    // A gap past INT_MAX: A at column 0, B beyond every column.
    EXPECT_EQ(g_fontSans11.DrawString(frame, 0, 0, "AB", 1, INK_ONLY(), 0x80000000u),
              0x80000000u + dxA + dxB);
    // A lone 'A' in a second frame is the reference: a B whose position wrapped round would leave
    // extra bits in pb.
    std::vector<uchar> pbA(pb.size(), 0);
    FRAME frameA = {pbA.data(), 128, g_fontSans11.dy};
    g_fontSans11.DrawChar(frameA, 0, 0, 'A', 1);
    EXPECT_EQ(pb, pbA);
    EXPECT_EQ(g_fontSans11.DxString("AB", 0x80000000u), 0x80000000u + dxA + dxB);
    EXPECT_EQ(g_fontSans11.DxString("AB", UINT_MAX), UINT_MAX);
    // Two gaps of 2147483647 make 4294967294, one short of UINT_MAX, so the three glyph widths
    // push the sum to its limit.
    EXPECT_EQ(g_fontSans11.DxString("ABC", UINT_MAX / 2), UINT_MAX);
}

TEST(DrawingAtTheEndsOfInt, PanelDrawingNeitherOverflowsNorDrawsOutside)
{
    SCREEN screen = FilledScreen(0x55);
    for (const int x : {INT_MIN, INT_MIN + 1, -1000000, INT_MAX - 3, INT_MAX})
        for (const int y : {INT_MIN, INT_MAX - 2, INT_MAX}) {
            // Each y here is off the screen, which matters for x = INT_MIN with the gap
            // 0x80000000: B's column then adds up to dxA, a visible one, and y alone keeps it off.
            g_fontSans11.DrawString(screen, x, y, "AB", 0xFF, 0x00, UINT_MAX);
            g_fontSans11.DrawString(screen, x, y, "AB", 0xFF, INK_ONLY(), 0x80000000u);
            g_fontSans11.DrawChar(screen, x, y, 'W', 0xFF, 0x00);
            g_photo.Draw(screen, x, y);
            screen.Fill(x, y, 5, 5, 0x00);
        }
    // One comparison covers all 15 positions, since the screen is never refilled between them.
    EXPECT_TRUE(SameScreen(screen.apx, ScreenOf(0x55)));
    const uint dxAB = g_fontSans11.DxString("AB");
    EXPECT_EQ(g_fontSans11.DrawString(screen, INT_MAX - 3, 0, "AB", 0xFF, 0x00), dxAB);
    EXPECT_EQ(g_fontSans11.DrawString(screen, INT_MAX - 3, 0, "AB", 0xFF), dxAB);
    // This A does land on the screen; the Fill that follows paints over it before the next
    // comparison.
    EXPECT_EQ(g_fontSans11.DrawString(screen, 0, 0, "AB", 0xFF, 0x00, 0x80000000u), 0x80000000u + dxAB);
    // The widest rectangles reach across the whole screen, cut to it.
    screen.Fill(INT_MIN, INT_MIN, UINT_MAX, UINT_MAX, 0xE0);
    // INT_MIN + UINT_MAX is 2147483647, far beyond column 129, so the cut rectangle is the whole
    // screen.
    EXPECT_TRUE(SameScreen(screen.apx, ScreenOf(0xE0)));
    // Height 2 from y = -1 covers rows -1 and 0, so row 0 alone changes. A width taken as a signed
    // int would be -1 and draw nothing.
    screen.Fill(-1, -1, UINT_MAX, 2, 0x1C);
    Screen expected = ScreenOf(0xE0);
    for (int x = 0; x < dxyPanel; ++x)
        expected[x] = 0x1C;
    EXPECT_TRUE(SameScreen(screen.apx, expected));
}

}  // namespace
