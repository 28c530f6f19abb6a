/*
 * Builds the set's C++ text in one string: the page table, then the map if there are entries, then
 * the object that refers to both by name. ParseFontsetText reads these lines back by their exact
 * wording, so a change of shape here needs the same change there.
 */
#include "formats/fontset_source.h"

#include <cstdarg>
#include <cstdio>

#include "font_source_writer.h"
#include "formats/utf8_text.h"
#include "printf_format.h"

namespace {

std::string Formatted(const char *format, ...) PRINTF_FORMAT(1, 2);

std::string Formatted(const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

}  // namespace

std::string FontsetSourceText(const FontsetLayout &layout)
{
    // The table, the map and the object share this suffix, so the names in the object's arguments
    // match the arrays above it.
    const std::string suffix = IdentifierSuffix(layout.name);
    const char *id = suffix.c_str();
    std::string text;
    text += Formatted("/* font set \"%s\": %zu pages, %zu characters beyond the first page */\n",
                      layout.name.c_str(), layout.pages.size(), layout.entries.size());
    text += Formatted("static const FONTSETPAGE s_apageFontset%s[%zu] PROGMEM =\n{\n", id, layout.pages.size());
    for (const FontsetPage &page : layout.pages)
        text += Formatted("\t{&g_font%s, %d, %u},\n", IdentifierSuffix(page.fontName).c_str(), page.dyAscent,
                          static_cast<unsigned>(page.ientryFirst));
    text += "};\n\n";
    std::string map = "nullptr";
    // Without entries no array is written, as C++ has no arrays of size zero, and the object gets
    // nullptr with a count of 0.
    if (!layout.entries.empty()) {
        map = "s_mpcpFontset" + suffix;
        text += "/* code point << 8 | cell, by code point */\n";
        text += Formatted("static const uint32_t %s[%zu] PROGMEM =\n{\n", map.c_str(), layout.entries.size());
        // The shift is left to the C++ compiler: code point 0x416 in cell 5 is written as 0x0416UL
        // << 8 | 5, which is 0x041605.
        for (const FontsetEntry &entry : layout.entries)
            text += Formatted("\t0x%04XUL << 8 | %d,  /* %s */\n", static_cast<unsigned>(entry.codePoint),
                              entry.cell, ShownCodePoint(entry.codePoint).c_str());
        text += "};\n\n";
    }
    text += Formatted("FONTSET g_fontset%s(%d, %d, s_apageFontset%s, %zu, %s, %zu);\n\n", id, layout.dy,
                      layout.dyAscent, id, layout.pages.size(), map.c_str(), layout.entries.size());
    return text;
}
