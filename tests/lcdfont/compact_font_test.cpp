// The compact font: sheetkit's table of Debian's DejaVu Sans and Liberation
// Sans, drawn by <lcdfont/compact.h> on the host, against FreeType's own
// rendering: each glyph's pixels where FreeType puts them, each level its
// coverage rounded, strings as wide as FreeType lays them out; the edge
// pixels' colours mixed in linear light; the cut at every edge and the ends
// of int. This file is always built with -fsanitize=address,undefined, so
// that an overflow fails the test.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/firmware/screen_host.h"
#include "tests/support/avr_firmware.h"
#include <lcdfont/compact.h>
#include "sheetkit/font/compact_writer.h"
#include "sheetkit/formats/png_picture.h"
#include "common/lcd_colour.h"
#include "tests/support/png_pixels.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/support/utf8_text.h"

namespace {

// The fonts are read from Debian's install paths. A test names the font with REQUIRE_FONT before
// it renders from the file or imports it.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";
// Plain ASCII only: the layout sums look a character's glyph up at its code less that of the
// space, which works for ' ' to '~' alone.
const char kSample[] = "Hello, World! 0123";
const std::string kFirmware = FIRMWARE_SOURCES;
const std::string kHeaders = FIRMWARE_INCLUDE;

// A glyph as FreeType draws it: mono for 1 bit, grey for more, auto-hinted.
struct FreeTypeGlyph {
    // left is the bitmap's first column counted from the pen, negative when the ink starts before
    // it; top is the bitmap's first row counted upwards from the baseline, while the rows of
    // coverage run downwards.
    int left = 0, top = 0, dx = 0, dy = 0;
    int dxAdvance = 0;              // the linear advance, rounded
    // Row by row without padding, so pixel (x, y) is at y * dx + x whatever pitch FreeType's own
    // bitmap had.
    std::vector<uint8_t> coverage;  // 0 to 255
};

// glyphs[i] is the glyph of codePoints[i]. A character the face lacks is in neither list, so
// finding a glyph by ch - ' ' needs a face that has the whole of ' ' to '~'.
struct FreeTypeFont {
    int dyAscent = 0, dyDescent = 0;
    std::vector<unsigned> codePoints;
    std::vector<FreeTypeGlyph> glyphs;  // by code point, ' ' to '~' first
};

// ' ' is 32 and '~' is 126, which makes 95 characters; CheckAgainstFreeType takes that number as
// the sign of a font that is ASCII and nothing else.
std::vector<unsigned> Ascii()
{
    std::vector<unsigned> codePoints;
    for (unsigned cp = ' '; cp <= '~'; ++cp)
        codePoints.push_back(cp);
    return codePoints;
}

// The EXPECTs report a failure but do not stop the function, which goes on to use the face, so the
// font file has to be there before the call.
FreeTypeFont RenderFont(const std::string &path, int dyPixels, int cbitPixel,
                        const std::vector<unsigned> &codePoints = Ascii())
{
    FreeTypeFont font;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(dyPixels)), 0);
    // FreeType's metrics are in 64ths of a pixel, and adding 63 before the shift rounds up, so
    // that no part of a row is lost: an ascender of 11.25 pixels is 720, and (720 + 63) >> 6 is
    // 12.
    font.dyAscent = static_cast<int>((face->size->metrics.ascender + 63) >> 6);
    // The descender is negative below the baseline, so it is negated first and then rounded up:
    // -2.5 pixels is -160, and (160 + 63) >> 6 gives 3 rows.
    font.dyDescent = static_cast<int>((-face->size->metrics.descender + 63) >> 6);
    const bool fMono = cbitPixel == 1;
    for (unsigned cp : codePoints) {
        // Index 0 is the face's missing-glyph box. Such a character is left out here, so the
        // result may hold fewer code points than were asked for.
        if (FT_Get_Char_Index(face, cp) == 0)
            continue;
        font.codePoints.push_back(cp);
        // The hinting target goes with the render mode below: outlines hinted for black and white
        // when one bit is wanted, for grey otherwise. A mismatch would move the edges that the
        // pixel comparison relies on.
        EXPECT_EQ(
            FT_Load_Char(face, static_cast<FT_ULong>(cp),
                         FT_LOAD_FORCE_AUTOHINT | (fMono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL)),
            0);
        EXPECT_EQ(FT_Render_Glyph(face->glyph, fMono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL), 0);
        // This refers to the face's one glyph slot, which the next FT_Load_Char fills anew; what
        // is needed is copied out before the loop goes on.
        const FT_Bitmap &bitmap = face->glyph->bitmap;
        FreeTypeGlyph glyph;
        glyph.left = face->glyph->bitmap_left;
        glyph.top = face->glyph->bitmap_top;
        glyph.dx = static_cast<int>(bitmap.width);
        glyph.dy = static_cast<int>(bitmap.rows);
        // The linear advance is in 65536ths of a pixel, and adding half of that rounds to the
        // nearest: 6.5 pixels is 425984, and with 32768 added the shift gives 7.
        glyph.dxAdvance = static_cast<int>((face->glyph->linearHoriAdvance + 32768) >> 16);
        for (int y = 0; y < glyph.dy; ++y)
            for (int x = 0; x < glyph.dx; ++x) {
                // Rows are pitch bytes apart, which may be more than the pixels need, so the row's
                // start is worked out from the pitch and not from dx.
                const unsigned char *row = bitmap.buffer + y * bitmap.pitch;
                // A mono row packs eight pixels to a byte with the leftmost in the high bit: x =
                // 10 is in row[1], shifted right by 7 - 2 = 5. A set bit becomes 255, so that both
                // modes give coverage on the same scale.
                glyph.coverage.push_back(fMono ? ((row[x / 8] >> (7 - x % 8) & 1) ? 255 : 0) : row[x]);
            }
        font.glyphs.push_back(glyph);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return font;
}

// Turns FreeType's rendering into the table writer's input, so that a test can call
// CompactFontTable in this process without running sheetkit. No kerning pairs are filled in.
CompactFontInput InputOf(const FreeTypeFont &font, int cbitPixel)
{
    CompactFontInput input;
    input.dyAscent = font.dyAscent;
    input.dyDescent = font.dyDescent;
    input.cbitPixel = cbitPixel;
    // The glyphs go over in the order of font.codePoints, which RenderFont keeps ascending as its
    // lists of code points are.
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const FreeTypeGlyph &glyph = font.glyphs[i];
        CompactGlyphInput in;
        in.codePoint = font.codePoints[i];
        in.xLeft = glyph.left;
        in.yTop = glyph.top;
        in.dx = glyph.dx;
        in.dy = glyph.dy;
        in.dxAdvance = glyph.dxAdvance;
        in.coverage = glyph.coverage;
        input.glyphs.push_back(in);
    }
    return input;
}

// A screen of any size with the panel's primitive; a window that is empty
// or leaves it fails the test.
struct CANVAS {
    // dx and dy must stay declared before apx: members are initialised in the order of their
    // declaration, and apx takes its size from dx * dy.
    uint dx, dy;
    std::vector<uchar> apx;
    // Counts the windows that were accepted. The tests use it to see that a lone glyph takes one
    // window at most and that a string off the screen takes none.
    long cWindow = 0;

    CANVAS(uint dxCanvas, uint dyCanvas, uchar colour) : dx(dxCanvas), dy(dyCanvas), apx(dx * dy, colour) {}
    uint Dx() const { return dx; }
    uint Dy() const { return dy; }
    // The source gives one colour for each pixel of the window, row by row from the left, and Next
    // is called exactly dxWindow * dyWindow times.
    template <class SOURCE>
    void Stream(uint x, uint y, uint dxWindow, uint dyWindow, SOURCE &source)
    {
        // The order matters with unsigned numbers: x >= dx is ruled out first, so dx - x cannot
        // wrap, and the size is compared with the room left instead of adding x to it. At x = 129
        // on a canvas 130 wide only a window one column wide passes.
        if (dxWindow == 0 || dyWindow == 0 || x >= dx || y >= dy || dxWindow > dx - x || dyWindow > dy - y) {
            ADD_FAILURE() << "window " << dxWindow << " x " << dyWindow << " at (" << x << ", " << y << ")";
            // Leaves before any pixel is written, so a bad window is a plain test failure and not
            // a write outside apx.
            return;
        }
        ++cWindow;
        for (uint yRow = y; yRow < y + dyWindow; ++yRow)
            for (uint xCol = x; xCol < x + dxWindow; ++xCol)
                apx[yRow * dx + xCol] = source.Next();
    }
    // There is no check of the range here: the caller keeps x and y on the canvas, as a negative
    // one would turn into a huge index.
    uchar At(int x, int y) const { return apx[static_cast<size_t>(y) * dx + static_cast<size_t>(x)]; }
};

struct FontCase {
    std::string path;
    int dyPixels;
    int cbitPixel;
};

// Two faces at three sizes and three depths make 18 cases.
std::vector<FontCase> AllCases()
{
    std::vector<FontCase> cases;
    for (const std::string &path : {kDejaVu, kLiberation})
        for (int dyPixels : {8, 11, 16})
            for (int cbitPixel : {1, 2, 4})
                cases.push_back({path, dyPixels, cbitPixel});
    return cases;
}

// Gives a trace such as "DejaVuSans.ttf 11 px 2 bit", the path cut after its last slash.
std::string Name(const FontCase &c)
{
    return c.path.substr(c.path.rfind('/') + 1) + " " + std::to_string(c.dyPixels) + " px " +
           std::to_string(c.cbitPixel) + " bit";
}

// What the drawing of one font shows against FreeType.
template <uint cbitPixel>
void CheckAgainstFreeType(const FreeTypeFont &font, const std::vector<uint8_t> &table)
{
    // The table's first two bytes are the line's height and its rows above the baseline, the same
    // two numbers the generated source gives to the constructor.
    const COMPACT_FONT<cbitPixel> compact(table.data(), table[0], table[1]);
    // The level of full ink: 1, 3 or 15 for 1, 2 or 4 bits.
    const uint levelTop = (1u << cbitPixel) - 1;
    const int dyAscent = static_cast<int>(compact.dyAscent);
    // At least, not equal: the line has to hold FreeType's ascent and descent but may be taller.
    // The rows expected below are therefore counted from the compact font's own dyAscent and not
    // from FreeType's.
    ASSERT_GE(dyAscent, font.dyAscent);
    ASSERT_GE(static_cast<int>(compact.dy), font.dyAscent + font.dyDescent);
    // The pen is well inside the canvas, so that ink left of the pen or above the line lands on
    // pixels that are compared instead of being cut off.
    const int xPen = 40, yLine = 30;
    for (size_t i = 0; i < font.codePoints.size(); ++i) {
        const unsigned cp = font.codePoints[i];
        SCOPED_TRACE("U+" + std::to_string(cp));
        const FreeTypeGlyph &glyph = font.glyphs[i];
        const std::string utf8 = Utf8(cp);
        const char *text = utf8.c_str();
        EXPECT_EQ(compact.DxCodePoint(cp), static_cast<uint>(glyph.dxAdvance));

        // Each level is FreeType's coverage rounded, read where FreeType puts it.
        CANVAS levels(130, 130, 0);
        CANVAS ink(130, 130, 0);
        EXPECT_EQ(compact.DrawString(levels, xPen, yLine, text, 0xFF, 0x00),
                  static_cast<uint>(glyph.dxAdvance));
        EXPECT_LE(levels.cWindow, 1);
        compact.DrawString(ink, xPen, yLine, text, 0xFC);
        // top counts upwards and the canvas downwards, so it is taken from the baseline's row:
        // with dyAscent 11 and top 8 the bitmap starts at row 30 + 11 - 8 = 33.
        const int xLeft = xPen + glyph.left, yTop = yLine + dyAscent - glyph.top;
        // The whole canvas is compared and not only the glyph's box, so that stray ink anywhere
        // else fails as well.
        for (int y = 0; y < 130; ++y)
            for (int x = 0; x < 130; ++x) {
                const bool fInBox = x >= xLeft && x < xLeft + glyph.dx && y >= yTop && y < yTop + glyph.dy;
                // The coverage is looked up only inside the box, where its index is valid; outside
                // it the level is 0.
                const uint level =
                    fInBox ? CoverageLevel(
                                 glyph.coverage[static_cast<size_t>((y - yTop) * glyph.dx + x - xLeft)],
                                 cbitPixel)
                           : 0;
                // The expected colour uses the header's own BlendColour, so this check is about
                // which level lands on which pixel. Whether the mixing itself is right is tested
                // by EdgeColoursMixInkAndBackgroundInLinearLight.
                const uchar expected = level == 0 ? 0x00 : lcdfont::BlendColour(0xFF, 0x00, level, levelTop);
                // Without a background there is nothing to mix with, so a pixel is inked when its
                // level is over half the top one: from 2 of 3 at 2 bits (4 > 3, while 2 is not)
                // and from 8 of 15 at 4 bits (16 > 15, while 14 is not).
                if (levels.At(x, y) != expected || ink.At(x, y) != (level * 2 > levelTop ? 0xFC : 0x00)) {
                    ADD_FAILURE() << "pixel (" << x - xPen << ", " << y - yLine << ") from the pen at level "
                                  << level;
                    // The first wrong pixel ends the check of this font: a glyph that is one
                    // column off would otherwise report a failure for a great many pixels.
                    return;
                }
            }
    }
    // The strings below find their glyphs by ch - ' ', so they are left out for a font with
    // characters beyond ASCII or with some of ASCII lacking.
    if (font.codePoints.size() != 95)
        return;
    // Strings as FreeType lays them out: the rounded advances summed.
    for (const char *text : {kSample, "gjpqy|W", "ffi Tj"}) {
        // Rounded advances are summed, not the exact ones rounded at the end: the pen stands on
        // whole pixels, so two advances of 6.5 pixels make 14 and not 13.
        int dxLayout = 0;
        for (const char *pch = text; *pch; ++pch)
            dxLayout += font.glyphs[static_cast<size_t>(*pch - ' ')].dxAdvance;
        EXPECT_EQ(compact.DxString(text), static_cast<uint>(dxLayout)) << text;
        // Opaque, the line's whole height from its start to its width is
        // painted, the gaps included.
        for (uint dxGap : {0u, 2u, 300u}) {
            // The marker has its first and third channels full and the middle one at 0, while a
            // mix of white and black raises the three together; a pixel still at this value was
            // therefore not painted.
            CANVAS canvas(130, 130, 0xE3);  // no mix of white and black
            const uint dxDrawn = compact.DrawString(canvas, 1, 2, text, 0xFF, 0x00, dxGap);
            // The gap stands between characters and not after the last: the 18 characters of
            // kSample have 17 gaps, so a gap of 2 adds 34 columns. strlen counts characters here
            // because the texts are ASCII.
            EXPECT_EQ(dxDrawn, static_cast<uint>(dxLayout) + dxGap * (static_cast<uint>(strlen(text)) - 1));
            int cLeft = 0;
            // x stops at the canvas's edge as well as at the string's end, since a gap of 300
            // makes the string far wider than the canvas.
            for (int y = 2; y < 2 + static_cast<int>(compact.dy); ++y)
                for (int x = 1; x < 130 && x < 1 + static_cast<int>(dxDrawn); ++x)
                    cLeft += canvas.At(x, y) == 0xE3;
            EXPECT_EQ(cLeft, 0) << "pixels left as they were in \"" << text << "\" with gap " << dxGap;
        }
    }
}

// The table of a compact font's text: its bytes, the comments left out.
std::vector<uint8_t> TableOfText(const std::string &text)
{
    // Only bytes written as 0x and two digits are taken. A table in decimal, such as the one
    // textOf writes further down, would come out empty.
    std::vector<uint8_t> table;
    const size_t first = text.find("PROGMEM = {"), end = text.find("};", first);
    // When the text has no table, first is npos and the loop does not run, which gives an empty
    // vector; callers check for that before they read table[0].
    for (size_t at = first; at != std::string::npos && at < end; ++at) {
        // Comments are jumped over whole, because the listing in them may hold text that looks
        // like a byte. Each jump ends on the comment's last character, and the loop's own step
        // moves past it.
        if (text.compare(at, 2, "//") == 0)
            at = text.find('\n', at);
        else if (text.compare(at, 2, "/*") == 0)
            at = text.find("*/", at) + 1;
        else if (text.compare(at, 2, "0x") == 0)
            table.push_back(static_cast<uint8_t>(std::stoul(text.substr(at + 2, 2), nullptr, 16)));
    }
    return table;
}

// sheetkit import --compact's table, or empty when it fails.
std::vector<uint8_t> ImportedTable(const std::vector<std::string> &args)
{
    // The scratch directory belongs to this call, so the table is read out of the file before the
    // function returns, and imports of different sizes or depths do not meet in one file.
    ScratchDir dir;
    const ToolRun run =
        RunTool(SHEETKIT_PATH, Join({"import"}, Join(args, {dir.Path("font.inc"), "--compact"})));
    EXPECT_EQ(run.status, 0) << run.err;
    // The empty vector stands for a failed import. The EXPECT above has reported it by then, and
    // the caller's ASSERT keeps the drawing from a table without bytes.
    return run.status == 0 ? TableOfText(ReadFile(dir.Path("font.inc"))) : std::vector<uint8_t>();
}

TEST(CompactFont, EachGlyphWhereFreeTypePutsItAtItsLevelsAndStringsAsWideAsItsLayout)
{
    for (const FontCase &c : AllCases()) {
        SCOPED_TRACE(Name(c));
        REQUIRE_FONT(c.path);
        // FreeType's rendering and the import take the same path, size and depth; if one of them
        // differed, the pixels would be compared with those of another font.
        const FreeTypeFont font = RenderFont(c.path, c.dyPixels, c.cbitPixel);
        const std::vector<uint8_t> table = ImportedTable(
            {c.path, "--size", std::to_string(c.dyPixels), "--bpp", std::to_string(c.cbitPixel)});
        ASSERT_FALSE(table.empty());
        // The depth is a template parameter of COMPACT_FONT, so the value known at run time has to
        // be turned into one of the three instances here.
        if (c.cbitPixel == 1)
            CheckAgainstFreeType<1>(font, table);
        else if (c.cbitPixel == 2)
            CheckAgainstFreeType<2>(font, table);
        else
            CheckAgainstFreeType<4>(font, table);
    }
}

// Where FreeType's kerned layout puts each pen of an ASCII text and, last,
// the text's end: the rounded advances and FreeType's default kerning.
std::vector<int> KernedPens(const std::string &path, int dyPixels, const FreeTypeFont &font,
                            const std::string &text)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    EXPECT_EQ(FT_Init_FreeType(&library), 0);
    EXPECT_EQ(FT_New_Face(library, path.c_str(), 0, &face), 0);
    EXPECT_EQ(FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(dyPixels)), 0);
    // The result has one entry more than the text: pens[i] is where character i is drawn, and the
    // last entry is the width of the whole string.
    std::vector<int> pens = {0};
    for (size_t i = 0; i < text.size(); ++i) {
        int x = pens.back() + font.glyphs[static_cast<size_t>(text[i] - ' ')].dxAdvance;
        // Kerning belongs to a pair, so the last character, with nothing after it, moves the pen
        // by its advance alone.
        if (i + 1 < text.size()) {
            FT_Vector kerning{};
            EXPECT_EQ(FT_Get_Kerning(face, FT_Get_Char_Index(face, static_cast<FT_ULong>(text[i])),
                                     FT_Get_Char_Index(face, static_cast<FT_ULong>(text[i + 1])),
                                     FT_KERNING_DEFAULT, &kerning),
                      0);
            // FT_KERNING_DEFAULT gives the distance fitted to the pixel grid, in 64ths, so the
            // division leaves nothing over: with the pen at 20, an advance of 11 and a kerning of
            // -64, the next pen is 20 + 11 - 1 = 30.
            x += static_cast<int>(kerning.x / 64);
        }
        pens.push_back(x);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return pens;
}

// With --kerning every glyph of a string is drawn at the pen FreeType's
// kerned layout gives it, and the string is as wide as that layout; a lone
// code point keeps its own advance, and a character drawn as '?' kerns as
// the '?'.
template <uint cbitPixel>
void CheckKerned(const std::string &path, int dyPixels, int *cMoved)
{
    // The advances come from this rendering and the kerning from KernedPens, both at the import's
    // size; the table under test comes from sheetkit alone.
    const FreeTypeFont font = RenderFont(path, dyPixels, cbitPixel);
    const std::vector<uint8_t> table = ImportedTable(
        {path, "--size", std::to_string(dyPixels), "--bpp", std::to_string(cbitPixel), "--kerning"});
    ASSERT_FALSE(table.empty());
    const COMPACT_FONT<cbitPixel, true> compact(table.data(), table[0], table[1]);
    // The same table read through the type without kerning. It has to give the plain sum of the
    // advances, which shows that the pairs in the table do not disturb a font declared without
    // them.
    const COMPACT_FONT<cbitPixel> unkerned(table.data(), table[0], table[1]);
    for (const std::string text : {"AVATAR To Wa", "LT-Y. F,r", "Hello, World! 0123"}) {
        SCOPED_TRACE(text);
        const std::vector<int> pens = KernedPens(path, dyPixels, font, text);
        EXPECT_EQ(compact.DxString(text.c_str()), static_cast<uint>(pens.back()));
        int dxUnkerned = 0;
        // A lone code point keeps its own advance, so this sum is the string's width with no pair
        // applied.
        for (char ch : text)
            dxUnkerned += static_cast<int>(compact.DxCodePoint(static_cast<uchar>(ch)));
        *cMoved += dxUnkerned != pens.back();
        EXPECT_EQ(unkerned.DxString(text.c_str()), static_cast<uint>(dxUnkerned))
            << "COMPACT_FONT<B> read the pairs";
        // Wide enough for the longest of the texts at 16 pixels, so that nothing compared here is
        // cut off at the right.
        CANVAS string(300, 40, 0), glyphs(300, 40, 0), opaque(300, 40, 0xE3);
        compact.DrawString(string, 4, 4, text.c_str(), 0xFC);
        // One character at a time has no neighbour to kern with, so each lands exactly on
        // FreeType's pen. Ink alone is drawn, because with kerned pens the boxes may overlap and a
        // later glyph's background could cover ink of the one before.
        for (size_t i = 0; i < text.size(); ++i)
            compact.DrawString(glyphs, 4 + pens[i], 4, text.substr(i, 1).c_str(), 0xFC);
        EXPECT_TRUE(string.apx == glyphs.apx) << "the string's ink is not where FreeType's pens put it";
        // Opaque, the line's whole height to the string's end is painted.
        EXPECT_EQ(compact.DrawString(opaque, 4, 4, text.c_str(), 0xFF, 0x00), static_cast<uint>(pens.back()));
        int cLeft = 0;
        for (int y = 4; y < 4 + static_cast<int>(compact.dy); ++y)
            for (int x = 4; x < 4 + pens.back(); ++x)
                cLeft += opaque.At(x, y) == 0xE3;
        EXPECT_EQ(cLeft, 0);
    }
    // The lone byte 0x80 is malformed and the three bytes after the T are a character the font was
    // not given. Both are drawn as '?', and the widths agree only if the pairs on either side are
    // looked up for the '?' too.
    EXPECT_EQ(compact.DxString("AV\x80T\xE4\xB8\xADo"), compact.DxString("AV?T?o"));
}

TEST(CompactFont, KerningPutsEachGlyphAtFreeTypesKernedPen)
{
    for (const std::string &path : {kDejaVu, kLiberation}) {
        SCOPED_TRACE(path);
        REQUIRE_FONT(path);
        // The count runs over all sizes and depths of one face, 12 strings in all, because a small
        // size may round most of its kerning to nothing.
        int cMoved = 0;
        for (int dyPixels : {8, 11, 16}) {
            SCOPED_TRACE(std::to_string(dyPixels) + " px");
            CheckKerned<1>(path, dyPixels, &cMoved);
        }
        // One depth beyond 1 bit is enough here, as the pens do not depend on the bits a pixel.
        CheckKerned<2>(path, 16, &cMoved);
        EXPECT_GE(cMoved, 3) << "kerning moved too few of the strings to show";
    }
}

// A face without kerning pairs gives the table without them, a plain
// COMPACT_FONT<B>, and a note. A kerned font is a COMPACT_FONT<B, true>, its
// listing names each left glyph's characters, and preview draws it kerned,
// as the firmware does.
TEST(CompactFont, KerningOnlyWhereTheFontHasIt)
{
    const std::string mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    REQUIRE_FONT(mono);
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    // The same face is imported with and without --kerning, so that the two tables can be compared
    // byte for byte.
    const ToolRun plain =
        RunTool(SHEETKIT_PATH, {"import", mono, dir.Path("plain.inc"), "--size", "11", "--compact"});
    const ToolRun kerned = RunTool(
        SHEETKIT_PATH, {"import", mono, dir.Path("kerned.inc"), "--size", "11", "--compact", "--kerning"});
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(kerned.status, 0) << kerned.err;
    EXPECT_EQ(TableOfText(ReadFile(dir.Path("kerned.inc"))), TableOfText(ReadFile(dir.Path("plain.inc"))));
    EXPECT_NE(
        kerned.err.find("sheetkit: " + mono +
                        ": DejaVu Sans Mono Book has no kerning pairs; the font is written without them\n"),
        std::string::npos)
        << kerned.err;
    EXPECT_NE(kerned.err.find(" bytes of flash for its table, 0 kerning pairs\n"), std::string::npos)
        << kerned.err;

    // U+00C0 is added so that the listing has a left glyph beyond ASCII, which it names by its
    // code point instead of by the character in quotes.
    const ToolRun sans = RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("sans.inc"), "--size", "16",
                                                 "--compact", "--range", "U+00C0", "--kerning"});
    ASSERT_EQ(sans.status, 0) << sans.err;
    EXPECT_EQ(sans.err.find("no kerning pairs"), std::string::npos) << sans.err;
    // More characters than a compact font kerns are refused before their
    // pairs, the number squared, are asked of FreeType.
    const ToolRun many = RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("many.inc"), "--size", "8",
                                                 "--compact", "--range", "U+0100-U+FFFF", "--kerning"});
    EXPECT_EQ(many.status, 2);
    EXPECT_NE(many.err.find(": --kerning takes at most 4096 characters, and the font has more of them\n"),
              std::string::npos)
        << many.err;
    const std::string text = ReadFile(dir.Path("sans.inc"));
    EXPECT_NE(text.find("\nCOMPACT_FONT<1, true> g_fontsetsans(s_abFontsetsans, "), std::string::npos)
        << text;
    EXPECT_NE(ReadFile(dir.Path("kerned.inc")).find("\nCOMPACT_FONT<1> g_fontkerned("), std::string::npos);
    // The line gives the left character and then those it is kerned with on its right, in the
    // order of their code points.
    EXPECT_NE(text.find("    /* 'A' before 'T' 'V' 'W' 'Y' "), std::string::npos) << text;
    EXPECT_NE(text.find("    /* U+00C0 before 'T' 'V' 'W' 'Y' "), std::string::npos) << text;
    const std::vector<uint8_t> table = TableOfText(text);
    const COMPACT_FONT<1, true> compact(table.data(), table[0], table[1]);
    const ToolRun preview = RunTool(SHEETKIT_PATH, {"preview", dir.Path("sans.inc"), "--text", "AVATAR"});
    ASSERT_EQ(preview.status, 0) << preview.err;
    // Text art has one character for each pixel, so the place of the first line's end is the width
    // drawn; it has to be the kerned width that the header works out.
    EXPECT_EQ(preview.out.find('\n'), compact.DxString("AVATAR"));
    // Reading the same table without its pairs must give a wider string, or the equality above
    // would hold even with no kerning at all.
    EXPECT_LT(compact.DxString("AVATAR"),
              COMPACT_FONT<1>(table.data(), table[0], table[1]).DxString("AVATAR"));
}

// Kerning pairs the table cannot hold are refused, each with its reason.
TEST(CompactFont, KerningTheTableCannotHoldIsRefused)
{
    // Makes cch glyphs without ink, from U+0100 on in order and each 5 pixels wide: 4096 of them
    // end at U+10FF and 4097 at U+1100.
    auto glyphs = [](uint32_t cch) {
        CompactFontInput font;
        font.dyAscent = 10;
        for (uint32_t cp = 0x100; cp < 0x100 + cch; ++cp) {
            CompactGlyphInput glyph;
            glyph.codePoint = cp;
            glyph.dxAdvance = 5;
            font.glyphs.push_back(glyph);
        }
        return font;
    };
    CompactFontInput range = glyphs(20), order = glyphs(20), lacking = glyphs(20), many = glyphs(300),
                     reach = glyphs(20), wide = glyphs(4097), fits = glyphs(4096);
    // -1 is within the range and 8 is one past its end, so the message has to name the second
    // pair.
    range.kerning = {{0x100, 0x101, -1}, {0x100, 0x102, 8}};
    order.kerning = {{0x101, 0x100, -1}, {0x100, 0x101, -1}};
    lacking.kerning = {{0x100, 0x200, -1}};
    // 256 pairs for one left glyph, one more than its count may be. The font has 300 glyphs, so
    // every right one exists and the number of pairs is the only thing to refuse.
    for (uint32_t cp = 0x100; cp < 0x100 + 256; ++cp)
        many.kerning.push_back({0x101, cp, -1});
    wide.kerning = {{0x100, 0x101, 0}, {0x100, 0x1100, -1}};
    // An advance of 250 and a kerning of 5 make 255, which is still taken; the pair with 6 makes
    // 256 and is the one refused.
    reach.glyphs[1].dxAdvance = 250;
    reach.kerning = {{0x101, 0x102, 5}, {0x101, 0x103, 6}};
    fits.glyphs[0].dxAdvance = 10;
    // Both ends of the kerning range, -8 and 7, with the first and the last of the 4096 glyphs on
    // either side of a pair.
    fits.kerning = {{0x100, 0x10FF, -8}, {0x101, 0x100, -8}, {0x10FF, 0x100, 7}};
    // The cases hold references to the fonts above, which therefore have to outlive this array.
    const struct {
        const CompactFontInput &font;
        std::string message;
    } cases[] = {
        {range, "the kerning between U+0100 and U+0102 is 8 pixels; a compact font takes -8 to 7"},
        {order, "the kerning pairs are not in the order of their code points at U+0100 U+0101"},
        {lacking, "the kerning pair U+0100 U+0200 names a character without a glyph"},
        {many, "U+0101 has more than 255 kerning pairs, the most a compact font holds for one glyph"},
        {reach, "U+0101 reaches over 256 columns before U+0103, more than the 255 a compact font draws"},
        {wide, "the font has 4097 glyphs and kerning pairs; a compact font kerns at most 4096 glyphs"},
    };
    for (const auto &c : cases) {
        std::vector<uint8_t> table;
        Fault fault;
        EXPECT_FALSE(CompactFontTable(c.font, &table, &fault)) << c.message;
        EXPECT_STREQ(fault.message, c.message.c_str());
        // A refusal leaves the table empty, so a caller cannot take half a table for a font.
        EXPECT_TRUE(table.empty());
    }
    // The 4096th glyph and the ends of the pixels' nibble still fit; an
    // advance kerned below 0 is 0.
    std::vector<uint8_t> table;
    Fault fault;
    ASSERT_TRUE(CompactFontTable(fits, &table, &fault)) << fault.message;
    const COMPACT_FONT<1, true> compact(table.data(), table[0], table[1]);
    // U+0100 and then U+10FF: 10 - 8 + 5 = 7 pixels, which works only if the index of the 4096th
    // glyph survives in the pair.
    EXPECT_EQ(compact.DxString("\xC4\x80\xE1\x83\xBF"), 10u - 8u + 5u);
    EXPECT_EQ(compact.DxString("\xE1\x83\xBF\xC4\x80"), 5u + 7u + 10u);
    // U+0101 is 5 wide and kerned by -8, which would put the pen at -3; it is held at 0, and the
    // 10 of U+0100 follow.
    EXPECT_EQ(compact.DxString("\xC4\x81\xC4\x80"), 0u + 10u);

    // Kerning pairs that take the table past its 16-bit offsets.
    CompactFontInput large;
    large.dyAscent = 127;
    // Sixteen solid glyphs chosen to fill the table nearly to its end: 255 x 128 pixels at one bit
    // are 4080 bytes, and 16 of them 65280, which leaves 255 bytes below 65535 for the rest.
    for (uint32_t cp = 'A'; cp < 'A' + 16; ++cp) {
        CompactGlyphInput glyph;
        glyph.codePoint = cp;
        glyph.dx = 255;
        glyph.dy = 128;
        glyph.yTop = 127;
        glyph.dxAdvance = 255;
        glyph.coverage.assign(255 * 128, 255);
        large.glyphs.push_back(glyph);
    }
    // The font has to fit without pairs first, so that the refusal below can only come from the
    // kerning.
    ASSERT_TRUE(CompactFontTable(large, &table, &fault)) << fault.message;
    // 16 x 16 = 256 pairs of two bytes are 512 bytes, more than the table has left.
    for (uint32_t cpLeft = 'A'; cpLeft < 'A' + 16; ++cpLeft)
        for (uint32_t cpRight = 'A'; cpRight < 'A' + 16; ++cpRight)
            large.kerning.push_back({cpLeft, cpRight, -1});
    EXPECT_FALSE(CompactFontTable(large, &table, &fault));
    EXPECT_STREQ(fault.message,
                 "the font takes more than 65535 bytes with its kerning pairs, the most that a "
                 "compact font's 16-bit offsets reach");
}

// What --compact and --bpp do not take, refused with status 1, nothing
// written; OUT.h holds the same text behind an include guard.
TEST(CompactFont, ImportRefusesWhatACompactFontDoesNotTake)
{
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    // The first argument is the output's name, which decides between a sheet and a source; the
    // others are appended as they stand.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"x.inc", "--bpp", "2"}, "--bpp is for a compact font: add --compact"},
        {{"x.inc", "--compact", "--bpp", "3"}, "--bpp takes 1, 2 or 4, not \"3\""},
        {{"x.png", "--compact"}, "--compact writes OUT.inc or OUT.h, not a sheet"},
        {{"x.inc", "--kerning"}, "--kerning is for a compact font: add --compact"},
        {{"x.inc", "--kerning", "--chars", "\u00E9"}, "--kerning is for a compact font: add --compact"},
        {{"x.inc", "--compact", "--mode", "mono"}, "--mode is for glyphrake's font, not --compact"},
        {{"x.inc", "--compact", "--spacing", "ink"}, "--spacing is for glyphrake's font, not --compact"},
        {{"x.inc", "--compact", "--put", "127=U+00B0"}, "--put is for glyphrake's font, not --compact"},
    };
    for (const auto &c : cases) {
        // The output's name is placed in the scratch directory, so that a file written in spite of
        // the refusal would show up in dir.Names() below.
        std::vector<std::string> args = {"import", kDejaVu, dir.Path(c.args[0]), "--size", "11"};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        const ToolRun run = RunTool(SHEETKIT_PATH, args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, "sheetkit import: " + c.message + "\nTry \"sheetkit import --help\".\n");
    }
    // Checked once after the loop: one file left by any of the refused commands is enough to fail.
    EXPECT_TRUE(dir.Names().empty());
    // A font too large for the table's 16-bit offsets: a message, nothing written.
    const ToolRun large = RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("large.inc"), "--size", "64",
                                                  "--compact", "--bpp", "4", "--range", "U+0400-U+04FF"});
    EXPECT_EQ(large.status, 2);
    EXPECT_NE(large.err.find("sheetkit: " + kDejaVu +
                             ": the font takes more than 65535 bytes, the most that a "
                             "compact font's 16-bit offsets reach\n"),
              std::string::npos)
        << large.err;
    EXPECT_TRUE(dir.Names().empty());

    // The two outputs share the stem Sans, so both define g_fontSans and their texts can be
    // compared.
    const ToolRun inc =
        RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("Sans.inc"), "--size", "11", "--compact"});
    const ToolRun header =
        RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("Sans.h"), "--size", "11", "--compact"});
    ASSERT_EQ(inc.status, 0) << inc.err;
    ASSERT_EQ(header.status, 0) << header.err;
    EXPECT_NE(inc.err.find("compact font g_fontSans: 1 bit a pixel, "), std::string::npos) << inc.err;
    const std::string text = ReadFile(dir.Path("Sans.inc"));
    EXPECT_NE(text.find("COMPACT_FONT<1> g_fontSans(s_abFontSans, "), std::string::npos);
    // The header must be the .inc's text unchanged between the guard and its #endif; comparing the
    // whole file catches anything added or lost.
    EXPECT_EQ(ReadFile(dir.Path("Sans.h")),
              "/* COMPACT_FONT<1> g_fontSans: include it after <lcdfont.h> or "
              "<lcdfont/font.h> */\n#ifndef LCDFONT_COMPACT_FONT_Sans_H\n"
              "#define LCDFONT_COMPACT_FONT_Sans_H\n\n" +
                  text + "#endif\n");
}

std::vector<unsigned> Latin1AndCyrillic()
{
    // The ranges are appended in ascending order, so RenderFont's glyphs come out sorted by code
    // point: 95 + 96 + 96 = 287 are asked for, less those a face lacks.
    std::vector<unsigned> codePoints = Ascii();
    for (unsigned cp = 0xA0; cp <= 0xFF; ++cp)
        codePoints.push_back(cp);
    for (unsigned cp = 0x400; cp <= 0x45F; ++cp)
        codePoints.push_back(cp);
    return codePoints;
}

// Characters beyond ASCII in ranges of code points, drawn from UTF-8: each
// where FreeType puts it; one the font lacks, and each malformed sequence,
// draws the '?'.
TEST(CompactFont, CharactersBeyondAsciiFromUtf8WhereFreeTypePutsThem)
{
    for (const std::string &path : {kDejaVu, kLiberation}) {
        SCOPED_TRACE(path);
        REQUIRE_FONT(path);
        const FreeTypeFont font = RenderFont(path, 12, 2, Latin1AndCyrillic());
        // Guards against a face that lacks most of these characters: they would be skipped without
        // notice and the comparison would show little.
        ASSERT_GT(font.codePoints.size(), 280u);
        // --range names only the characters beyond ASCII, yet the check below goes through ' ' to
        // '~' as well, so the import has to add its ranges to ASCII and not put them in its place.
        const std::vector<uint8_t> table =
            ImportedTable({path, "--size", "12", "--bpp", "2", "--range", "U+00A0-U+00FF,U+0400-U+045F"});
        ASSERT_FALSE(table.empty());
        CheckAgainstFreeType<2>(font, table);
        const COMPACT_FONT<2> compact(table.data(), table[0], table[1]);
        EXPECT_FALSE(compact.FHasCodePoint(0x4E2D));
        const uint dxQuestion = compact.DxString("?");
        EXPECT_EQ(compact.DxString("\xE4\xB8\xAD"), dxQuestion) << "a character the font lacks";
        // 0x80 is a continuation byte with nothing before it, and 0xE2 0x82 is a three-byte
        // sequence cut short by the end of the string. Each counts as one '?', the two bytes of
        // the second together.
        EXPECT_EQ(compact.DxString("a\x80\xE2\x82"), compact.DxString("a??")) << "malformed sequences";
        CANVAS lacking(130, 130, 0), question(130, 130, 0);
        // The lacking character stands between two that the font has, so the comparison also shows
        // that the decoding goes on at the right byte after it.
        compact.DrawString(lacking, 5, 5, "Я\xE4\xB8\xADж", 0xFF, 0x00);
        compact.DrawString(question, 5, 5, "Я?ж", 0xFF, 0x00);
        EXPECT_TRUE(lacking.apx == question.apx);
    }
}

// A combining mark's ink lies left of its pen, which it does not move: the
// opaque string goes on after it as if it were not there.
TEST(CompactFont, CharacterAfterACombiningMarkIsDrawn)
{
    REQUIRE_FONT(kDejaVu);
    const std::vector<uint8_t> table = ImportedTable({kDejaVu, "--size", "12", "--range", "U+0301"});
    ASSERT_FALSE(table.empty());
    const COMPACT_FONT<1> compact(table.data(), table[0], table[1]);
    lcdfont::COMPACT_GLYPH mark;
    // These three checks make sure that the mark is of the kind the test is about; with an
    // advance, or ink right of the pen, the comparison below would show something else.
    ASSERT_TRUE(compact.FindGlyph(0x301, &mark));
    ASSERT_EQ(mark.dxAdvance, 0u);
    ASSERT_LE(mark.xOffset + static_cast<int>(mark.dx), 0) << "the mark's ink ends left of its pen";
    CANVAS marked(130, 130, 0x03), plain(130, 130, 0x03);
    // The mark adds nothing to the width returned, so the marked string is as wide as "ab".
    EXPECT_EQ(compact.DrawString(marked, 5, 5, "a\u0301b", 0xFF, 0x00), compact.DxString("ab"));
    compact.DrawString(plain, 5, 5, "ab", 0xFF, 0x00);
    // The comparison starts at the pen of the b: left of it the mark lies over the a and the two
    // canvases differ rightly. Right of it, even the pixels past the string's end must agree.
    const uint xB = 5 + compact.DxString("a");
    for (uint y = 0; y < 130; ++y)
        for (uint x = xB; x < 130; ++x)
            ASSERT_EQ(marked.apx[y * 130 + x], plain.apx[y * 130 + x]) << x << ", " << y;
}

// The light of a channel's level from 0 to 1: the level's shown value put through sRGB's curve,
// which is linear up to 0.04045 and a power of 2.4 above. Mixing has to be done on this scale, as
// the shown values are not proportional to light.
double Light(int level, int levels)
{
    const double v = ShownValue(level, levels) / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Every pair of colours at every level: each channel the level whose light
// is nearest to the mixed light, within the rounding of the table.
TEST(CompactFont, EdgeColoursMixInkAndBackgroundInLinearLight)
{
    int cOff = 0;
    // The top levels of 2 and 4 bits. One bit has only the two ends, background and ink, which are
    // checked here as level 0 and levelTop.
    for (uint levelTop : {3u, 15u})
        for (int ink = 0; ink < 256; ink += 7)
            for (int back = 0; back < 256; back += 3)
                for (uint level = 0; level <= levelTop; ++level) {
                    // Inks go in steps of 7 and backgrounds in steps of 3, both odd, so that the
                    // low bits of the colour byte vary too and not only the high ones.
                    const uchar colour = lcdfont::BlendColour(static_cast<uchar>(ink),
                                                              static_cast<uchar>(back), level, levelTop);
                    // A colour byte holds three channels of three, three and two bits from the
                    // top: 0xE3 is 7, 0 and 3.
                    const int shifts[3] = {5, 2, 0}, masks[3] = {7, 7, 3};
                    for (int c = 0; c < 3; ++c) {
                        const int levels = kChannelLevels[c];
                        // The ink's share of the mix: level 1 of 3 takes a third of the ink's
                        // light and two thirds of the background's.
                        const double a = static_cast<double>(level) / levelTop;
                        const double light = Light(ink >> shifts[c] & masks[c], levels) * a +
                                             Light(back >> shifts[c] & masks[c], levels) * (1 - a);
                        const int got = colour >> shifts[c] & masks[c];
                        // The nearest level is found by trying them all, without the header's
                        // arithmetic. On an exact tie the lower level stays, since only a smaller
                        // distance replaces it.
                        int best = 0;
                        for (int l = 1; l < levels; ++l)
                            if (std::fabs(Light(l, levels) - light) < std::fabs(Light(best, levels) - light))
                                best = l;
                        // Another level than the best is accepted only when the two are almost
                        // equally far from the mixed light, within 2/4095 of full light; such
                        // cases are counted, and the count is limited at the end.
                        if (got != best) {
                            // Only a near tie may go either way.
                            EXPECT_LT(std::fabs(std::fabs(Light(got, levels) - light) -
                                                std::fabs(Light(best, levels) - light)),
                                      2.0 / 4095)
                                << "ink " << ink << " back " << back << " level " << level << "/" << levelTop;
                            ++cOff;
                        }
                    }
                    // The two ends must be exact: a pixel without ink keeps the background's very
                    // byte and a fully inked one the ink's, with no tolerance for rounding.
                    if (level == 0) {
                        EXPECT_EQ(colour, back);
                    }
                    if (level == levelTop) {
                        EXPECT_EQ(colour, ink);
                    }
                }
    EXPECT_LT(cOff, 400) << "near ties, of some 380,000 channels mixed";
}

// A string drawn across each edge and corner shows on the screen what the
// middle of a screen three times as large shows, and the screen elsewhere
// is as it was; from the ends of int nothing is drawn, and no sum overflows.
template <uint cbitPixel>
void CheckCut(const std::vector<uint8_t> &table)
{
    const COMPACT_FONT<cbitPixel> compact(table.data(), table[0], table[1]);
    // Has letters that reach below the baseline, a wide one, and a bar and an underscore, so that
    // a cut at any edge goes through ink.
    const char kText[] = "jHgq|W_";
    // Measured with the gap of 1 that the strings below are drawn with; the positions that hang
    // over an edge are worked out from these two.
    const int dxText = static_cast<int>(compact.DxString(kText, 1)), dyText = static_cast<int>(compact.dy);
    struct At {
        int x, y;
    };
    // The places hang over one edge or a corner, some by all but one row or column; the last two
    // are just off the screen, where a single pixel too many would show.
    for (const At at : std::vector<At>{{-3, 10},
                                       {-dxText / 2, 10},
                                       {10, -4},
                                       {10, -dyText + 1},
                                       {130 - dxText / 2, 20},
                                       {129, 20},
                                       {20, 130 - dyText / 2},
                                       {20, 129},
                                       {-5, -5},
                                       {125, 125},
                                       {-dxText, 50},
                                       {50, 130}}) {
        SCOPED_TRACE("at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        for (bool fOpaque : {true, false}) {
            // The large screen is three screens wide and high, and the string is moved by 130 each
            // way, so the middle third shows what the small one should, with nothing cut there.
            CANVAS screen(130, 130, 0x49), large(390, 390, 0x49);
            if (fOpaque) {
                compact.DrawString(screen, at.x, at.y, kText, 0xFF, 0x03, 1);
                compact.DrawString(large, at.x + 130, at.y + 130, kText, 0xFF, 0x03, 1);
            } else {
                // Ink alone is its own case because the background must then stay as it was; with
                // the screens filled alike, a pixel wrongly painted shows as a difference.
                compact.DrawString(screen, at.x, at.y, kText, 0xE0, INK_ONLY(), 1);
                compact.DrawString(large, at.x + 130, at.y + 130, kText, 0xE0, INK_ONLY(), 1);
            }
            int cDiffer = 0;
            // Compares the whole small screen, so that it also catches pixels written beside the
            // string, such as a row that wraps round to the other side.
            for (int y = 0; y < 130; ++y)
                for (int x = 0; x < 130; ++x)
                    cDiffer += screen.At(x, y) != large.At(x + 130, y + 130);
            EXPECT_EQ(cDiffer, 0) << (fOpaque ? "opaque" : "ink only");
        }
    }
    // At these positions, adding a width or a height to x or y the plain way would pass INT_MAX,
    // or a subtraction INT_MIN; the sanitizer the file is built with turns that into a failure.
    for (const At at : std::vector<At>{{INT_MAX, 0},
                                       {INT_MAX - 3, 0},
                                       {INT_MIN, 0},
                                       {INT_MIN + 2, INT_MIN},
                                       {0, INT_MAX},
                                       {0, INT_MAX - 2},
                                       {0, INT_MIN},
                                       {INT_MAX, INT_MAX}}) {
        SCOPED_TRACE("at (" + std::to_string(at.x) + ", " + std::to_string(at.y) + ")");
        CANVAS screen(130, 130, 0x49);
        // The width is returned in full although nothing is drawn, so that a caller can go on
        // laying out text from it.
        EXPECT_EQ(compact.DrawString(screen, at.x, at.y, kText, 0xFF, 0x03, 1), static_cast<uint>(dxText));
        EXPECT_EQ(compact.DrawString(screen, at.x, at.y, kText, 0xFF, INK_ONLY(), 1),
                  static_cast<uint>(dxText));
        EXPECT_EQ(screen.cWindow, 0);
    }
    // A gap that takes the next pen past INT_MAX: the first glyph alone.
    CANVAS screen(130, 130, 0x49), first(130, 130, 0x49);
    // UINT_MAX / 2 is INT_MAX, so the pen after the first gap would be 2 + the advance of the j +
    // INT_MAX, which no int holds. Drawing has to stop there, while the width returned still
    // agrees with DxString.
    EXPECT_EQ(compact.DrawString(screen, 2, 2, kText, 0xFF, 0x03, UINT_MAX / 2),
              compact.DxString(kText, UINT_MAX / 2));
    compact.DrawString(first, 2, 2, "j", 0xFF, 0x03);
    EXPECT_TRUE(screen.apx == first.apx);
    // Seven characters have six gaps, and six times UINT_MAX / 4 is more than a uint holds; the
    // width stays at UINT_MAX instead of wrapping round to a small number.
    EXPECT_EQ(compact.DxString(kText, UINT_MAX / 4), UINT_MAX);
}

TEST(CompactFont, CutsOffAtEveryEdgeAndDrawsNothingFromTheEndsOfInt)
{
    for (int cbitPixel : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(cbitPixel) + " bit");
        REQUIRE_FONT(kDejaVu);
        std::vector<uint8_t> table;
        Fault fault;
        // The table is built in this process from FreeType's rendering, so the cutting is tested
        // without running the sheetkit command.
        ASSERT_TRUE(CompactFontTable(InputOf(RenderFont(kDejaVu, 16, cbitPixel), cbitPixel), &table, &fault))
            << fault.message;
        if (cbitPixel == 1)
            CheckCut<1>(table);
        else if (cbitPixel == 2)
            CheckCut<2>(table);
        else
            CheckCut<4>(table);
    }
}

// The .inc of DejaVu Sans at 11 px, named compact.
std::string CompactInc(int cbitPixel)
{
    // The same input goes to the table and to the source text, as CompactFontSource takes both and
    // they have to describe one font. The name compact is what the firmware builds are given as
    // FONT_ID.
    const CompactFontInput input = InputOf(RenderFont(kDejaVu, 11, cbitPixel), cbitPixel);
    std::vector<uint8_t> table;
    Fault fault;
    EXPECT_TRUE(CompactFontTable(input, &table, &fault)) << fault.message;
    return CompactFontSource("compact", "DejaVu Sans Book at 11 px", input, table);
}

// sheetkit preview of an imported compact font, as text art and as a PNG,
// shows what the header draws on the host: DrawString opaque, black ink on
// white, at the top-left corner of a screen.
TEST(CompactFont, PreviewShowsWhatTheHeaderDraws)
{
    REQUIRE_FONT(kDejaVu);
    for (int cbitPixel : {1, 2}) {
        SCOPED_TRACE(std::to_string(cbitPixel) + " bit");
        ScratchDir dir;
        const ToolRun import =
            RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("font.inc"), "--size", "11", "--compact",
                                    "--bpp", std::to_string(cbitPixel)});
        ASSERT_EQ(import.status, 0) << import.err;
        const std::vector<uint8_t> table = TableOfText(ReadFile(dir.Path("font.inc")));
        SCREEN screen;
        // The screen starts white like the background, and the string is drawn at its corner, so
        // that the pixels from (0, 0) to (dx, dy) are the whole picture the preview should give.
        std::fill(screen.apx.begin(), screen.apx.end(), 0xFF);
        uint dx = 0, dy = 0;
        if (cbitPixel == 1) {
            const COMPACT_FONT<1> font(table.data(), table[0], table[1]);
            dx = font.DrawString(screen, 0, 0, kSample, 0x00, 0xFF, 1);
            dy = font.dy;
        } else {
            const COMPACT_FONT<2> font(table.data(), table[0], table[1]);
            dx = font.DrawString(screen, 0, 0, kSample, 0x00, 0xFF, 1);
            dy = font.dy;
        }
        // The sample must fit on the screen: the loops below read dx pixels from each row and
        // would otherwise run on into the next.
        ASSERT_LE(dx, uint{SCREEN::dxy});

        const ToolRun art =
            RunTool(SHEETKIT_PATH, {"preview", dir.Path("font.inc"), "--text", kSample, "--gap", "1"});
        ASSERT_EQ(art.status, 0) << art.err;
        std::string expected;
        std::vector<uint8_t> rgb;
        for (uint y = 0; y < dy; ++y) {
            for (uint x = 0; x < dx; ++x) {
                const uchar colour = screen.apx[y * SCREEN::dxy + x];
                // The art shows ink as '#', white as '.', and a mixed colour by the three bits of
                // its middle channel: 0x49 gives 0x49 >> 2 & 7 = 2, a '%'.
                expected += colour == 0x00 ? '#' : colour == 0xFF ? '.' : "#@%*+=:."[colour >> 2 & 7];
                uint8_t px[3];
                ExpandColour(colour, px);
                rgb.insert(rgb.end(), px, px + 3);
            }
            expected += '\n';
        }
        EXPECT_EQ(art.out, expected);
        // Two bits must show at least one mixed pixel, or the comparison would say nothing about
        // how the preview draws the edges.
        if (cbitPixel == 2) {
            EXPECT_NE(expected.find_first_of("@%*+=:"), std::string::npos)
                << "no edge pixel between ink and back";
        }

        std::string png;
        Fault fault;
        ASSERT_TRUE(EncodeRgbPng(rgb, static_cast<int32_t>(dx), static_cast<int32_t>(dy), &png, &fault))
            << fault.message;
        // The host's picture goes through a PNG as well, so the two files are compared by their
        // pixels; the preview is made at scale 1, where a pixel of the panel is one of the image.
        dir.Write("host.png", png);
        const ToolRun picture =
            RunTool(SHEETKIT_PATH, {"preview", dir.Path("font.inc"), dir.Path("preview.png"), "--text",
                                    kSample, "--gap", "1", "--scale", "1"});
        ASSERT_EQ(picture.status, 0) << picture.err;
        EXPECT_TRUE(SamePngPixels(dir.Path("host.png"), dir.Path("preview.png"), ""));
    }
}

// A compact font's text that does not hold together is refused by preview
// and chart with a message (status 2), before the drawing reads past its
// table.
TEST(CompactFont, PreviewAndChartRefuseABrokenTable)
{
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    const ToolRun import = RunTool(
        SHEETKIT_PATH, {"import", kDejaVu, dir.Path("font.inc"), "--size", "11", "--compact", "--bpp", "2"});
    ASSERT_EQ(import.status, 0) << import.err;
    const std::string text = ReadFile(dir.Path("font.inc"));
    // The last 0x before the table's closing brace is the last byte of the last glyph. Cutting its
    // five characters, the byte and its comma, leaves that glyph one byte short.
    const size_t lastByte = text.rfind("0x", text.find("};"));
    const size_t object = text.find("COMPACT_FONT<2>");
    // The constructor's height and ascent for this size. They are written in the text and again in
    // the table's first two bytes, so changing one of the two makes the font contradict itself.
    const size_t args = text.find(", 14, 11)");
    ASSERT_NE(args, std::string::npos);
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {text.substr(0, lastByte) + text.substr(lastByte + 5),
         "glyph 95 of the compact font runs past the end of its table"},
        {text.substr(0, object) + "COMPACT_FONT<3>" + text.substr(object + 15),
         "COMPACT_FONT<3>: a compact font has 1, 2 or 4 bits a pixel"},
        {text.substr(0, args) + ", 15, 11)" + text.substr(args + 9),
         "the compact font is 15 rows high with 11 above the baseline, its table 14 and 11"},
    };
    // The kerning pairs, each part where the drawing looks for it.
    const ToolRun kerned = RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("kerned.inc"), "--size", "16",
                                                   "--compact", "--bpp", "2", "--kerning"});
    ASSERT_EQ(kerned.status, 0) << kerned.err;
    const std::vector<uint8_t> table = TableOfText(ReadFile(dir.Path("kerned.inc")));
    // Bytes 7 and 8 are the offset of the kerning pairs, low byte first; 0 would mean that the
    // font has none.
    const size_t ibKerning = table[7] | size_t{table[8]} << 8;
    ASSERT_GT(ibKerning, 0u);
    // One of the cases below repeats the first pair's right glyph in the second, which needs a
    // second pair to be there.
    ASSERT_GE(table[ibKerning + 4], 2) << "the first glyph with pairs has two or more";
    // Writes the bytes in decimal, with the height and ascent taken from the bytes themselves, so
    // that an edited table still agrees with its constructor and only the edited part is at fault.
    auto textOf = [](std::vector<uint8_t> bytes) {
        std::string text = "const uchar s_abFont[] PROGMEM = {";
        for (uint8_t b : bytes)
            text += std::to_string(b) + ",";
        return text + "};\nCOMPACT_FONT<2, true> g_font(s_abFont, " + std::to_string(bytes[0]) + ", " +
               std::to_string(bytes[1]) + ");\n";
    };
    // Works on a copy, so that each case has exactly one byte changed from the imported table.
    auto edited = [&](size_t ib, uint8_t b) {
        std::vector<uint8_t> bytes = table;
        bytes[ib] = b;
        return textOf(bytes);
    };
    // One byte too few and one too many: the pairs have to end exactly where the table does.
    std::vector<uint8_t> cut(table.begin(), table.end() - 1), longer = table;
    longer.push_back(0);
    // The pairs start with two bytes for the number of left glyphs, so the first glyph's entry is
    // two bytes on.
    const size_t ibFirst = ibKerning + 2;  // the first glyph with pairs
    // An entry is the left glyph's index in two bytes, the number of its pairs in one, and then
    // two bytes a pair: with 4 pairs it takes 3 + 8 = 11 bytes.
    const size_t ibSecond = ibFirst + 3 + 2 * size_t{table[ibFirst + 2]};
    // The messages count glyphs from 1, so index 95 is called glyph 96 of 95. In a pair's two
    // bytes the first is the low part of the right glyph's index, and the low four bits of the
    // second are its high part; setting the lowest of them adds 256 to the index.
    const struct {
        std::string text;
        std::string message;
    } kerningCases[] = {
        {textOf(table), ""},
        {edited(0, table[0]).replace(edited(0, table[0]).find(", true>"), 7, ", maybe>"),
         "line 2: COMPACT_FONT takes its bits a pixel and then true or false"},
        {edited(7, static_cast<uint8_t>(table[7] + 1)),
         "the compact font's kerning pairs start at byte " + std::to_string(ibKerning + 1) +
             ", not after its last glyph at " + std::to_string(ibKerning)},
        {textOf(cut), "the compact font's kerning pairs run past the end of its table"},
        {textOf(longer), "the compact font's table has 1 bytes past its kerning pairs"},
        {edited(ibKerning, 0), "the compact font's kerning pairs are there but name no glyph"},
        {edited(ibKerning, static_cast<uint8_t>(table[ibKerning] + 1)),
         "the compact font's kerning pairs run past the end of its table"},
        {edited(ibFirst, 95),
         "the compact font's kerning pairs name glyph 96 of 95, out of the font or out of order"},
        {edited(ibSecond, table[ibFirst]), "the compact font's kerning pairs name glyph " +
                                               std::to_string(table[ibFirst] + 1) +
                                               " of 95, out of the font or out of order"},
        {edited(ibFirst + 2, 0),
         "the compact font's kerning pairs give glyph " + std::to_string(table[ibFirst] + 1) + " no pair"},
        {edited(ibFirst + 4, static_cast<uint8_t>(table[ibFirst + 4] | 0x01)),
         "the compact font's kerning pairs of glyph " + std::to_string(table[ibFirst] + 1) + " name glyph " +
             std::to_string(table[ibFirst + 3] + 256 + 1) + " of 95, out of the font or out of order"},
        {edited(ibFirst + 5, table[ibFirst + 3]),
         "the compact font's kerning pairs of glyph " + std::to_string(table[ibFirst] + 1) + " name glyph " +
             std::to_string(table[ibFirst + 3] + 1) + " of 95, out of the font or out of order"},
    };
    // An empty message marks the table left as it was: it must be accepted with status 0 and no
    // output on stderr, which shows that the refusals come from the edits and not from the way
    // textOf writes a font.
    for (const auto &c : kerningCases) {
        SCOPED_TRACE(c.message);
        const std::string path = dir.Write("kerning.inc", c.text);
        // Both commands are run on the same file, as both read the table and have to refuse it
        // with the same message.
        for (const char *command : {"preview", "chart"}) {
            const ToolRun run = RunTool(SHEETKIT_PATH, {command, path});
            EXPECT_EQ(run.status, c.message.empty() ? 0 : 2) << command;
            EXPECT_EQ(run.err, c.message.empty() ? "" : "sheetkit: " + path + ": " + c.message + "\n")
                << command;
        }
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        const std::string path = dir.Write("broken.inc", c.text);
        for (const char *command : {"preview", "chart"}) {
            const ToolRun run = RunTool(SHEETKIT_PATH, {command, path});
            EXPECT_EQ(run.status, 2) << command;
            EXPECT_EQ(run.err, "sheetkit: " + path + ": " + c.message + "\n") << command;
        }
    }
}

// sheetkit chart of a compact font lists each character with its ink's box
// where FreeType puts it and its advance, in the font's order.
TEST(CompactFont, ChartListsEachGlyphAsFreeTypePlacesIt)
{
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    const ToolRun import =
        RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("font.h"), "--size", "11", "--compact"});
    ASSERT_EQ(import.status, 0) << import.err;
    // Rendered at 1 bit, the depth an import without --bpp gives.
    const FreeTypeFont font = RenderFont(kDejaVu, 11, 1);
    std::string expected = "compact font g_fontfont: 1 bit a pixel, line of " +
                           std::to_string(font.dyAscent + font.dyDescent) + " rows, " +
                           std::to_string(font.dyAscent) + " above the baseline, 95 characters, " +
                           std::to_string(TableOfText(ReadFile(dir.Path("font.h"))).size()) + " bytes\n";
    for (size_t i = 0; i < font.codePoints.size(); ++i) {
        const FreeTypeGlyph &glyph = font.glyphs[i];
        // The box starts inside out, from the far edges to -1, so the first inked pixel sets all
        // four sides, and xMax still below 0 afterwards means a glyph without ink.
        int xMin = glyph.dx, xMax = -1, yMin = glyph.dy, yMax = -1;
        for (int y = 0; y < glyph.dy; ++y)
            for (int x = 0; x < glyph.dx; ++x)
                if (glyph.coverage[static_cast<size_t>(y * glyph.dx + x)] != 0) {
                    // The chart gives the box of the ink itself, which may be smaller than
                    // FreeType's bitmap when that has blank rows or columns at its edges.
                    xMin = std::min(xMin, x), xMax = std::max(xMax, x);
                    yMin = std::min(yMin, y), yMax = std::max(yMax, y);
                }
        char line[96];
        // A glyph without ink, such as the space, is listed with an empty box at 0 and its
        // advance. For the others the ink's place is the bitmap's moved by its blank edge: with
        // left 0 and the first ink in column 1, x is 1.
        if (xMax < 0)
            snprintf(line, sizeof line, "U+%04X '%c' box 0 x 0 at x 0, top 0, advance %d\n",
                     font.codePoints[i], font.codePoints[i], glyph.dxAdvance);
        else
            snprintf(line, sizeof line, "U+%04X '%c' box %d x %d at x %d, top %d, advance %d\n",
                     font.codePoints[i], font.codePoints[i], xMax - xMin + 1, yMax - yMin + 1,
                     glyph.left + xMin, glyph.top - yMin, glyph.dxAdvance);
        expected += line;
    }
    const ToolRun chart = RunTool(SHEETKIT_PATH, {"chart", dir.Path("font.h")});
    ASSERT_EQ(chart.status, 0) << chart.err;
    EXPECT_EQ(chart.out, expected);
}

// The firmware on the simulated panel, driven by the AVR, shows what the
// host build of the same firmware draws on its screen, at each depth and
// with kerning pairs.
TEST(CompactFont, PanelFirmwareShowsWhatTheHostDraws)
{
    REQUIRE_FONT(kDejaVu);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
#ifndef PANEL_SIM
    GTEST_SKIP() << "panel_sim is not built (libsimavr-dev)";
#else
    // 0 is no depth but stands for the fourth case, a kerned font of 1 bit at 16 pixels, which
    // needs sheetkit itself to read the pairs from the face.
    for (int cbitPixel : {1, 2, 4, 0}) {
        SCOPED_TRACE(cbitPixel == 0 ? "1 bit, kerned at 16 px" : std::to_string(cbitPixel) + " bit");
        ScratchDir dir;
        if (cbitPixel != 0) {
            // Both branches write the same file name, because the firmware takes the font in under
            // the one name it is built with.
            dir.Write("compact.inc", CompactInc(cbitPixel));
        } else {
            const ToolRun kerned = RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("compact.inc"),
                                                           "--size", "16", "--compact", "--kerning"});
            ASSERT_EQ(kerned.status, 0) << kerned.err;
        }
        EXPECT_TRUE(PanelShowsWhatTheHostDraws(PANEL_SIM, kFirmware + "/compact_panel.cpp",
                                               {"-DFONT_ID=compact", "-DTAKE_IN_FONT", "-DDRAW"}, dir.path));
    }
#endif
}

// A compact font taken in and never drawn with costs no flash and no RAM.
TEST(CompactFont, FontNeverDrawnWithTakesNothing)
{
    REQUIRE_FONT(kDejaVu);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    ScratchDir dir;
    dir.Write("compact.inc", CompactInc(2));
    std::vector<AvrUse> uses;
    // Three builds of one source: without the font, with it taken in but not used, and with it
    // drawn. The first is the measure for the other two.
    for (const std::vector<std::string> &defines :
         std::vector<std::vector<std::string>>{{}, {"-DTAKE_IN_FONT"}, {"-DTAKE_IN_FONT", "-DDRAW"}}) {
        // The image is overwritten by the next build, so it is measured within the loop.
        const std::string elf = dir.Path("unused.elf");
        const ToolRun build = RunTool(
            AVR_GXX, Join(Join(kAvrImageFlags, defines), {"-DFONT_ID=compact", "-I", kHeaders, "-I", dir.path,
                                                          kFirmware + "/compact_panel.cpp", "-o", elf}));
        ASSERT_EQ(build.status, 0) << build.err;
        uses.push_back(MeasureAvrImage(AVR_SIZE, elf));
    }
    EXPECT_EQ(uses[1].cbFlash, uses[0].cbFlash);
    EXPECT_EQ(uses[1].cbRam, uses[0].cbRam);
    // The control: once the font is drawn with, the flash must grow by over 1000 bytes. Without
    // this, the two equalities above would also hold if the font had not reached the build at all.
    EXPECT_GT(uses[2].cbFlash, uses[0].cbFlash + 1000);
}

}  // namespace
