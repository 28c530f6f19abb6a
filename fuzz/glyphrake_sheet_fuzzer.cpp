// glyphrake from sheet bytes to font source text: the first input byte picks
// the mode, the rest is the sheet. Every failure the sheet rules know comes
// back as a Fault; the reporter must never be reached, since the command line
// is valid and the writer's byte count must match for any walked sheet.
#include <cstdint>
#include <cstdio>

#include "glyphrake/cell_walk.h"
#include "glyphrake/command_line.h"
#include "common/finish_output.h"
#include "glyphrake/font_source_output.h"
#include "glyphrake/sheet_check.h"
#include "fuzz/tool_exit.h"

namespace {

void RequireCheckedSheet(const Sheet &sheet)
{
    Require(sheet.width >= 1 && sheet.height >= 2, "checked sheet is smaller than 1 x 2");
    Require(int64_t{sheet.width} * sheet.height == sheet.size, "checked sheet's size is not width x height");
    for (int32_t i = 0; i < sheet.size; ++i)
        Require(sheet.pixels[i] <= pxExtent, "checked sheet holds an unknown pixel code");
    for (int32_t x = 0; x < sheet.width; ++x)
        Require(sheet.pixels[x] == pxFrame, "checked sheet's row 0 is not all frame");
    Require(sheet.pixels[sheet.width] == pxFrame, "checked sheet's pixel (0, 1) is not frame");
}

void RequireWalkedFont(const Sheet &sheet, const FontMetrics &fm, const CellFrame *frames)
{
    Require(fm.chMost >= chFirst && fm.chMost < chFirst + cchTable, "chMost outside 32 to 127");
    int64_t dxTotal = 0;
    int32_t dxMax = 0;
    for (int ch = chFirst; ch <= fm.chMost; ++ch) {
        const GlyphCell &glyph = fm.mpchglyph[ch - chFirst];
        const CellFrame &frame = frames[ch - chFirst];
        Require(glyph.dx >= 0, "negative glyph width");
        Require(frame.x >= 1 && frame.x < frame.xRight && frame.xRight < sheet.width,
                "cell's columns outside the sheet");
        Require(glyph.yTop >= 1 && glyph.yTop < frame.yBottom && frame.yBottom < sheet.height,
                "cell's rows outside the sheet");
        Require(glyph.xLeft >= frame.x && glyph.xLeft < frame.xRight, "glyph starts outside its cell");
        dxTotal += glyph.dx;
        if (glyph.dx > dxMax)
            dxMax = glyph.dx;
    }
    Require(dxTotal == fm.dxTotal, "dxTotal is not the sum of the glyph widths");
    Require(dxMax == fm.dxMax, "dxMax is not the largest glyph width");
    Require(fm.dyAscent >= 0 && fm.dyDescent >= 0, "negative ascent or descent");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    SilenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1 || size - 1 > INT32_MAX)
        return 0;
    static const char *const modes[] = {"proportional", "mono", "pro", "mono"};
    char *argv[] = {const_cast<char *>("glyphrake"), const_cast<char *>("fuzz sheet.raw"),
                    const_cast<char *>(modes[data[0] & 3]), nullptr};
    // libFuzzer's buffer ends exactly at the sheet's last byte, so AddressSanitizer
    // catches any read past it.
    const uint8_t *pixels = data + 1;
    const int32_t cbSheet = static_cast<int32_t>(size - 1);

    try {
        FontMetrics fm;
        ReadFontCommandLine(3, argv, &fm);
        Require(fm.fMono == ((data[0] & 1) != 0), "mode word read wrongly");

        Sheet sheet;
        Fault fault;
        if (!CheckSheet(pixels, cbSheet, &sheet, &fault))
            return 0;
        RequireCheckedSheet(sheet);

        CellFrame frames[cchTable];
        if (!WalkCells(sheet, &fm, &fault, frames))
            return 0;
        RequireWalkedFont(sheet, fm, frames);

        WriteFontSource(fm, sheet);
        if (FinishOutput("glyphrake") != 0)
            FuzzFinding("writing to /dev/null failed");
    } catch (const ToolExit &exit) {
        FuzzFinding("glyphrake reached the reporter", exit.message);
    }
    return 0;
}
