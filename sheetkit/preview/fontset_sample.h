// sheetkit preview of a font set: UTF-8 text drawn through the set's pages
// as lcdfont/fontset.h draws it.
#pragma once

#include <cstdint>
#include <string>

#include "common/fault.h"
#include "sheetkit/formats/fontset_source_reader.h"
#include "sheetkit/formats/sheet_file.h"

// Every character of the set in UTF-8: ASCII, then the map's in order.
std::string FontsetCharacters(const FontsetImage &set);

// What the firmware draws for the sample: each character (or the fallback
// '?' for one the set lacks and for each malformed sequence) at its own
// width, gap blank columns between neighbours, on the line's baseline, as
// pixel codes blank and ink, each pixel scale times over. *note names what
// the set lacks, empty when nothing. checkSize refuses a drawing too large.
bool DrawFontsetSample(const FontsetImage &set, const std::string &sample, int32_t gap, int32_t scale,
                       bool (*checkSize)(int64_t width, int64_t height, Fault *fault), SheetImage *drawing,
                       std::string *note, Fault *fault);
