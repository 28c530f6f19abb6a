// glyphrake's own text for a sheet, made in process by glyphrake's stages:
// byte for byte what `glyphrake NAME.raw` writes for the sheet.
#pragma once

#include <string>

#include "fault.h"
#include "font_types.h"
#include "formats/sheet_file.h"

// The sheet walked by glyphrake's rules in proportional mode; fm receives
// its metrics. False with the walk's message for a sheet glyphrake refuses.
bool WalkSheet(const SheetImage &image, FontMetrics *fm, Fault *fault);

// The text glyphrake writes for the walked sheet under fontName (the file
// name without its extension, as glyphrake derives it).
bool FontSourceText(const SheetImage &image, const std::string &fontName, std::string *text, Fault *fault);
