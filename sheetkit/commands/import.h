// sheetkit import: a sheet drawn from a TrueType, OpenType, BDF or PCF font.
#pragma once

#include <string>
#include <vector>

#include "formats/sheet_file.h"

// The ASCII sheet that the arguments ask for (FONT, an OUT of a sheet form
// that is not written, the single-font options) into image; the exit status.
// Out of memory is thrown as std::bad_alloc.
int ImportSheet(const std::vector<std::string> &args, SheetImage *image);

// Takes the arguments after the command's name; returns the exit status.
int RunImport(const std::vector<std::string> &args);
