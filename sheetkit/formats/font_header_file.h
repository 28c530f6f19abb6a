// A font or a font set as a header that a sketch or firmware includes as it
// is: the text an OUT.inc holds, behind an include guard.
#pragma once

#include <string>

// The header for the font source text of the font or set named name (as
// its identifiers end: g_fontNAME, g_fontsetNAME); fFontset: text holds a set.
std::string FontHeaderText(const std::string &name, bool fFontset, const std::string &text);
