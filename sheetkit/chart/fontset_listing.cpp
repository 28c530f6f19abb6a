/*
 * Lists where each character of a font set sits, or passes a compact font's text on to
 * ListCompactFont. The text is read whole, recognised, parsed into a FontsetImage and built into a
 * FirmwareFontset, whose lookup then supplies the page and cell of each line. A failure in any of
 * these steps returns through InputError before anything is listed.
 */
#include "sheetkit/chart/fontset_listing.h"

#include <cstdio>

#include "sheetkit/chart/compact_listing.h"
#include "sheetkit/drawing/firmware_font.h"
#include "sheetkit/formats/compact_font_reader.h"
#include "sheetkit/formats/fontset_source_reader.h"
#include "sheetkit/formats/utf8_text.h"
#include "sheetkit/support/input_file.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/run_output.h"

int ListFontset(const std::string &in)
{
    std::string text;
    Fault fault;
    FontsetImage set;
    if (!ReadWholeFile(in, &text, &fault))
        return InputError(in, fault.message);
    // The compact form is tested first, because text that fails the test below is refused
    // outright.
    if (IsCompactFontSource(text)) {
        CompactFontImage font;
        if (!ParseCompactFontSource(text, &font, &fault))
            return InputError(in, fault.message);
        return ListCompactFont(font);
    }
    if (!IsFontsetSource(text))
        return InputError(in, "no FONTSET object: not a font set's text from sheetkit import");
    if (!ParseFontsetSource(text, &set, &fault))
        return InputError(in, fault.message);
    FirmwareFontset firmware;
    if (!BuildFirmwareFontset(set, &firmware, &fault))
        return InputError(in, fault.message);
    RunText().Printf("font set %s: line of %d rows, %d above the baseline, %zu pages\n", set.name.c_str(),
                     set.dy, set.dyAscent, set.pages.size());
    for (size_t ipage = 0; ipage < set.pages.size(); ++ipage) {
        const FontsetPageImage &page = set.pages[ipage];
        RunText().Printf("page %zu g_font%s: %d rows, %d above the baseline\n", ipage + 1,
                         page.font.name.c_str(), page.font.dyFont, page.dyAscent);
    }
    // Where the firmware finds each character: ASCII first, then the map.
    FONTSET::GLYPH glyph{};
    for (uint32_t codePoint = 32; codePoint < 127; ++codePoint) {
        // Only characters found on the first page are listed here. PageOf counts pages from 0 and
        // the listing from 1, hence the fixed "page 1".
        if (firmware.set.FindGlyph(codePoint, &glyph) && firmware.PageOf(glyph) == 0)
            RunText().Printf("%s page 1, cell 0x%02X\n", ShownCodePoint(codePoint).c_str(),
                             static_cast<uint8_t>(glyph.ch));
    }
    // An entry carries its code point above the low 8 bits: 0xE905 stands for code point 0xE9.
    // Page and cell come from the lookup, not from the entry. Each entry's character must be one
    // that FindGlyph finds, since glyph is shared between the lines.
    for (uint32_t entry : set.entries) {
        firmware.set.FindGlyph(entry >> 8, &glyph);
        RunText().Printf("%s page %zu, cell 0x%02X\n", ShownCodePoint(entry >> 8).c_str(),
                         firmware.PageOf(glyph) + 1, static_cast<uint8_t>(glyph.ch));
    }
    // The lines above are printed without checking each one; a failed write surfaces here and
    // decides the exit status.
    if (!RunTextWritten(&fault))
        return InputError("standard output", fault.message);
    return exitClean;
}
