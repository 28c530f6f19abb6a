/*
 * Turns the built-in art into pixels, checks them as a sheet and walks its cells into metrics,
 * stopping at the first failure. LabelInk then looks glyphs up in those metrics and pixels, so a
 * font must be loaded before it is asked for ink.
 */
#include "sheetkit/sheet/label_font.h"

#include <cstddef>
#include <string>

#include "glyphrake/cell_walk.h"
#include "sheetkit/formats/text_art.h"
#include "glyphrake/sheet_check.h"

extern const char kLabelFontArt[];
extern const size_t kLabelFontArtSize;

bool LoadLabelFont(LabelFont *font, Fault *fault)
{
    const std::string art(kLabelFontArt, kLabelFontArtSize);
    SheetImage &image = font->sheet;
    int32_t width = 0;
    int32_t height = 0;
    if (!ParseTextArt(art, &image.pixels, &width, &height, fault))
        return false;
    Sheet sheet;
    if (!CheckSheet(image.pixels.data(), static_cast<int32_t>(image.pixels.size()), &sheet, fault))
        return false;
    image.width = sheet.width;
    image.height = sheet.height;
    // Clears metrics left by an earlier load; fMono must be set before WalkCells gets them.
    font->fm = FontMetrics{};
    font->fm.fMono = true;
    return WalkCells(sheet, &font->fm, fault);
}

bool LabelInk(const LabelFont &font, int ch, int32_t x, int32_t y)
{
    // The range check comes first because ch indexes the glyph table.
    if (ch < chFirst || ch > font.fm.chMost || x < 0 || y < 0 || y >= font.DyFont())
        return false;
    const GlyphCell &glyph = font.fm.mpchglyph[ch - chFirst];
    const int64_t row = int64_t{glyph.yTop} + y;
    if (x >= glyph.dx || row >= font.sheet.height)
        return false;
    return font.sheet.pixels[static_cast<size_t>(row * font.sheet.width + glyph.xLeft + x)] == pxInk;
}
