// sheetkit chart of a font set's text: where each character is, page by
// page, as the firmware finds it.
#pragma once

#include <string>

// Lists every character of the set in IN.inc on standard output; returns
// the exit status.
int ListFontset(const std::string &in);
