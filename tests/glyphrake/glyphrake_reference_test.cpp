// The pixel-code check, the cell walk and the font source writer are tuned for
// speed. These tests hold the check to a plain byte-by-byte reference, the
// walk to a second opinion that does not walk at all: the font read off how
// each sheet was drawn (where its bands and cells are, which rules it broke),
// and the writer to a plain reference, over many seeded sheets, a few large
// ones and hand-drawn ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "glyphrake/cell_walk.h"
#include "glyphrake/sheet_check.h"
#include "tests/support/run_tool.h"
#include "tests/support/sheet_art.h"

namespace {

std::string Format(const char *format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char *format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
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
        int v = static_cast<int8_t>(pixels[i]);
        if (v < 0 || v > 3)
            return Format("unknown pixel value %d at offset %d", v, i);
    }
    int32_t j = 1;
    while (j < size && pixels[j] == pxFrame)
        ++j;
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

uint8_t PixelAt(const Sheet &sheet, int64_t x, int64_t y)
{
    int64_t offset = y * sheet.width + x;
    return offset < sheet.size ? sheet.pixels[offset] : uint8_t{pxBlank};
}

// A sheet as it was drawn: its bands top to bottom, each with the columns of
// its frame lines, and the rules the drawing broke on purpose. The walk must
// find in the bytes what the drawing says is there.
struct DrawnBand {
    int32_t yTop;                  // first interior row
    int32_t dy;                    // interior rows; the frame line follows
    std::vector<int32_t> xFrames;  // frame columns, left to right: 0 ... width - 1
};

struct DrawnSheet {
    std::string bytes;
    std::vector<DrawnBand> bands;
    // Frame pixels drawn inside cells, never in column 1 nor in a band's
    // first row, where the walk looks for frame lines.
    std::vector<std::pair<int32_t, int32_t>> strays;  // (x, y)
    bool rowsBelow = false;                           // blank rows after the last band's frame line
};

// The sheet a person sees in text art: a frame line is a row all "+", a band
// the rows between two of them, a cell frame a column "+" all down the band;
// any other "+" is a stray. Reads sheets whose frame lines are whole.
DrawnSheet ReadArtAsDrawn(const std::vector<std::string> &art)
{
    DrawnSheet drawn;
    drawn.bytes = SheetFromArt(art);
    const int32_t width = static_cast<int32_t>(art[0].size());
    auto isFrameLine = [&art](size_t y) {
        return art[y].find_first_not_of('+') == std::string::npos;
    };
    for (size_t y = 1; y < art.size(); ++y) {
        size_t yBottom = y;
        while (yBottom < art.size() && !isFrameLine(yBottom))
            ++yBottom;
        if (yBottom == art.size()) {
            drawn.rowsBelow = true;
            break;
        }
        DrawnBand band{static_cast<int32_t>(y), static_cast<int32_t>(yBottom - y), {}};
        for (int32_t x = 0; x < width; ++x) {
            bool line = true;
            for (size_t row = y; row < yBottom; ++row)
                line = line && art[row][x] == '+';
            if (line)
                band.xFrames.push_back(x);
        }
        for (size_t row = y; row < yBottom; ++row)
            for (int32_t x = 0; x < width; ++x)
                if (art[row][x] == '+' && !std::binary_search(band.xFrames.begin(), band.xFrames.end(), x))
                    drawn.strays.emplace_back(x, static_cast<int32_t>(row));
        drawn.bands.push_back(band);
        y = yBottom;
    }
    return drawn;
}

// The font read off the drawing, cell by cell in reading order, by the
// sheet's rules: the space's counted pixels (ink or extent) give the digit
// width and the baseline; digits, and in mono mode every glyph, are as wide
// as the space from their cell's first column; other glyphs are cut to their
// counted pixels; every glyph is read from the top of its own band. A cell
// with a stray frame pixel stops the walk there, as do rows below the last
// band and a 97th cell.
std::string ReadAsDrawn(const DrawnSheet &drawn, const Sheet &sheet, FontMetrics *fm, CellFrame *frames)
{
    int ch = 32;
    int64_t dxTotal = 0;
    for (const DrawnBand &band : drawn.bands) {
        for (size_t cell = 0; cell + 1 < band.xFrames.size(); ++cell, ++ch) {
            if (ch > 127)
                return Format("too many cells: ch 0x%02X is past 0x7F", ch);
            const int32_t x0 = band.xFrames[cell] + 1, xRight = band.xFrames[cell + 1];
            const int32_t yBottom = band.yTop + band.dy;
            auto inCell = [&](const std::pair<int32_t, int32_t> &p) {
                return p.first >= x0 && p.first < xRight && p.second >= band.yTop && p.second < yBottom;
            };
            // The topmost, then leftmost, of the cell's strays.
            std::vector<std::pair<int32_t, int32_t>> strays;
            std::copy_if(drawn.strays.begin(), drawn.strays.end(), std::back_inserter(strays), inCell);
            if (!strays.empty()) {
                auto first = *std::min_element(strays.begin(), strays.end(), [](auto a, auto b) {
                    return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
                });
                return Format("stray frame pixel in cell at (%d, %d)\n", first.first, first.second);
            }
            int32_t xFirst = xRight, xLast = -1, yLast = -1;
            for (int32_t y = band.yTop; y < yBottom; ++y) {
                for (int32_t x = x0; x < xRight; ++x) {
                    const uint8_t px = PixelAt(sheet, x, y);
                    if (px == pxInk || px == pxExtent) {
                        xFirst = std::min(xFirst, x);
                        xLast = std::max(xLast, x);
                        yLast = y;
                    }
                }
            }
            const bool counted = xLast >= 0;
            GlyphCell &glyph = fm->mpchglyph[ch - 32];
            glyph = GlyphCell{0, x0, band.yTop};
            frames[ch - 32] = CellFrame{x0, xRight, yBottom, counted ? xLast : -1};
            if (!counted)
                continue;
            if (ch == ' ') {
                fm->dxDigit = xLast - x0 + 1;
                fm->dyAscent = yLast - band.yTop + 1;
                fm->dyDescent = band.dy - fm->dyAscent;
                glyph.dx = fm->dxDigit;
            } else if (ch >= '0' && ch <= '9') {
                glyph.dx = fm->dxDigit;
            } else if (fm->fMono) {
                if (xLast - x0 + 1 > fm->dxDigit)
                    return Format("character '%c' is wider than <space> in a mono-spaced font", ch);
                glyph.dx = fm->dxDigit;
            } else {
                glyph.xLeft = xFirst;
                glyph.dx = xLast - xFirst + 1;
            }
            fm->dxMax = std::max(fm->dxMax, glyph.dx);
            dxTotal += glyph.dx;
            fm->chMost = static_cast<uint8_t>(ch);
        }
    }
    if (drawn.rowsBelow)
        return ch > 127 ? Format("too many cells: ch 0x%02X is past 0x7F", ch)
                        : Format("missing bottom edge from for ch 0x%02X", ch);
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
    std::string chMostLiteral = chMost == '\''   ? "\\'"
                                : chMost == '\\' ? "\\\\"
                                                 : std::string(1, char(chMost));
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

    std::vector<bool> bits;
    for (int ch = 32; ch <= chMost; ++ch) {
        const GlyphCell &glyph = fm.mpchglyph[ch - 32];
        for (int32_t y = glyph.yTop; y < glyph.yTop + dyFont; ++y)
            for (int32_t x = glyph.xLeft; x < glyph.xLeft + glyph.dx; ++x)
                bits.push_back(PixelAt(sheet, x, y) == pxInk);
    }
    int32_t c = 0;
    for (size_t i = 0; i < bits.size(); i += 8, ++c) {
        unsigned byte = 0;
        for (size_t b = 0; b < 8; ++b)
            byte = byte << 1 | (i + b < bits.size() && bits[i + b] ? 1u : 0u);
        if (c % 10 == 0)
            text += "\t";
        if (i + 8 <= bits.size())
            text += Format("0x%02X, %s", byte, c % 10 == 9 ? "\n" : "");
        else
            text += Format("0x%02X", byte);
    }
    text += Format("\n}; /* %d bytes */\n\n", c);

    text += "/* array of starting column for each char (with extra entry at end\n";
    text += "   for calculating the width of the last char) */\n";
    text += Format("static const uint s_mpchxFont%s[%d] PROGMEM =\n{\n", id, chMost - 30);
    int32_t t = 0;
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
// of one width), with random ink and extent pixels, and the record of how it
// was drawn. Now and then it breaks a rule: stray frame pixels, a gap in a
// band's bottom frame line (away from column 1, where nothing looks for it),
// rows below the last band.
DrawnSheet RandomDrawnSheet(uint32_t seed, const SheetShape &shape)
{
    Rng rng{seed * 2654435761u + 1};
    auto from = [&rng](int least, int most) {
        return least + static_cast<int>(rng.Below(static_cast<uint32_t>(most - least + 1)));
    };
    DrawnSheet drawn;
    const int width = from(shape.widthLeast, shape.widthMost);
    const int bands = from(1, shape.bandsMost);
    const bool evenCells = rng.Below(2) == 0;
    const int dxEven = from(1, shape.dxCellMost);
    const bool rulesKept = !shape.rulesBroken || rng.Below(4) != 0;
    std::string &bytes = drawn.bytes;
    bytes.assign(width, pxFrame);
    bool spaceCell = true;
    for (int band = 0; band < bands; ++band) {
        std::vector<int32_t> xFrames{0};
        while (xFrames.back() < width - 1) {
            int next = xFrames.back() + 1 + (evenCells ? dxEven : from(1, shape.dxCellMost));
            if (next > width - 1 || width - 1 - next < 2)
                next = width - 1;
            xFrames.push_back(next);
        }
        const int dyBand = from(1, shape.dyBandMost);
        const int32_t yTop = static_cast<int32_t>(bytes.size() / width);
        std::string rows(static_cast<size_t>(dyBand) * width, pxBlank);
        for (size_t cell = 0; cell + 1 < xFrames.size(); ++cell) {
            const int x0 = xFrames[cell] + 1, x1 = xFrames[cell + 1];
            const uint32_t density = rng.Below(4);  // 0: empty cell
            for (int y = 0; y < dyBand; ++y) {
                for (int x = x0; x < x1; ++x) {
                    uint32_t r = rng.Below(16);
                    char &px = rows[static_cast<size_t>(y) * width + x];
                    px = r < density * 3 ? pxInk : r == 15 && density ? pxExtent : pxBlank;
                    if (!rulesKept && !spaceCell && y > 0 && x != 1 && rng.Below(400) == 0) {
                        px = pxFrame;
                        drawn.strays.emplace_back(x, yTop + y);
                    }
                }
            }
            if (spaceCell) {
                // The space: one extent pixel, mostly at its right edge.
                for (int y = 0; y < dyBand; ++y)
                    for (int x = x0; x < x1; ++x)
                        rows[static_cast<size_t>(y) * width + x] = pxBlank;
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
        if (!rulesKept && rng.Below(3) == 0) {
            int x = static_cast<int>(rng.Below(width));
            frameRow[x == 1 ? 0 : x] = pxBlank;
        }
        bytes += rows + frameRow;
        drawn.bands.push_back(DrawnBand{yTop, dyBand, xFrames});
    }
    if (!rulesKept && rng.Below(4) == 0) {
        bytes += std::string(width * (1 + rng.Below(2)), pxBlank);
        drawn.rowsBelow = true;
    }
    return drawn;
}

void ExpectSameWalk(const DrawnSheet &drawn, bool fMono, const std::string &label)
{
    const std::string &bytes = drawn.bytes;
    Sheet sheet, referenceSheet;
    Fault fault;
    std::string expected = ReferenceCheck(bytes, &referenceSheet);
    bool checked = CheckSheet(reinterpret_cast<const uint8_t *>(bytes.data()),
                              static_cast<int32_t>(bytes.size()), &sheet, &fault);
    ASSERT_EQ(checked ? "" : fault.message, expected) << label;
    if (!checked)
        return;
    ASSERT_EQ(sheet.width, referenceSheet.width) << label;
    ASSERT_EQ(sheet.height, referenceSheet.height) << label;

    FontMetrics fm{}, reference{};
    fm.fMono = reference.fMono = fMono;
    CellFrame frames[cchTable] = {}, referenceFrames[cchTable] = {};
    expected = ReadAsDrawn(drawn, sheet, &reference, referenceFrames);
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
    for (int i = 0; i < cchTable; ++i) {
        const GlyphCell &a = fm.mpchglyph[i], &b = reference.mpchglyph[i];
        EXPECT_TRUE(a.dx == b.dx && a.xLeft == b.xLeft && a.yTop == b.yTop) << label << " ch " << i + 32;
        const CellFrame &f = frames[i], &g = referenceFrames[i];
        EXPECT_TRUE(f.x == g.x && f.xRight == g.xRight && f.yBottom == g.yBottom &&
                    f.xInkRight == g.xInkRight)
            << label << " ch " << i + 32;
    }
}

// Runs glyphrake on the sheet and compares its output with the reference
// writer's for the font read off the drawing; returns the output's length, 0
// when the sheet does not convert.
size_t ExpectSameFontSource(const DrawnSheet &drawn, bool fMono, const std::string &label)
{
    Sheet sheet;
    if (!ReferenceCheck(drawn.bytes, &sheet).empty())
        return 0;
    FontMetrics fm{};
    fm.fMono = fMono;
    CellFrame frames[cchTable];
    if (!ReadAsDrawn(drawn, sheet, &fm, frames).empty())
        return 0;
    TempFile file(drawn.bytes, "ref.raw");
    ToolRun run = RunTool(GLYPHRAKE_PATH, {file.path, fMono ? "mono" : "pro"});
    EXPECT_EQ(run.status, 0) << label;
    EXPECT_EQ(run.out, ReferenceFontSource(fMono ? "refMono" : "ref", fm, sheet)) << label;
    return run.out.size();
}

TEST(ReferenceCheck, FirstBadByteIsFoundWherever)
{
    // A valid sheet of 16 cells over a few blocks of bytes; the bad byte goes at
    // block edges and at the very ends.
    const DrawnSheet good = RandomDrawnSheet(1, largeSheets);
    const size_t size = good.bytes.size();
    ASSERT_GT(size, 9000u);
    const size_t offsets[] = {0, 1, 2, 4095, 4096, 4097, 8191, 8192, size / 2, size - 2, size - 1};
    for (size_t offset : offsets) {
        for (uint8_t bad : {uint8_t{4}, uint8_t{0x7F}, uint8_t{0x80}, uint8_t{0xFF}}) {
            DrawnSheet drawn = good;
            drawn.bytes[offset] = static_cast<char>(bad);
            ExpectSameWalk(drawn, false, "bad byte at " + std::to_string(offset));
            // A second bad byte later on is not the one reported.
            if (offset + 1 < size) {
                drawn.bytes[size - 1] = 9;
                ExpectSameWalk(drawn, false, "two bad bytes from " + std::to_string(offset));
            }
        }
    }
    ExpectSameWalk(good, false, "the good sheet");
}

TEST(ReferenceWalk, SeededSheetsWalkAsDrawn)
{
    int faults = 0, fonts = 0;
    for (uint32_t seed = 0; seed < 3000; ++seed) {
        const DrawnSheet drawn = RandomDrawnSheet(seed, smallSheets);
        ExpectSameWalk(drawn, seed % 2 == 1, "seed " + std::to_string(seed));
        if (HasFatalFailure())
            return;
        FontMetrics fm{};
        fm.fMono = seed % 2 == 1;
        CellFrame frames[cchTable];
        Sheet sheet;
        if (ReferenceCheck(drawn.bytes, &sheet).empty())
            ++(ReadAsDrawn(drawn, sheet, &fm, frames).empty() ? fonts : faults);
    }
    // Both kinds are common enough to mean something.
    EXPECT_GT(fonts, 1000);
    EXPECT_GT(faults, 300);
}

// The breaks the seeded sheets leave out: frame pixels where the walk looks
// for frame lines, and gaps in the lines it follows. Each case says, as a
// person reading the drawing would, what the walk makes of it.
TEST(ReferenceWalk, FramePixelsWhereTheWalkLooksForFrameLines)
{
    struct Case {
        const char *label;
        std::vector<std::string> art;
        bool fMono;
        std::string fault;  // or "" and then the last character the walk finds
        int chMost;
    };
    const Case cases[] = {
        {"a gap in column 1 of the last band's bottom line: no bottom line for its first cell",
         {"+++++++++", "+..:+#..+", "+...+#..+", "+++++++++", "+#..+.#.+", "+...+.#.+", "+.+++++++"},
         false,
         "missing bottom edge from for ch 0x22",
         0},
        {"a gap in column 1 of a middle band's line: the band runs on, the broken line is stray",
         {"+++++++++", "+..:+#..+", "+...+#..+", "+++++++++", "+#..+.#.+", "+...+.#.+", "+.+++++++",
          "+...+#..+", "+...+...+", "+++++++++"},
         false,
         "stray frame pixel in cell at (2, 6)\n",
         0},
        {"a frame pixel in a band's first row ends the cell there: one cell more",
         {"+++++++++++++", "+..:+.+#+.#.+", "+...+.#.+.#.+", "+++++++++++++"},
         false,
         "",
         '#'},
        {"a frame pixel in column 1 ends the band there: its two cells become four",
         {"+++++++++", "+..:+#..+", "+...+#..+", "+++++++++", "+.#.+.#.+", "++..+.#.+", "+...+.#.+",
          "+++++++++"},
         false,
         "",
         '%'},
        {"mono: a glyph wider than the space",
         {"+++++++++", "+.:.+###+", "+...+...+", "+++++++++"},
         true,
         "character '!' is wider than <space> in a mono-spaced font",
         0},
        {"proportional: the same glyph is only cut to its ink",
         {"+++++++++", "+.:.+###+", "+...+...+", "+++++++++"},
         false,
         "",
         '!'},
    };
    for (const Case &c : cases) {
        const std::string bytes = SheetFromArt(c.art);
        Sheet sheet;
        Fault fault;
        ASSERT_TRUE(CheckSheet(reinterpret_cast<const uint8_t *>(bytes.data()),
                               static_cast<int32_t>(bytes.size()), &sheet, &fault))
            << c.label << ": " << fault.message;
        FontMetrics fm{};
        fm.fMono = c.fMono;
        const bool walked = WalkCells(sheet, &fm, &fault, nullptr);
        EXPECT_EQ(walked ? "" : fault.message, c.fault) << c.label;
        if (walked && c.fault.empty()) {
            EXPECT_EQ(fm.chMost, c.chMost) << c.label;
        }
    }
}

TEST(ReferenceWriter, SeededSheetsConvertAsByteByByte)
{
    int converted[2] = {0, 0};
    for (uint32_t seed = 0; seed < 400; ++seed) {
        const DrawnSheet drawn = RandomDrawnSheet(seed, smallSheets);
        for (bool fMono : {false, true})
            converted[fMono] += ExpectSameFontSource(drawn, fMono, "seed " + std::to_string(seed)) > 0;
    }
    // Enough of them get through the walk to mean something.
    EXPECT_GT(converted[0], 100);
    EXPECT_GT(converted[1], 30);
}

TEST(ReferenceWriter, LargeSheetsConvertAsByteByByte)
{
    // Bitmaps of many kilobytes, so the text runs through many writes.
    size_t longest = 0;
    for (uint32_t seed = 0; seed < 8; ++seed) {
        const DrawnSheet drawn = RandomDrawnSheet(seed, largeSheets);
        for (bool fMono : {false, true})
            longest =
                std::max(longest, ExpectSameFontSource(drawn, fMono, "large seed " + std::to_string(seed)));
    }
    EXPECT_GT(longest, 100000u);
}

TEST(ReferenceWriter, GlyphsReachingPastTheSheet)
{
    // The space's band is four rows high, the two below it lower, so the
    // glyphs of the last band take rows past the sheet's end. The digit 0 is
    // four columns wide in a cell of one: it runs over its frame and past the
    // sheet's right edge into the next row.
    const DrawnSheet drawn = ReadArtAsDrawn({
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
    ExpectSameWalk(drawn, false, "past the sheet");
    EXPECT_TRUE(ExpectSameFontSource(drawn, false, "past the sheet"));
    EXPECT_TRUE(ExpectSameFontSource(drawn, true, "past the sheet, mono"));
}

}  // namespace
