// sheetkit import: a sheet drawn from a TrueType, OpenType, BDF or PCF font.
#pragma once

#include <string>
#include <vector>

// Takes the arguments after the command's name; returns the exit status.
int RunImport(const std::vector<std::string> &args);
