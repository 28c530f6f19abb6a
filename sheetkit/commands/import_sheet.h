// sheetkit import of the codes 32 to 127: one sheet drawn from a TrueType,
// OpenType, BDF or PCF font, or glyphrake's text for it.
#pragma once

#include <string>
#include <vector>

#include "formats/sheet_file.h"

// The ASCII sheet that the arguments ask for (FONT, an OUT of a sheet form
// that is not written, the single-font options) into image; the exit status.
// Out of memory is thrown as std::bad_alloc.
int ImportSheet(const std::vector<std::string> &args, SheetImage *image);

// Takes import's arguments for one sheet; returns the exit status.
int RunImportSheet(const std::vector<std::string> &args);
