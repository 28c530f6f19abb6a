// The font converter's records: the loaded sheet, one glyph cell per
// character code and the run's metrics.
#pragma once

#include <cstdint>
#include <string>

enum : uint8_t {
    pxBlank = 0,   // background
    pxInk = 1,     // drawn pixel: the only code that sets a bit
    pxFrame = 2,   // frame line between cells and bands
    pxExtent = 3,  // counts toward the glyph's box, draws nothing
};

// Pixel (x, y) is pixels[y * width + x].
struct Sheet {
    const uint8_t *pixels = nullptr;
    int32_t size = 0;
    int32_t width = 0;
    int32_t height = 0;
};

struct GlyphCell {
    int32_t dx;     // glyph width; 0 for an empty cell
    int32_t xLeft;  // sheet column of the glyph's first column
    int32_t yTop;   // first interior row of the cell's band
};

// Where the walk found a cell's frame lines: what the glyph table does not
// keep, for tools that check a sheet's layout.
struct CellFrame {
    int32_t x;               // first interior column
    int32_t xRight;          // right frame column
    int32_t yBottom;         // band's bottom frame row
    int32_t xInkRight = -1;  // rightmost counted column; -1 when nothing counts
};

constexpr int chFirst = 32;
constexpr int cchTable = 96;  // codes 32 to 127

struct FontMetrics {
    int32_t dyAscent;
    int32_t dyDescent;
    int32_t vleading;
    int32_t hleading;
    int32_t dxDigit;
    bool fMono;
    std::string fontName;
    int32_t dxMax;
    int32_t dxTotal;
    uint8_t chMost;
    GlyphCell mpchglyph[cchTable];
};
