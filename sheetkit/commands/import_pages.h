// sheetkit import of a font set: the characters a firmware asks for beyond
// ASCII (--chars, --chars-file, --range) as further pages of ordinary
// sheets, with the map and FONTSET that draw UTF-8 text from them.
#pragma once

#include <string>
#include <vector>

// Whether the import arguments ask for a font set.
bool IsFontsetRequest(const std::vector<std::string> &args);

// Takes import's arguments; returns the exit status.
int RunImportFontset(const std::vector<std::string> &args);
