/*
 * Fills a font model in a fixed order: the face's own facts, the ASCII cells, the measures, the
 * extras and last the kerning. Both kinds of glyph pass through RenderOne, which turns a code
 * point into the font's own code, renders it and checks its reach. A glyph the font lacks is not a
 * failure there: fPresent stays false and the caller collects the code point. A nonzero status
 * ends the work at once and leaves the model partly filled.
 */
#include "sheetkit/font/glyph_rendering.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "sheetkit/font/font_kerning.h"
#include "sheetkit/formats/compact_font_layout.h"
#include "sheetkit/font/font_layout.h"
#include "sheetkit/font/glyph_place.h"
#include "sheetkit/font/missing_glyphs.h"
#include "sheetkit/formats/utf8_text.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/run_output.h"

namespace {

// Renders the code point's glyph; glyph->fPresent stays false when the font
// has none. A glyph FreeType cannot draw, or that reaches too far, is an
// error.
int RenderOne(const FontRequest &request, OpenedFont *font, uint32_t codePoint, FontGlyph *glyph)
{
    // Set before any return, so that a glyph the font lacks still carries its code point.
    glyph->codePoint = codePoint;
    uint32_t code = codePoint;
    // With a declared encoding the glyph is looked up by the font's code, not the code point. A
    // character outside that encoding counts as missing.
    if (font->charset.IsOpen() && !font->charset.Code(codePoint, &code))
        return exitClean;
    Fault fault;
    bool fFound = false;
    if (!RenderGlyph(font->face.get(), code, request.hinting, &glyph->bitmap, &fFound, &fault,
                     request.fCoverage ? &glyph->coverage : nullptr)) {
        // fFound tells the two failures apart: a glyph that exists but cannot be drawn ends the
        // import, while one that does not exist is only missing.
        if (fFound)
            return InputError(request.path, (ShownCodePoint(codePoint) + ": " + fault.message).c_str());
        return exitClean;
    }
    if (!WithinReach(glyph->bitmap)) {
        SetFault(&fault, "%s reaches more than %d pixels from its pen", ShownCodePoint(codePoint).c_str(),
                 dxyReachMost);
        return InputError(request.path, fault.message);
    }
    glyph->fPresent = true;
    return exitClean;
}

// Missing characters are gathered first and named only after the check for a printable glyph, so a
// font with none of them gives a single error instead of a message for each cell.
int RenderCells(const FontRequest &request, OpenedFont *font, FontModel *model)
{
    std::vector<uint32_t> missing;
    for (int ch = chFirst; ch < chFirst + cchTable; ++ch) {
        const uint32_t codePoint = request.cellCodePoints[ch - chFirst];
        // Code 127 holds a glyph only when --put names one.
        if (codePoint == 0 && ch == chFirst + cchTable - 1)
            continue;
        FontGlyph &glyph = model->cells[ch - chFirst];
        if (int status = RenderOne(request, font, codePoint, &glyph))
            return status;
        if (glyph.fPresent)
            ++model->cFound;
        else
            missing.push_back(codePoint);
    }
    bool fPrintable = false;
    for (int ch = chFirst; ch <= '~'; ++ch) {
        const FontGlyph &glyph = model->cells[ch - chFirst];
        // Only a cell that holds its own character counts. If the cell of "A" was given U+00C4,
        // its glyph does not make the font printable, even when the font has it.
        fPrintable = fPrintable || (glyph.codePoint == static_cast<uint32_t>(ch) && glyph.fPresent);
    }
    if (!fPrintable)
        return InputError(request.path, "the font has no glyph for any character from U+0020 to U+007E");
    for (uint32_t codePoint : missing)
        RunMessages().Printf("sheetkit: %s: no glyph for %s; its cell stays empty\n", request.path.c_str(),
                             ShownCodePoint(codePoint).c_str());
    model->cMissing = static_cast<int32_t>(missing.size());
    return exitClean;
}

// Whether the font maps the code point, through its encoding where it
// declares one.
bool Maps(const OpenedFont &font, uint32_t codePoint)
{
    // Code overwrites this when the font is reached through an encoding; otherwise the code point
    // itself is looked up. Nothing is rendered.
    uint32_t code = codePoint;
    return (!font.charset.IsOpen() || font.charset.Code(codePoint, &code)) && HasGlyph(*font.face, code);
}

// What the font has of the extras asked for is counted before any is drawn:
// a set holds cchSetMost of them, however many more are asked for.
int RenderExtras(const FontRequest &request, OpenedFont *font, FontModel *model)
{
    std::vector<uint32_t> present;
    for (uint32_t codePoint = 0; codePoint < request.extras.size(); ++codePoint) {
        if (!request.extras[codePoint])
            continue;
        // A character composed from the text's parts that the font lacks is
        // asked for as those parts, as the text held it.
        std::vector<uint32_t> parts = {codePoint};
        // If the font lacks U+00E9 and composing made it, "e" and U+0301 are asked for instead:
        // "e" is skipped below as ASCII, and U+0301 is looked up by itself. An extra that was not
        // composed stays whole and is listed as missing.
        if (!Maps(*font, codePoint) &&
            std::binary_search(request.composedExtras.begin(), request.composedExtras.end(), codePoint))
            parts = CanonicalParts(codePoint);
        for (uint32_t part : parts) {
            if (part <= 0x7E)
                continue;  // the ASCII page's
            if (Maps(*font, part))
                present.push_back(part);
            else
                model->missingExtras.push_back(part);
        }
    }
    // Different composed characters can share a part, such as one combining accent, so duplicates
    // go before the count is held against cchSetMost. The sorted order is also the order of
    // model->extras.
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
    std::sort(model->missingExtras.begin(), model->missingExtras.end());
    model->missingExtras.erase(std::unique(model->missingExtras.begin(), model->missingExtras.end()),
                               model->missingExtras.end());
    if (present.size() > cchSetMost) {
        Fault fault;
        SetFault(
            &fault,
            "the font has %zu of the characters asked for beyond ASCII, more than the %zu a font set holds",
            present.size(), cchSetMost);
        return InputError(request.path, fault.message);
    }
    for (uint32_t codePoint : present) {
        FontGlyph glyph;
        if (int status = RenderOne(request, font, codePoint, &glyph))
            return status;
        // Maps found this character, but rendering can still report no glyph. It then joins the
        // missing ones, after those already sorted.
        if (glyph.fPresent)
            model->extras.push_back(std::move(glyph));
        else
            model->missingExtras.push_back(codePoint);
    }
    // Without fStrict the missing extras are no error; they stay listed in the model.
    if (model->missingExtras.empty() || !request.fStrict)
        return exitClean;
    return InputError(request.path, (MissingExtras(*model) + "; nothing written (--strict)").c_str());
}

}  // namespace

int RenderFontModel(const FontRequest &request, OpenedFont *font, FontModel *model)
{
    model->faceName = FaceName(*font->face);
    model->dyPixels = font->dyPixels;
    model->fStrike = IsStrike(*font->face);
    model->hinting = request.hinting;
    model->dyAscentFace = font->dyAscent;
    model->dyDescentFace = font->dyDescent;
    if (int status = RenderCells(request, font, model))
        return status;
    // The measures are taken once the cells are filled and before any extra is added to the model.
    MeasureFont(model);
    if (int status = RenderExtras(request, font, model))
        return status;
    // Kerning is read last, when the cells and the extras are both in the model.
    if (request.fKerning && !ReadKerning(*font, model)) {
        char message[160];
        snprintf(message, sizeof message,
                 "--kerning takes at most %zu characters, and the font has more of them", cglyphKerningMost);
        return InputError(request.path, message);
    }
    return exitClean;
}
