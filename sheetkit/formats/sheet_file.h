// A sheet in any of its three file forms, chosen by the file's extension:
// .raw (the converters' headerless pixel codes), .png, .txt (text art).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"
#include "glyphrake/font_types.h"
#include "sheetkit/platform/atomic_output.h"

enum class SheetForm { raw, png, text };

struct SheetImage {
    std::vector<uint8_t> pixels;  // pixel codes, row by row
    int32_t width = 0;
    int32_t height = 0;
};

// False when the extension is none of .raw, .png and .txt (in any case).
bool SheetFormOf(const std::string &path, SheetForm *form);

// Every form must pass glyphrake's sheet check; a .png or .txt sheet must also
// be exactly as wide as its top frame line says.
bool ReadSheetFile(const std::string &path, SheetImage *image, Fault *fault);
bool WriteSheetFile(const std::string &path, const SheetImage &image, Fault *fault);
// The same into an open output, in the form path's extension names, not yet
// committed.
bool WriteSheet(const std::string &path, const SheetImage &image, AtomicOutput *output, Fault *fault);

// The sheet as glyphrake's rules take it; it points into image.
Sheet SheetView(const SheetImage &image);
