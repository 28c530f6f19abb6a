// Colour drawing onto a screen, the clipping at its edges, and the sums of
// coordinates that never overflow: what the fonts and the photo draw with.
#pragma once

#include <limits.h>

#include "progmem.h"

extern "C++" {

// Colour drawing onto a screen without a frame buffer: a panel, or anything
// else that offers the same window-and-stream primitive. A TARGET has
//
//     uint Dx() const;  uint Dy() const;  // the screen's size in pixels
//     template <class SOURCE>
//     void Stream(uint x, uint y, uint dx, uint dy, SOURCE &source);
//
// Stream writes the dx x dy rectangle at (x, y) row by row from the top,
// each row from the left, one 3-3-2 colour byte a pixel from source.Next().
// The drawing below calls it only with a rectangle that is not empty and
// lies wholly on the screen: it does the clipping.
//
// Passed where a background colour goes, INK_ONLY draws the ink alone.
struct INK_ONLY {};

namespace lcdfont {

// x + dx, or INT_MAX when that is past INT_MAX: a column past every edge.
// The sum never overflows, and costs two compares in the common case.
inline int AddClamped(int x, uint dx)
{
    const uint dxRoom = static_cast<uint>(INT_MAX) - static_cast<uint>(x);  // INT_MAX - x, exactly
    if (dx >= dxRoom)
        return INT_MAX;
    if (dx <= static_cast<uint>(INT_MAX))
        return x + static_cast<int>(dx);                        // x < 0 here, or the sum is below INT_MAX
    return static_cast<int>(dx - (0u - static_cast<uint>(x)));  // x < 0, the sum >= 0
}

// The part [dFirst, dEnd) of a run of d pixels starting at p that lands in
// [0, dLimit); dFirst == dEnd when none does. No sum here can overflow.
struct SPAN {
    uint dFirst;
    uint dEnd;

    LCDFONT_INLINE SPAN(int p, uint d, uint dLimit)
    {
        dFirst = dEnd = 0;
        if (p < 0) {
            const uint dBefore = 0u - static_cast<uint>(p);
            if (dBefore >= d)
                return;
            dFirst = dBefore;
            dEnd = d - dBefore <= dLimit ? d : dBefore + dLimit;
        } else if (static_cast<uint>(p) < dLimit) {
            const uint dRoom = dLimit - static_cast<uint>(p);
            dEnd = d <= dRoom ? d : dRoom;
        }
    }
    uint D() const { return dEnd - dFirst; }
    // Where pixel dFirst lands.
    static uint PFirst(int p) { return p < 0 ? 0 : static_cast<uint>(p); }
};

// One colour for every pixel.
struct COLOUR_SOURCE {
    uchar colour;

    LCDFONT_INLINE uchar Next() { return colour; }
};

// Fills the part of the dx x dy rectangle at (x, y) that lies on the screen.
template <class TARGET>
void FillClipped(TARGET &target, int x, int y, uint dx, uint dy, uchar colour)
{
    const SPAN cols(x, dx, target.Dx()), rows(y, dy, target.Dy());
    if (cols.D() == 0 || rows.D() == 0)
        return;
    COLOUR_SOURCE source = {colour};
    target.Stream(SPAN::PFirst(x), SPAN::PFirst(y), cols.D(), rows.D(), source);
}

}  // namespace lcdfont

}  // extern "C++"
