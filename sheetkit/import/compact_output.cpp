/*
 * Turns a font model into the source text of a compact font and writes it to OUT, then reports
 * what was made. WriteCompactImport gathers the present glyphs and the kerning pairs into one
 * CompactFontInput, has the table built from it, and wraps the text in an include guard when OUT
 * is a header. ReportCompactImport takes the table size that a successful write stored in
 * *cbTable. Both derive the font's name through Identifier and IdentifierSuffix, so the name
 * reported is the one written.
 */
#include "sheetkit/import/compact_output.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "sheetkit/font/compact_writer.h"
#include "sheetkit/font/missing_glyphs.h"
#include "glyphrake/font_source_writer.h"
#include "sheetkit/formats/font_source_file.h"
#include "sheetkit/support/output_file.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/run_output.h"
#include "sheetkit/support/wording.h"

namespace {

// A glyph at 1 bit from its 1-bit rendering, at more from FreeType's grey
// levels; its advance is the layout's either way.
CompactGlyphInput CompactGlyph(const FontGlyph &glyph, int32_t cbitPixel)
{
    CompactGlyphInput in;
    in.codePoint = glyph.codePoint;
    in.dxAdvance = glyph.bitmap.dxAdvance;
    if (cbitPixel == 1) {
        in.xLeft = glyph.bitmap.xLeft;
        in.yTop = glyph.bitmap.yTop;
        in.dx = glyph.bitmap.dx;
        in.dy = glyph.bitmap.dy;
        // Ink is on or off here, so it becomes full or no coverage: both depths hand on levels in
        // the same field.
        for (uint8_t ink : glyph.bitmap.ink)
            in.coverage.push_back(ink ? 255 : 0);
    } else {
        // The box comes from the same rendering as the levels; the bitmap's box may differ from
        // it, and the levels would then be read with the wrong width.
        in.xLeft = glyph.coverage.xLeft;
        in.yTop = glyph.coverage.yTop;
        in.dx = glyph.coverage.dx;
        in.dy = glyph.coverage.dy;
        in.coverage = glyph.coverage.levels;
    }
    return in;
}

// OUT.h: the text behind an include guard of its own.
std::string CompactHeaderText(const std::string &identifier, bool fSet, const std::string &type,
                              const std::string &text)
{
    // substr(3) takes off the "set" that Identifier put in front: "setmenu" gives
    // LCDFONT_COMPACT_FONTSET_menu_H. With fSet, the identifier must therefore start with those
    // three letters.
    const std::string guard =
        (fSet ? "LCDFONT_COMPACT_FONTSET_" + identifier.substr(3) : "LCDFONT_COMPACT_FONT_" + identifier) +
        "_H";
    return "/* " + type + " g_font" + identifier +
           ": include it after <lcdfont.h> or <lcdfont/font.h> */\n#ifndef " + guard + "\n#define " + guard +
           "\n\n" + text + "#endif\n";
}

std::string Identifier(const ImportOptions &options)
{
    return options.font.fFontset ? "set" + options.name : FontSourceName(options.out, false);
}

}  // namespace

int WriteCompactImport(const ImportOptions &options, const FontModel &model, size_t *cbTable)
{
    CompactFontInput font;
    font.dyAscent = model.dyAscent;
    font.dyDescent = model.dyDescent;
    font.cbitPixel = options.cbitPixel;
    // A cell with code point 0 names no character. Code 127 gets none from TakeCells, as --put is
    // refused with --compact.
    for (const FontGlyph &glyph : model.cells)
        if (glyph.fPresent && glyph.codePoint != 0)
            font.glyphs.push_back(CompactGlyph(glyph, options.cbitPixel));
    for (const FontGlyph &glyph : model.extras)
        if (glyph.fPresent)
            font.glyphs.push_back(CompactGlyph(glyph, options.cbitPixel));
    // The glyphs come from two lists, so they are put in code point order here, before the table
    // and the text are made from them.
    std::sort(
        font.glyphs.begin(), font.glyphs.end(),
        [](const CompactGlyphInput &a, const CompactGlyphInput &b) { return a.codePoint < b.codePoint; });
    for (const KerningPair &pair : model.kerning)
        font.kerning.push_back({pair.cpLeft, pair.cpRight, pair.dx});
    std::vector<uint8_t> table;
    Fault fault;
    // A table that can't be built is blamed on FONT, a failed write further down on OUT. *cbTable
    // is set only past this point, so a caller must look at the status before using it.
    if (!CompactFontTable(font, &table, &fault))
        return InputError(options.font.path, fault.message);
    *cbTable = table.size();
    const std::string identifier = IdentifierSuffix(Identifier(options));
    const std::string what = model.faceName + " at " + std::to_string(model.dyPixels) + " px";
    std::string text = CompactFontSource(identifier, what, font, table);
    if (options.output == ImportOutput::header)
        text = CompactHeaderText(identifier, options.font.fFontset, CompactFontType(options.cbitPixel, table),
                                 text);
    // This comes after the header is wrapped, as the guard lines bring "\n" line ends of their
    // own.
    ToPlatformLineEnds(&text);
    if (!WriteFileAtomically(options.out, text, &fault))
        return InputError(options.out, fault.message);
    return exitClean;
}

void ReportCompactImport(const ImportOptions &options, const FontModel &model, size_t cbTable)
{
    if (!model.missingExtras.empty())
        RunMessages().Printf("sheetkit: %s: %s\n", options.font.path.c_str(), MissingExtras(model).c_str());
    // Missing kerning is no error: the font is written, and the size line below still counts its
    // pairs, as 0 when there are none.
    if (options.font.fKerning && !model.fHasKerning)
        RunMessages().Printf("sheetkit: %s: %s has no kerning pairs; the font is written without them\n",
                             options.font.path.c_str(), model.faceName.c_str());
    const std::string kerning =
        options.font.fKerning ? ", " + Counted(model.kerning.size(), "kerning pair", "kerning pairs") : "";
    RunMessages().Printf("compact font g_font%s: %d bit%s a pixel, %zu bytes of flash for its table%s\n",
                         IdentifierSuffix(Identifier(options)).c_str(), options.cbitPixel,
                         options.cbitPixel == 1 ? "" : "s", cbTable, kerning.c_str());
}
