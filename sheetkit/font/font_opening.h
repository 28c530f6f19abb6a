// A font file opened for import: read once, its pixel size chosen and set,
// and the way from code points to its own codes.
#pragma once

#include <cstdint>

#include "sheetkit/font/font_request.h"
#include "sheetkit/platform/font_charset.h"
#include "sheetkit/formats/font_file.h"

struct OpenedFont {
    FontFaceHandle face;
    FontCharset charset;  // open when the font is reached through its declared encoding
    int32_t dyPixels = 0;
    int32_t dyAscent = 0;   // the face's own at that size
    int32_t dyDescent = 0;  // counted downwards
};

// Opens request.path into font, or reports why not; the exit status.
int OpenFont(const FontRequest &request, OpenedFont *font);
