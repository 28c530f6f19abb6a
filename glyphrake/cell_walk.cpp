#include "glyphrake/cell_walk.h"

#include <cstdint>
#include <cstring>

namespace {

// The walk's searches look down column 1, which on a sheet one pixel wide is
// already the next row; a pixel past the end is not a frame.
bool IsFrame(const Sheet &sheet, int32_t x, int32_t y)
{
    int64_t offset = int64_t{y} * sheet.width + x;
    return offset < sheet.size && sheet.pixels[offset] == pxFrame;
}

// The row of the band's bottom line below y, found down column 1; height
// when there is none.
int32_t FindBottomLine(const Sheet &sheet, int32_t y)
{
    int32_t yBottom = y + 1;
    while (yBottom < sheet.height && !IsFrame(sheet, 1, yBottom))
        ++yBottom;
    return yBottom;
}

// The column of the cell's right line, found along its band's first row;
// width when there is none.
int32_t FindRightLine(const Sheet &sheet, int32_t x, int32_t y)
{
    int32_t xRight = x + 1;
    while (xRight < sheet.width && !IsFrame(sheet, xRight, y))
        ++xRight;
    return xRight;
}

// The box of a cell's counted pixels (ink and extent), in sheet columns and
// rows; xLast is -1 for a cell without any.
struct InkBox {
    int32_t xFirst = INT32_MAX;
    int32_t xLast = -1;
    int32_t yLast = -1;
};

// Row by row: any frame pixel first, then the row's outermost counted
// pixels, found from either end.
bool ScanCell(const Sheet &sheet, const CellFrame &cell, int32_t y, InkBox *box, Fault *fault)
{
    for (int32_t yCell = y; yCell < cell.yBottom; ++yCell) {
        const uint8_t *row = sheet.pixels + int64_t{yCell} * sheet.width;
        const uint8_t *first = row + cell.x;
        const uint8_t *end = row + cell.xRight;
        if (const void *frame = memchr(first, pxFrame, static_cast<size_t>(end - first)))
            return SetFault(fault, "stray frame pixel in cell at (%d, %d)\n",
                            static_cast<int32_t>(static_cast<const uint8_t *>(frame) - row), yCell);
        const uint8_t *left = first;
        while (left < end && *left == pxBlank)
            ++left;
        if (left == end)
            continue;
        const uint8_t *right = end - 1;
        while (*right == pxBlank)
            --right;
        if (left - row < box->xFirst)
            box->xFirst = static_cast<int32_t>(left - row);
        if (right - row > box->xLast)
            box->xLast = static_cast<int32_t>(right - row);
        box->yLast = yCell;
    }
    return true;
}

// A drawn glyph's width by its character's class: the space sets the digit
// width and the baseline, digits (and every glyph of a mono font) take the
// digit width, other glyphs are trimmed to their box.
bool SizeGlyph(int ch, const CellFrame &cell, int32_t y, const InkBox &box, FontMetrics *fm, GlyphCell *glyph,
               Fault *fault)
{
    const int32_t xMin = box.xFirst - cell.x;
    const int32_t xMax = box.xLast - cell.x;
    const int32_t yMax = box.yLast - y;
    if (ch == ' ') {
        fm->dxDigit = xMax + 1;
        fm->dyAscent = yMax + 1;
        fm->dyDescent = (cell.yBottom - y) - fm->dyAscent;
        glyph->dx = fm->dxDigit;
    } else if (ch >= '0' && ch <= '9') {
        glyph->dx = fm->dxDigit;
    } else if (fm->fMono) {
        if (xMax + 1 > fm->dxDigit)
            return SetFault(fault, "character '%c' is wider than <space> in a mono-spaced font", ch);
        glyph->dx = fm->dxDigit;
    } else {
        glyph->xLeft = cell.x + xMin;
        glyph->dx = xMax - xMin + 1;
    }
    return true;
}

}  // namespace

bool WalkCells(const Sheet &sheet, FontMetrics *fm, Fault *fault, CellFrame *frames)
{
    const int32_t width = sheet.width;
    const int32_t height = sheet.height;
    int32_t x = 1;
    int32_t y = 1;
    int32_t yBottom = 0;
    int64_t dxTotal = 0;

    // The fault texts below are output that users match byte for byte, odd
    // wording ("missing bottom edge from for ch") and the stray frame's
    // trailing newline included: leave them as they are. The converter runs
    // table (tests/converter_runs.cpp) pins every one.
    for (int ch = chFirst; y < height; ++ch) {
        if (ch >= chFirst + cchTable)
            return SetFault(fault, "too many cells: ch 0x%02X is past 0x7F", ch);

        if (x == 1) {
            yBottom = FindBottomLine(sheet, y);
            if (yBottom >= height)
                return SetFault(fault, "missing bottom edge from for ch 0x%02X", ch);
        }
        const int32_t xRight = FindRightLine(sheet, x, y);
        if (xRight >= width)
            return SetFault(fault, "missing right edge from for ch 0x%02X", ch);

        GlyphCell &glyph = fm->mpchglyph[ch - chFirst];
        glyph = GlyphCell{0, x, y};
        const CellFrame cell{x, xRight, yBottom};
        if (frames)
            frames[ch - chFirst] = cell;
        InkBox box;
        if (!ScanCell(sheet, cell, y, &box, fault))
            return false;
        if (frames)
            frames[ch - chFirst].xInkRight = box.xLast;

        if (box.xLast >= 0) {
            if (!SizeGlyph(ch, cell, y, box, fm, &glyph, fault))
                return false;
            if (glyph.dx > fm->dxMax)
                fm->dxMax = glyph.dx;
            dxTotal += glyph.dx;
            fm->chMost = static_cast<uint8_t>(ch);
        }

        x = xRight + 1;
        if (x == width) {
            y = yBottom + 1;
            x = 1;
        }
    }

    if (fm->chMost == 0)
        return SetFault(fault, "sheet has no glyphs: every cell is blank");

    // The writer announces the bitmap's byte count as a 32-bit number.
    int64_t bits = int64_t{fm->dyAscent + fm->dyDescent} * dxTotal;
    if (dxTotal > INT32_MAX || (bits + 7) / 8 > INT32_MAX)
        return SetFault(
            fault, "font is too large: %lld glyph columns of %d rows need more than 2147483647 bitmap bytes",
            static_cast<long long>(dxTotal), fm->dyAscent + fm->dyDescent);
    fm->dxTotal = static_cast<int32_t>(dxTotal);
    return true;
}
