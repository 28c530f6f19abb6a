// glyphrake's font source text for a sheet, written by glyphrake's own
// check, walk and writer, so that it equals glyphrake's output byte for byte.
#pragma once

#include <string>

#include "common/fault.h"
#include "sheetkit/formats/sheet_file.h"

// The name glyphrake gives the font of a sheet file named as path.
std::string FontSourceName(const std::string &path, bool fMono);

// Appends to text what glyphrake writes for the sheet when it is a file
// named as path but for the extension (the name the font takes), in mono or
// proportional mode. Nothing is appended when glyphrake would refuse the
// sheet; fault then holds glyphrake's message.
bool FontSourceText(const std::string &path, const SheetImage &image, bool fMono, std::string *text,
                    Fault *fault);
