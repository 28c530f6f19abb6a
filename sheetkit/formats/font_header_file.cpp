#include "sheetkit/formats/font_header_file.h"

#include "glyphrake/font_source_writer.h"

namespace {

// The include guard's macro ends in the identifiers' NAME as it is, so that
// fonts whose names differ in case alone keep guards of their own.
std::string GuardName(const std::string &prefix, const std::string &name)
{
    return prefix + IdentifierSuffix(name) + "_H";
}

}  // namespace

std::string FontHeaderText(const std::string &name, bool fFontset, const std::string &text)
{
    const std::string guard = GuardName(fFontset ? "LCDFONT_FONTSET_" : "LCDFONT_FONT_", name);
    const std::string object = (fFontset ? "FONTSET g_fontset" : "FONT g_font") + IdentifierSuffix(name);
    const char *after = fFontset ? "<lcdfont.h>, or <lcdfont/font.h> and <lcdfont/fontset.h>"
                                 : "<lcdfont.h> or <lcdfont/font.h>";
    return "/* " + object + ": include it after " + after + " */\n#ifndef " + guard + "\n#define " + guard +
           "\n\n" + text + "#endif\n";
}
