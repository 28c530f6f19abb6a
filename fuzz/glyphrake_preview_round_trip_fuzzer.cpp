// glyphrake's font source read back by sheetkit's preview reader, as the
// firmware reads it: for any sheet glyphrake converts, the reader must take
// the text, and every glyph it decodes must be the sheet's block of pixels
// that the rules name for that character, ink for ink. The first input byte
// picks the mode, the rest is the sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "glyphrake/cell_walk.h"
#include "glyphrake/command_line.h"
#include "glyphrake/font_name.h"
#include "glyphrake/font_source_output.h"
#include "glyphrake/font_source_writer.h"
#include "sheetkit/drawing/firmware_font.h"
#include "sheetkit/formats/font_source_reader.h"
#include "glyphrake/sheet_check.h"
#include "fuzz/tool_exit.h"
#include "fuzz/tool_process.h"

namespace {

struct Conversion {
    const FontMetrics *fm;
    const Sheet *sheet;
};

void Write(void *context)
{
    const auto *conversion = static_cast<const Conversion *>(context);
    WriteFontSource(*conversion->fm, *conversion->sheet);
}

bool SheetInk(const Sheet &sheet, int64_t x, int64_t y)
{
    // The writer's rule: a pixel past the sheet's last byte counts as blank.
    const int64_t offset = y * sheet.width + x;
    return offset < sheet.size && sheet.pixels[offset] == pxInk;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Sheet sheet;
    Fault fault;
    if (!CheckSheet(data + 1, static_cast<int32_t>(size - 1), &sheet, &fault))
        return 0;
    FontMetrics fm{};
    fm.fMono = (data[0] & 1) != 0;
    fm.fontName = DeriveFontName("round trip.raw", fm.fMono);
    if (!WalkCells(sheet, &fm, &fault))
        return 0;

    Conversion conversion{&fm, &sheet};
    std::string text;
    try {
        text = CaptureStandardOutput(Write, &conversion);
    } catch (const ToolExit &exit) {
        FuzzFinding("glyphrake reached the reporter", exit.message);
    }

    bool isFont = false;
    if (!FindFontSource(text, &isFont, &fault) || !isFont)
        FuzzFinding("the preview reader cannot read glyphrake's text", fault.message);
    FontImage font;
    if (!ParseFontSource(text, &font, &fault))
        FuzzFinding("the preview reader rejects glyphrake's text", fault.message);
    Require(font.name == IdentifierSuffix(fm.fontName), "font name read wrongly");
    Require(font.dyFont == fm.dyAscent + fm.dyDescent, "glyph height read wrongly");
    Require(font.chMost == fm.chMost, "last character read wrongly");
    FONT firmwareFont(0, 0, nullptr, nullptr);
    if (!FirmwareFont(font, &firmwareFont, &fault))
        FuzzFinding("the firmware's FONT cannot take the font", fault.message);

    for (int ch = chFirst; ch <= fm.chMost; ++ch) {
        const GlyphCell &glyph = fm.mpchglyph[ch - chFirst];
        const size_t k = static_cast<size_t>(ch - chFirst);
        Require(font.columns[k + 1] - font.columns[k] == static_cast<uint32_t>(glyph.dx),
                "glyph width read wrongly");
        for (int32_t y = 0; y < font.dyFont; ++y) {
            for (int32_t x = 0; x < glyph.dx; ++x) {
                if (firmwareFont.FPixel(static_cast<char>(ch), static_cast<uint>(x), static_cast<uint>(y)) !=
                    SheetInk(sheet, int64_t{glyph.xLeft} + x, int64_t{glyph.yTop} + y))
                    FuzzFinding("a decoded glyph pixel differs from the sheet");
            }
        }
    }
    return 0;
}
