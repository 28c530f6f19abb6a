// The pixel-code check, the cell walk and the font source writer are tuned for
// speed. These tests hold them to plain pixel-by-pixel references, written
// straight from the rules, over many seeded sheets and a few large ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "cell_walk.h"
#include "run_tool.h"
#include "sheet_art.h"
#include "sheet_check.h"

namespace {

// Builds sheets from seeds or drawn rows, runs CheckSheet, WalkCells and the glyphrake program on
// them, and compares the results with ones computed here. ReferenceCheck turns bytes into a Sheet,
// ReferenceWalk turns that into metrics and cell frames, and ReferenceFontSource turns both into
// text. The first two return an error message, or an empty string on success, and a later stage
// needs the earlier ones to have succeeded. A Sheet points into its byte string, so the string
// must outlive it. ExpectSameWalk also compares error texts; ExpectSameFontSource compares program
// output for sheets that convert.
std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    // Output past 1023 characters is cut here, so long texts have to be built from several calls,
    // as ReferenceFontSource does.
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

// The reference check: every byte in file order, then the width scan.
std::string ReferenceCheck(const std::string &bytes, Sheet *sheet)
{
    const int32_t size = static_cast<int32_t>(bytes.size());
    const uint8_t *pixels = reinterpret_cast<const uint8_t *>(bytes.data());
    for (int32_t i = 0; i < size; ++i) {
        // The signed reading decides the number in the message: byte 0xFF is reported as -1 and
        // 0x80 as -128.
        int v = static_cast<int8_t>(pixels[i]);
        if (v < 0 || v > 3)
            return Format("unknown pixel value %d at offset %d", v, i);
    }
    // The run of frame pixels covers the rest of the top row and the first pixel of the second
    // row, then stops at the first cell's interior. With a width of 6, offsets 1 to 6 are frame
    // and offset 7 is not, so j is 7 and the width is j - 1. Offset 0 is left for the corner check
    // below.
    int32_t j = 1;
    while (j < size && pixels[j] == pxFrame)
        ++j;
    // An empty input leaves j at 1 and fails here, as does a sheet that is all frame. Past this
    // point the width is at least 1, so the modulo below cannot divide by zero.
    if (j >= size || j < 2)
        return Format("Image frame doesn't make sense; width is %d?", j);
    int32_t width = j - 1;
    if (size % width != 0)
        return Format("Image frame doesn't make sense; %ld mod %d is %d", static_cast<long>(size), width,
                      size % width);
    if (pixels[0] != pxFrame)
        return "upper left corner of bitmap isn't framed";
    *sheet = Sheet{pixels, size, width, size / width};
    return "";
}

// x is not held to the row: a column past the right edge reads on into the next row, and offsets
// past the last byte read as blank. Glyphs wider than their cell or taller than their band depend
// on both. The 64-bit offset keeps the product from overflowing.
uint8_t PixelAt(const Sheet &sheet, int64_t x, int64_t y)
{
    int64_t offset = y * sheet.width + x;
    return offset < sheet.size ? sheet.pixels[offset] : uint8_t{pxBlank};
}

// The reference walk: steps 1 to 10 of the cell walk, one pixel at a time.
std::string ReferenceWalk(const Sheet &sheet, FontMetrics *fm, CellFrame *frames)
{
    // The caller passes fm zeroed except for fMono, because dxMax and chMost build on what they
    // already hold and chMost == 0 later means that no cell had a mark.
    int32_t x = 1, y = 1, yBottom = 0;
    int64_t dxTotal = 0;
    for (int ch = 32; y < sheet.height; ++ch) {
        // Tested before the cell is stored, since ch - 32 indexes both tables; 127 gives the last
        // index, 95.
        if (ch > 127)
            return Format("too many cells: ch 0x%02X is past 0x7F", ch);
        // The bottom edge is looked up once per band, down column 1, and shared by all its cells.
        // The search starts at y + 1, so a frame pixel on the band's first row is not taken for
        // the edge but reported as a stray below.
        if (x == 1) {
            for (yBottom = y + 1; yBottom < sheet.height; ++yBottom)
                if (PixelAt(sheet, 1, yBottom) == pxFrame)
                    break;
            if (yBottom >= sheet.height)
                return Format("missing bottom edge from for ch 0x%02X", ch);
        }
        // The right edge is sought along the cell's top row only. A gap in the frame line further
        // down goes unnoticed.
        int32_t xRight;
        for (xRight = x + 1; xRight < sheet.width; ++xRight)
            if (PixelAt(sheet, xRight, y) == pxFrame)
                break;
        if (xRight >= sheet.width)
            return Format("missing right edge from for ch 0x%02X", ch);

        GlyphCell &glyph = fm->mpchglyph[ch - 32];
        // A blank cell keeps this entry: width 0, at its own top left corner.
        glyph = GlyphCell{0, x, y};
        frames[ch - 32] = CellFrame{x, xRight, yBottom};
        bool counted = false;
        int32_t xFirst = 0, xLast = 0, yLast = 0;
        for (int32_t yCell = y; yCell < yBottom; ++yCell) {
            for (int32_t xCell = x; xCell < xRight; ++xCell) {
                uint8_t px = PixelAt(sheet, xCell, yCell);
                if (px == pxFrame)
                    return Format("stray frame pixel in cell at (%d, %d)\n", xCell, yCell);
                if (px == pxBlank)
                    continue;
                // Ink and extent pixels both stretch the bounds. Rows are visited downwards, so
                // yLast needs no comparison, while the columns start over on each row and do.
                if (!counted || xCell < xFirst)
                    xFirst = xCell;
                if (!counted || xCell > xLast)
                    xLast = xCell;
                yLast = yCell;
                counted = true;
            }
        }
        frames[ch - 32].xInkRight = counted ? xLast : -1;
        if (counted) {
            int32_t xMin = xFirst - x, xMax = xLast - x, yMax = yLast - y;
            // The space comes first, so its marks set the digit width and ascent before another
            // cell needs them. If its last marked column and row are both 3, counted from the
            // cell's corner, dxDigit and dyAscent are 4, and the rest of the band is descent. A
            // blank space leaves all three at 0.
            if (ch == 32) {
                fm->dxDigit = xMax + 1;
                fm->dyAscent = yMax + 1;
                fm->dyDescent = (yBottom - y) - fm->dyAscent;
                glyph.dx = fm->dxDigit;
            } else if (ch >= 48 && ch <= 57) {
                // Digits take the common width from the cell's left edge, untrimmed. This branch
                // comes before the mono test, so a digit wider than the space is not rejected.
                glyph.dx = fm->dxDigit;
            } else if (fm->fMono) {
                if (xMax + 1 > fm->dxDigit)
                    return Format("character '%c' is wider than <space> in a mono-spaced font", ch);
                glyph.dx = fm->dxDigit;
            } else {
                // Blank columns on both sides are trimmed: marks in columns 10 and 11 of a cell
                // starting at 9 give xLeft 10 and dx 2.
                glyph.xLeft = x + xMin;
                glyph.dx = xMax - xMin + 1;
            }
            if (glyph.dx > fm->dxMax)
                fm->dxMax = glyph.dx;
            dxTotal += glyph.dx;
            // Ends up as the last character with a mark, so blank cells after it are left out of
            // the font, while blank ones before it stay with width 0.
            fm->chMost = static_cast<uint8_t>(ch);
        }
        x = xRight + 1;
        // The frame just passed was the sheet's last column, so the next cell opens the band below
        // the shared frame row.
        if (x == sheet.width) {
            y = yBottom + 1;
            x = 1;
        }
    }
    if (fm->chMost == 0)
        return "sheet has no glyphs: every cell is blank";
    fm->dxTotal = static_cast<int32_t>(dxTotal);
    return "";
}

// The reference writer: the whole font source text, each byte formatted on
// its own.
std::string ReferenceFontSource(const std::string &name, const FontMetrics &fm, const Sheet &sheet)
{
    const char *id = name.c_str();
    const int32_t dyFont = fm.dyAscent + fm.dyDescent;
    const int chMost = fm.chMost;
    std::string chMostLiteral = chMost == '\'' ? "\\'" : chMost == '\\' ? "\\\\" : std::string(1, char(chMost));
    // Bits rounded up to whole bytes: 2 rows by 3 columns are 6 bits, so 1 byte. The closing
    // comment of the array prints the count really written instead.
    const int32_t cbAnnounced = static_cast<int32_t>((int64_t{dyFont} * fm.dxTotal + 7) / 8);
    std::string text;
    text += Format("/* font base name is \"%s\" */\n", id);
    text += Format("/* total font glyph width = %d */\n", fm.dxTotal);
    text += Format("/* digit width = %d */\n", fm.dxDigit);
    text += Format("/* largest width = %d */\n\n", fm.dxMax);
    text += Format("static const uint dyAscentFont%s = %d;\n", id, fm.dyAscent);
    text += Format("static const uint dyDescentFont%s = %d;\n", id, fm.dyDescent);
    text += Format("static const uint dyFont%s = dyAscentFont%s + dyDescentFont%s;\n", id, id, id);
    text += Format("static const uchar chMostFont%s = '%s';\n", id, chMostLiteral.c_str());
    text += Format("static const uint cchFont%s = chMostFont%s - ' ' + 1;\n\n", id, id);
    text += "/* font pixels */\n";
    text += Format("static const uchar s_apxFont%s[%d] PROGMEM =\n{\n", id, cbAnnounced);

    // One unbroken bit stream, glyph after glyph and row by row, with no padding between rows or
    // glyphs.
    std::vector<bool> bits;
    for (int ch = 32; ch <= chMost; ++ch) {
        const GlyphCell &glyph = fm.mpchglyph[ch - 32];
        // The height comes from the space's band, not the glyph's own, so a glyph in a lower band
        // reads on into the rows beneath it. Only ink sets a bit; frame and extent pixels give 0.
        for (int32_t y = glyph.yTop; y < glyph.yTop + dyFont; ++y)
            for (int32_t x = glyph.xLeft; x < glyph.xLeft + glyph.dx; ++x)
                bits.push_back(PixelAt(sheet, x, y) == pxInk);
    }
    int32_t c = 0;
    for (size_t i = 0; i < bits.size(); i += 8, ++c) {
        unsigned byte = 0;
        // The first pixel lands in the highest bit and a short last byte is filled with zeros: the
        // six bits 000011 become 0x0C.
        for (size_t b = 0; b < 8; ++b)
            byte = byte << 1 | (i + b < bits.size() && bits[i + b] ? 1u : 0u);
        if (c % 10 == 0)
            text += "\t";
        // A full byte gets its comma even when it is the last one; a partial byte, which can only
        // be last, gets none.
        if (i + 8 <= bits.size())
            text += Format("0x%02X, %s", byte, c % 10 == 9 ? "\n" : "");
        else
            text += Format("0x%02X", byte);
    }
    text += Format("\n}; /* %d bytes */\n\n", c);

    text += "/* array of starting column for each char (with extra entry at end\n";
    text += "   for calculating the width of the last char) */\n";
    // One entry for each character from the space to chMost, plus the end entry: for '!' (33) that
    // is 3.
    text += Format("static const uint s_mpchxFont%s[%d] PROGMEM =\n{\n", id, chMost - 30);
    int32_t t = 0;
    // Runs one step past chMost to print the end entry, which is the sum of all widths. Widths 2
    // and 1 print 0, 2, 3.
    for (int ch = 32;; ++ch) {
        int r = (ch - 32) % 5;
        text += Format("%s%3d", r == 0 ? "\t" : "", t);
        if (ch > chMost) {
            text += "\n";
            break;
        }
        text += Format(", /* '%c' */%s", ch, r == 4 ? "\n" : "  ");
        t += fm.mpchglyph[ch - 32].dx;
    }
    text += "};\n\n";
    text += Format("FONT g_font%s(dyFont%s, cchFont%s, s_apxFont%s, s_mpchxFont%s);\n\n", id, id, id, id, id);
    return text;
}

// A xorshift generator: a state of 0 would stay 0, so it has to start from another value. Each
// call moves the state on, so adding, dropping or reordering draws changes the sheets of every
// seed.
struct Rng {
    uint32_t state;
    uint32_t Below(uint32_t n)
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state % n;
    }
};

// The upper bounds are inclusive, and the lower bounds not given here are 1. A width of at least 3
// leaves room for one interior column between the side frames.
struct SheetShape {
    int widthLeast, widthMost;  // sheet width
    int dxCellMost;             // cell interior width
    int dyBandMost;             // band interior height
    int bandsMost;
    bool rulesBroken;  // whether some sheets break a rule
};

const SheetShape smallSheets{3, 90, 8, 12, 6, true};
const SheetShape largeSheets{400, 700, 80, 160, 3, false};

// A sheet of bands of random height, cut into cells of random width (or all
// of one width), with random ink and extent pixels. Now and then it breaks a
// rule: a stray frame pixel, a gap in a frame line, rows below the last band.
std::string RandomSheet(uint32_t seed, const SheetShape &shape)
{
    Rng rng{seed * 2654435761u + 1};
    auto from = [&rng](int least, int most) {
        return least + static_cast<int>(rng.Below(static_cast<uint32_t>(most - least + 1)));
    };
    const int width = from(shape.widthLeast, shape.widthMost);
    const int bands = from(1, shape.bandsMost);
    const bool evenCells = rng.Below(2) == 0;
    const int dxEven = from(1, shape.dxCellMost);
    // About one sheet in four breaks rules when the shape allows it.
    const bool rulesKept = !shape.rulesBroken || rng.Below(4) != 0;
    std::string bytes(width, pxFrame);
    bool spaceCell = true;
    for (int band = 0; band < bands; ++band) {
        std::vector<int> xFrames{0};
        while (xFrames.back() < width - 1) {
            int next = xFrames.back() + 1 + (evenCells ? dxEven : from(1, shape.dxCellMost));
            // A remainder of one column would put two frame lines side by side with no cell
            // between them, so the cell is stretched to the edge. With width 10 and cells of 3,
            // the frames fall at 0, 4 and then 9 instead of 8.
            if (next > width - 1 || width - 1 - next < 2)
                next = width - 1;
            xFrames.push_back(next);
        }
        const int dyBand = from(1, shape.dyBandMost);
        std::string rows(static_cast<size_t>(dyBand) * width, pxBlank);
        for (size_t cell = 0; cell + 1 < xFrames.size(); ++cell) {
            const int x0 = xFrames[cell] + 1, x1 = xFrames[cell + 1];
            const uint32_t density = rng.Below(4);  // 0: empty cell
            for (int y = 0; y < dyBand; ++y) {
                for (int x = x0; x < x1; ++x) {
                    uint32_t r = rng.Below(16);
                    char &px = rows[static_cast<size_t>(y) * width + x];
                    // Ink takes 0, 3, 6 or 9 of the 16 draws, so it does not collide with draw 15,
                    // the extent pixel.
                    px = r < density * 3 ? pxInk : r == 15 && density ? pxExtent : pxBlank;
                    if (!rulesKept && rng.Below(400) == 0)
                        px = pxFrame;
                }
            }
            if (spaceCell) {
                // The space: one extent pixel, mostly at its right edge.
                for (int y = 0; y < dyBand; ++y)
                    for (int x = x0; x < x1; ++x)
                        rows[static_cast<size_t>(y) * width + x] = pxBlank;
                // One sheet in eight keeps a blank space cell, which leaves digit width, ascent
                // and descent at 0.
                if (rng.Below(8) != 0) {
                    int x = rng.Below(3) != 0 ? x1 - 1 : x0 + static_cast<int>(rng.Below(x1 - x0));
                    int y = static_cast<int>(rng.Below(dyBand));
                    rows[static_cast<size_t>(y) * width + x] = pxExtent;
                }
                spaceCell = false;
            }
        }
        for (int y = 0; y < dyBand; ++y)
            for (int x : xFrames)
                rows[static_cast<size_t>(y) * width + x] = pxFrame;
        std::string frameRow(width, pxFrame);
        // The walk looks for the bottom edge in column 1 alone, so a gap there alters the band,
        // while one elsewhere in the row must not matter.
        if (!rulesKept && rng.Below(3) == 0)
            frameRow[rng.Below(width)] = pxBlank;
        bytes += rows + frameRow;
    }
    // These rows keep the walk going after the last band, with no bottom edge left to find.
    if (!rulesKept && rng.Below(4) == 0)
        bytes += std::string(width * (1 + rng.Below(2)), pxBlank);
    return bytes;
}

void ExpectSameWalk(const std::string &bytes, bool fMono, const std::string &label)
{
    Sheet sheet, referenceSheet;
    Fault fault;
    std::string expected = ReferenceCheck(bytes, &referenceSheet);
    bool checked = CheckSheet(reinterpret_cast<const uint8_t *>(bytes.data()),
                              static_cast<int32_t>(bytes.size()), &sheet, &fault);
    // An accepted sheet stands as an empty message, so this one comparison covers both the verdict
    // and the error text.
    ASSERT_EQ(checked ? "" : fault.message, expected) << label;
    if (!checked)
        return;
    ASSERT_EQ(sheet.width, referenceSheet.width) << label;
    ASSERT_EQ(sheet.height, referenceSheet.height) << label;

    FontMetrics fm{}, reference{};
    fm.fMono = reference.fMono = fMono;
    CellFrame frames[cchTable] = {}, referenceFrames[cchTable] = {};
    expected = ReferenceWalk(sheet, &reference, referenceFrames);
    bool walked = WalkCells(sheet, &fm, &fault, frames);
    ASSERT_EQ(walked ? "" : fault.message, expected) << label;
    if (!walked)
        return;
    EXPECT_EQ(fm.dyAscent, reference.dyAscent) << label;
    EXPECT_EQ(fm.dyDescent, reference.dyDescent) << label;
    EXPECT_EQ(fm.dxDigit, reference.dxDigit) << label;
    EXPECT_EQ(fm.dxMax, reference.dxMax) << label;
    EXPECT_EQ(fm.dxTotal, reference.dxTotal) << label;
    EXPECT_EQ(fm.chMost, reference.chMost) << label;
    // Compares the whole table, so entries after the last cell must have stayed zero too.
    for (int i = 0; i < cchTable; ++i) {
        const GlyphCell &a = fm.mpchglyph[i], &b = reference.mpchglyph[i];
        EXPECT_TRUE(a.dx == b.dx && a.xLeft == b.xLeft && a.yTop == b.yTop) << label << " ch " << i + 32;
        const CellFrame &f = frames[i], &g = referenceFrames[i];
        EXPECT_TRUE(f.x == g.x && f.xRight == g.xRight && f.yBottom == g.yBottom && f.xInkRight == g.xInkRight)
            << label << " ch " << i + 32;
    }
}

// Runs glyphrake on the sheet and compares its output with the reference
// writer's; returns the output's length, 0 when the sheet does not convert.
size_t ExpectSameFontSource(const std::string &bytes, bool fMono, const std::string &label)
{
    Sheet sheet;
    // A sheet the reference rejects is skipped without running the program; the zero lets callers
    // count the sheets that convert.
    if (!ReferenceCheck(bytes, &sheet).empty())
        return 0;
    FontMetrics fm{};
    fm.fMono = fMono;
    CellFrame frames[cchTable];
    if (!ReferenceWalk(sheet, &fm, frames).empty())
        return 0;
    TempFile file(bytes, "ref.raw");
    ToolRun run = RunTool(GLYPHRAKE_PATH, {file.path, fMono ? "mono" : "pro"});
    EXPECT_EQ(run.status, 0) << label;
    // The name comes from the file name ref.raw, with Mono added in mono mode.
    EXPECT_EQ(run.out, ReferenceFontSource(fMono ? "refMono" : "ref", fm, sheet)) << label;
    return run.out.size();
}

TEST(ReferenceCheck, FirstBadByteIsFoundWherever)
{
    // A valid sheet of 16 cells over a few blocks of bytes; the bad byte goes at
    // block edges and at the very ends.
    const std::string good = RandomSheet(1, largeSheets);
    const size_t size = good.size();
    // Keeps the fixed offsets below inside the sheet.
    ASSERT_GT(size, 9000u);
    const size_t offsets[] = {0, 1, 2, 4095, 4096, 4097, 8191, 8192, size / 2, size - 2, size - 1};
    for (size_t offset : offsets) {
        // 4 is the first value past the valid range, and 0x80 and 0xFF are negative when read as
        // signed.
        for (uint8_t bad : {uint8_t{4}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
            std::string bytes = good;
            bytes[offset] = static_cast<char>(bad);
            ExpectSameWalk(bytes, false, "bad byte at " + std::to_string(offset));
            // A second bad byte later on is not the one reported.
            if (offset + 1 < size) {
                bytes[size - 1] = 9;
                ExpectSameWalk(bytes, false, "two bad bytes from " + std::to_string(offset));
            }
        }
    }
    ExpectSameWalk(good, false, "the good sheet");
}

TEST(ReferenceWalk, SeededSheetsWalkAsPixelByPixel)
{
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        std::string bytes = RandomSheet(seed, smallSheets);
        ExpectSameWalk(bytes, seed % 2 == 1, "seed " + std::to_string(seed));
        // A fatal assertion inside ExpectSameWalk returns from that helper only, so the loop has
        // to stop itself.
        if (HasFatalFailure())
            return;
    }
}

TEST(ReferenceWriter, SeededSheetsConvertAsByteByByte)
{
    int converted[2] = {0, 0};
    for (uint32_t seed = 0; seed < 400; ++seed) {
        std::string bytes = RandomSheet(seed, smallSheets);
        for (bool fMono : {false, true})
            converted[fMono] += ExpectSameFontSource(bytes, fMono, "seed " + std::to_string(seed)) > 0;
    }
    // Enough of them get through the walk to mean something.
    EXPECT_GT(converted[0], 100);
    // The bar is lower because mono mode also rejects characters wider than the space.
    EXPECT_GT(converted[1], 30);
}

TEST(ReferenceWriter, LargeSheetsConvertAsByteByByte)
{
    // Bitmaps of many kilobytes, so the text runs through many writes.
    size_t longest = 0;
    for (uint32_t seed = 0; seed < 8; ++seed) {
        std::string bytes = RandomSheet(seed, largeSheets);
        for (bool fMono : {false, true})
            longest = std::max(longest, ExpectSameFontSource(bytes, fMono, "large seed " + std::to_string(seed)));
    }
    EXPECT_GT(longest, 100000u);
}

TEST(ReferenceWriter, GlyphsReachingPastTheSheet)
{
    // The space's band is four rows high, the two below it lower, so the
    // glyphs of the last band take rows past the sheet's end. The digit 0 is
    // four columns wide in a cell of one: it runs over its frame and past the
    // sheet's right edge into the next row.
    const std::string bytes = SheetFromArt({
        "+++++++++++++++++++++++",
        "+....+#.+.#+##.+#.+.##+",
        "+....+#.+#.+.#.+#.+.#.+",
        "+....+..+##+##.+.#+.#.+",
        "+...:+#.+..+#..+#.+#..+",
        "+++++++++++++++++++++++",
        "+.+.+#+.+.+.+.+.+.+.+#+",
        "+.+.+.+.+.+#+.+.+.+.+#+",
        "+++++++++++++++++++++++",
        "+#....................+",
        "+++++++++++++++++++++++",
    });
    // A zero length would mean that the sheet was rejected and nothing was compared, so the result
    // itself is checked.
    EXPECT_TRUE(ExpectSameFontSource(bytes, false, "past the sheet"));
    EXPECT_TRUE(ExpectSameFontSource(bytes, true, "past the sheet, mono"));
}

}  // namespace
