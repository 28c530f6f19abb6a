// sheetkit import's command line, read once for a plain font and a font set
// alike: FONT, OUT and what to draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sheetkit/font/font_request.h"

// What OUT's extension names.
enum class ImportOutput {
    sheet,          // .raw, .png or .txt: a sheet (a set's first page, OUT-2 ... the others)
    converterText,  // .inc: glyphrake's text, and a set's map and FONTSET after it
    header          // .h: the same text behind an include guard
};

struct ImportOptions {
    FontRequest font;
    std::string out;
    ImportOutput output = ImportOutput::sheet;
    bool fMono = false;        // --mode mono, for a plain font's text or header
    bool fInkSpacing = false;  // --spacing ink
    int32_t perBand = 16;
    std::string name;       // a set's name: --name, or OUT's file name without its extension
    bool fCompact = false;  // --compact: the font of glyph boxes, not glyphrake's (font.fKerning: --kerning)
    int32_t cbitPixel = 1;  // --bpp, for --compact
    bool help = false;
};

// Fills options or reports the mistake; exitClean to go on.
int ParseImportOptions(const std::vector<std::string> &args, ImportOptions *options);
