// sheetkit preview of a compact font: UTF-8 text drawn opaque, black ink on
// white, by lcdfont/compact.h built for the host, as 3-3-2 colours.
#pragma once

#include <cstdint>
#include <string>

#include "common/fault.h"
#include "sheetkit/formats/compact_font_reader.h"
#include "sheetkit/formats/sheet_file.h"

// Every character of the font in UTF-8, in the table's order.
std::string CompactCharacters(const CompactFontImage &font);

// What the firmware draws for the sample with DrawString(screen, 0, 0,
// sample, 0x00, 0xFF, gap) on a screen as wide as the string: *drawing holds
// 3-3-2 colours, each pixel scale times over. *note names what the font
// lacks, empty when nothing. checkSize refuses a drawing too large.
bool DrawCompactSample(const CompactFontImage &font, const std::string &sample, int32_t gap, int32_t scale,
                       bool (*checkSize)(int64_t width, int64_t height, Fault *fault), SheetImage *drawing,
                       std::string *note, Fault *fault);

// A drawing of 3-3-2 colours as text art: '#' black, '.' white, and between
// them by the green level, darkest first, "@%*+=:".
std::string CompactTextArt(const SheetImage &drawing);
