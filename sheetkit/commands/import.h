// sheetkit import: a sheet drawn from a TrueType, OpenType, BDF or PCF font,
// or a font set of several such sheets.
#pragma once

#include <string>
#include <vector>

// Takes the arguments after the command's name; returns the exit status.
int RunImport(const std::vector<std::string> &args);
