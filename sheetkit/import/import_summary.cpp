#include "sheetkit/import/import_summary.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "sheetkit/font/missing_glyphs.h"
#include "sheetkit/import/character_notes.h"
#include "sheetkit/support/wording.h"
#include "sheetkit/support/run_output.h"

namespace {

const char *HintingName(Hinting hinting)
{
    return hinting == Hinting::autoHinter ? "auto" : hinting == Hinting::font ? "font" : "none";
}

// Why glyphrake's mono mode would not draw every glyph as the font does
// (each at the digit width, its ink inside it); empty when it would.
std::string MonoMisfit(const FontModel &model)
{
    char why[128] = "";
    for (int ch = chFirst + 1; ch < chFirst + cchTable && !why[0]; ++ch) {
        const FontGlyph &glyph = model.cells[ch - chFirst];
        const GlyphBitmap &bitmap = glyph.bitmap;
        if (!glyph.fPresent)
            continue;
        char shown[16];
        snprintf(shown, sizeof shown, ch == 127 ? "code %d" : "'%c'", ch);
        if (bitmap.dxAdvance != model.dxDigit)
            snprintf(why, sizeof why, "%s advances %d", shown, bitmap.dxAdvance);
        else if (bitmap.dx && (bitmap.xLeft < 0 || bitmap.xLeft + bitmap.dx > model.dxDigit))
            snprintf(why, sizeof why, "%s has ink outside its advance", shown);
    }
    return why;
}

// A sample without spaces, which take the digit width rather than their own.
const char kSample[] = "Hello,World!0123";

// The sample's width as glyphrake takes the sheet (proportional, no gap), and
// as the font lays it out: its advances summed at their own precision.
void SampleWidths(const FontModel &model, const FontLayout &layout, int32_t *dxSheet, int32_t *dxFont)
{
    int64_t advance16 = 0;
    for (const char *pch = kSample; *pch; ++pch) {
        const FontGlyph &glyph = model.cells[*pch - chFirst];
        *dxSheet += layout.cells[*pch - chFirst].dx;
        if (glyph.fPresent)
            advance16 += glyph.bitmap.advance16;
    }
    *dxFont = static_cast<int32_t>((advance16 + 32768) >> 16);
}

}  // namespace

void ReportImport(const ImportOptions &options, const FontModel &model, const FontLayout &layout,
                  uint64_t cbFlashSet)
{
    const std::string rendering =
        model.fStrike ? "bitmap strike" : std::string("hinting ") + HintingName(model.hinting);
    const std::string misfit = MonoMisfit(model);
    int32_t dxSample = 0, dxSampleFont = 0;
    SampleWidths(model, layout, &dxSample, &dxSampleFont);
    RunMessages().Printf(
        "imported %s from %s at %d px, %s: ascent %d, descent %d, digit width %d, %d missing, \"%s\" %d px wide "
        "(%d in the font's layout), %s%s\n",
        Counted(model.cFound, "glyph", "glyphs").c_str(), model.faceName.c_str(), model.dyPixels,
        rendering.c_str(), model.dyAscent, model.dyDescent, model.dxDigit, model.cMissing, kSample, dxSample,
        dxSampleFont, misfit.empty() ? "mono fits" : "mono does not fit: ", misfit.c_str());
    if (!options.font.fFontset)
        return;
    if (!model.missingExtras.empty())
        RunMessages().Printf("sheetkit: %s: %s\n", options.font.path.c_str(), MissingExtras(model).c_str());
    for (const std::string &note : CharacterNotes(options.font, model))
        RunMessages().Printf("sheetkit: %s: %s\n", options.font.path.c_str(), note.c_str());
    const size_t cpage = layout.pages.size() + 1;
    RunMessages().Printf("font set %s: %zu %s, %zu characters beyond ASCII, %zu missing\n",
                         options.name.c_str(), cpage, cpage == 1 ? "page" : "pages", model.extras.size(),
                         model.missingExtras.size());
    const unsigned long long cb = cbFlashSet;
    RunMessages().Printf("font set %s: %llu bytes of flash for its tables\n", options.name.c_str(), cb);
    // The ATmega328P of the boards this panel is sold with: a set past its
    // flash fails at the link, with no word of the set.
    constexpr unsigned long long cbFlashAtmega328p = 32768;
    if (cb > cbFlashAtmega328p)
        RunMessages().Printf(
            "sheetkit: %s: the font set's tables take %llu bytes, more than the %llu of an ATmega328P's "
            "flash\n",
            options.out.c_str(), cb, cbFlashAtmega328p);
}
