// pixbake's photos drawn onto a colour screen. lcdfont/font.h includes
// this header, so a firmware that includes either has PHOTO:
//
//     #include <lcdfont/photo.h>
//     const uchar img[] PROGMEM =
//     #include "photo.inc"
//     const PHOTO g_photo(img);
#pragma once

#if __cplusplus < 201103L
#error "lcdfont/photo.h needs C++11 or later (avr-g++: -std=gnu++11)"
#else

#include "progmem.h"
#include "screen.h"

extern "C++" {

namespace lcdfont {

// Bytes read one after the other.
struct BYTES_SOURCE {
    const uchar *pb;

    LCDFONT_INLINE uchar Next() { return ReadByte(pb++); }
};

// A photo's visible part, row by row, the bytes of the columns cut off skipped.
struct PHOTO_SOURCE {
    const uchar *pb;
    uint dxLeft;
    uint dxDraw;
    uint cbSkip;

    LCDFONT_INLINE uchar Next()
    {
        if (dxLeft == 0) {
            pb += cbSkip;
            dxLeft = dxDraw;
        }
        --dxLeft;
        return ReadByte(pb++);
    }
};

}  // namespace lcdfont

// pixbake's byte list: the width and the height, then one RGB 3-3-2 byte a
// pixel, rows from the top (red in bits 7 to 5, green 4 to 2, blue 1 and 0).
class PHOTO {
public:
    constexpr explicit PHOTO(const uchar *pbImage) : pb(pbImage) {}

    uint Dx() const { return lcdfont::ReadByte(pb); }
    uint Dy() const { return lcdfont::ReadByte(pb + 1); }
    // The 3-3-2 byte of pixel (x, y); 0 (black) outside the photo.
    uchar Px(uint x, uint y) const
    {
        const uint dx = Dx();
        if (x >= dx || y >= Dy())
            return 0;
        return lcdfont::ReadByte(pb + 2 + y * dx + x);
    }

    // Draws the photo onto a colour screen (see TARGET above) with its
    // top-left corner at (x, y), cut off at the screen's edges.
    template <class TARGET>
    void Draw(TARGET &target, int x, int y) const
    {
        const uint dx = Dx();
        const lcdfont::SPAN cols(x, dx, target.Dx()), rows(y, Dy(), target.Dy());
        if (cols.D() == 0 || rows.D() == 0)
            return;
        const uchar *pbFirst = pb + 2 + rows.dFirst * dx + cols.dFirst;
        const uint xFirst = lcdfont::SPAN::PFirst(x), yFirst = lcdfont::SPAN::PFirst(y);
        if (cols.D() == dx) {  // whole rows: the bytes in one run
            lcdfont::BYTES_SOURCE source = {pbFirst};
            target.Stream(xFirst, yFirst, dx, rows.D(), source);
        } else {
            lcdfont::PHOTO_SOURCE source = {pbFirst, cols.D(), cols.D(), dx - cols.D()};
            target.Stream(xFirst, yFirst, cols.D(), rows.D(), source);
        }
    }

    const uchar *pb;  // in program memory on the AVR
};

}  // extern "C++"

#endif  // C++11
