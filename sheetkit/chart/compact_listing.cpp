/*
 * Prints a summary line for a compact font, then a line per character with the measures that the
 * font's own FindGlyph gives. The pixel depth is a template parameter of COMPACT_FONT, so
 * ListCompactFont turns the run-time cbitPixel into one of three ListGlyphs instances.
 */
#include "sheetkit/chart/compact_listing.h"

#include <lcdfont/font.h>

#include <cstdio>

#include "sheetkit/formats/utf8_text.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/run_output.h"

namespace {

template <uint cbitPixel>
void ListGlyphs(const CompactFontImage &image)
{
    const COMPACT_FONT<cbitPixel> font(image.table.data(), static_cast<uint>(image.dy),
                                       static_cast<uint>(image.dyAscent));
    for (uint32_t codePoint : image.codePoints) {
        // A fresh zeroed glyph for each character keeps one lookup's values out of the next line.
        lcdfont::COMPACT_GLYPH glyph{};
        font.FindGlyph(codePoint, &glyph);
        RunText().Printf("%s box %u x %u at x %d, top %d, advance %u\n", ShownCodePoint(codePoint).c_str(),
                         glyph.dx, glyph.dy, glyph.xOffset, glyph.yTop, glyph.dxAdvance);
    }
}

}  // namespace

int ListCompactFont(const CompactFontImage &font)
{
    RunText().Printf(
        "compact font %s: %d bit%s a pixel, line of %d rows, %d above the baseline, %zu characters, "
        "%zu bytes\n",
        font.name.c_str(), font.cbitPixel, font.cbitPixel == 1 ? "" : "s", font.dy, font.dyAscent,
        font.codePoints.size(), font.table.size());
    // The last branch takes every depth but 1 and 2 as 4, so cbitPixel must be 1, 2 or 4 here.
    if (font.cbitPixel == 1)
        ListGlyphs<1>(font);
    else if (font.cbitPixel == 2)
        ListGlyphs<2>(font);
    else
        ListGlyphs<4>(font);
    Fault fault;
    if (!RunTextWritten(&fault))
        return InputError("standard output", fault.message);
    return exitClean;
}
