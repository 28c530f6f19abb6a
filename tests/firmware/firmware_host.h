// What the firmware declares before it takes in glyphrake's output, for a
// host build: the integer names, an empty PROGMEM, and a FONT that keeps
// what its constructor is given.
#pragma once

typedef unsigned int uint;
typedef unsigned char uchar;
#define PROGMEM

class FONT {
public:
    FONT(uint dyGlyph, uint cchGlyph, const uchar *apxGlyph, const uint *mpchxGlyph)
        : dy(dyGlyph), cch(cchGlyph), apx(apxGlyph), mpchx(mpchxGlyph)
    {
    }

    uint dy;            // glyph height
    uint cch;           // characters from the space on
    const uchar *apx;   // glyph bitmap, one bit a pixel, first pixel in the top bit
    const uint *mpchx;  // starting column of each character, and one past the last
};
