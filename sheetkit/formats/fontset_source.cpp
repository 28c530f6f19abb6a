/*
 * Turns a laid-out font set into C++ source text, refuses set names whose identifiers could meet
 * another set's, and counts the flash its tables take. The text puts the page table first, then
 * the map, then the FONTSET object that refers to both. ParseSetPart in fontset_source_reader.cpp
 * matches these lines literally, so a change of shape here needs the same change there.
 */
#include "sheetkit/formats/fontset_source.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "glyphrake/font_source_writer.h"
#include "sheetkit/formats/utf8_text.h"
#include "common/printf_format.h"

namespace {

std::string Formatted(const char *format, ...) PRINTF_FORMAT(1, 2);

std::string Formatted(const char *format, ...)
{
    // A result holds at most 511 characters, as vsnprintf cuts what is longer; longer text has to
    // be put together from several calls.
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

std::string FontsetNameClash(const std::string &name, size_t cpageMost, bool fNameOption)
{
    const std::string suffix = IdentifierSuffix(name);
    for (char ch : name)
        if (static_cast<unsigned char>(ch) >= 0x80)
            return Formatted(
                "the font set's name \"%s\" has characters beyond ASCII, so its identifiers "
                "(g_fontset%s) may be another name's: %s",
                name.c_str(), suffix.c_str(), fNameOption ? "name it with --name" : "give OUT an ASCII name");
    // The last character that is no digit: in "Sans_12" cut is 4, which leaves two digits and page
    // 12 of a set "Sans". A suffix of digits alone gives npos, and cut 0 would leave the other set
    // without a name.
    const size_t cut = suffix.find_last_not_of("0123456789");
    const size_t cchDigits = suffix.size() - cut - 1;
    if (cut == 0 || cut == std::string::npos || suffix[cut] != '_' || cchDigits == 0 || cchDigits > 3 ||
        suffix[cut + 1] == '0')
        return "";
    // At most three digits get here, so stoul can neither fail nor overflow.
    const unsigned long ipage = std::stoul(suffix.substr(cut + 1));
    if (ipage < 2 || ipage > cpageMost)
        return "";
    return Formatted(
        "the font set's name \"%s\" gives the identifiers of page %lu of a set named \"%s\" "
        "(g_font%s): %s",
        name.c_str(), ipage, name.substr(0, cut).c_str(), suffix.c_str(),
        fNameOption ? "name it with --name" : "give OUT another name");
}

std::string FontsetSourceText(const FontsetLayout &layout)
{
    const std::string suffix = IdentifierSuffix(layout.name);
    const char *id = suffix.c_str();
    std::string text;
    text += Formatted("/* font set \"%s\": %zu pages, %zu characters beyond the first page */\n",
                      layout.name.c_str(), layout.pages.size(), layout.entries.size());
    text +=
        Formatted("static const FONTSETPAGE s_apageFontset%s[%zu] PROGMEM =\n{\n", id, layout.pages.size());
    for (const FontsetPage &page : layout.pages)
        text += Formatted("\t{&g_font%s, %d, %u},\n", IdentifierSuffix(page.fontName).c_str(), page.dyAscent,
                          static_cast<unsigned>(page.ientryFirst));
    text += "};\n\n";
    // A set of one ASCII page has no entries, and C++ allows no array of length zero, so the
    // object gets nullptr and the count 0.
    std::string map = "nullptr";
    if (!layout.entries.empty()) {
        map = "s_mpcpFontset" + suffix;
        text += "/* code point << 8 | cell, by code point */\n";
        text += Formatted("static const uint32_t %s[%zu] PROGMEM =\n{\n", map.c_str(), layout.entries.size());
        // The shift binds tighter than the |, so U+00E9 in cell 5 gives 0xE905.
        for (const FontsetEntry &entry : layout.entries)
            text += Formatted("\t0x%04XUL << 8 | %d,  /* %s */\n", static_cast<unsigned>(entry.codePoint),
                              entry.cell, ShownCodePoint(entry.codePoint).c_str());
        text += "};\n\n";
    }
    text += Formatted("FONTSET g_fontset%s(%d, %d, s_apageFontset%s, %zu, %s, %zu);\n\n", id, layout.dy,
                      layout.dyAscent, id, layout.pages.size(), map.c_str(), layout.entries.size());
    return text;
}

uint64_t FontsetFlashBytes(const FontsetLayout &layout, const std::vector<FontMetrics> &pages)
{
    constexpr uint64_t cbColumn = 2, cbPage = 6, cbEntry = 4;
    // The page table is counted from layout but the glyphs from pages, so both must describe the
    // same pages.
    uint64_t cb = cbPage * layout.pages.size() + cbEntry * layout.entries.size();
    for (const FontMetrics &fm : pages) {
        const uint64_t dy = static_cast<uint64_t>(fm.dyAscent + fm.dyDescent);
        const uint64_t cch = static_cast<uint64_t>(fm.chMost - chFirst + 1);
        // Glyph bits are rounded up to whole bytes for each page: 12 rows of 401 columns are 4812
        // bits, or 602 bytes. The column table has one entry more than the page has characters.
        cb += (dy * static_cast<uint64_t>(fm.dxTotal) + 7) / 8 + cbColumn * (cch + 1);
    }
    return cb;
}
