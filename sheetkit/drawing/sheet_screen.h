// A screen on the host for the firmware's colour drawing (a TARGET of
// lcdfont/font.h): a picture of pixel codes, each colour byte the firmware
// streams kept as the code itself.
#pragma once

#include <lcdfont/font.h>

#include <cstdint>

#include "sheetkit/formats/sheet_file.h"

struct SheetScreen {
    SheetImage *image;

    uint Dx() const { return static_cast<uint>(image->width); }
    uint Dy() const { return static_cast<uint>(image->height); }

    template <class SOURCE>
    void Stream(uint x, uint y, uint dx, uint dy, SOURCE &source)
    {
        for (uint yRow = y; yRow < y + dy; ++yRow) {
            uint8_t *row =
                image->pixels.data() + static_cast<size_t>(yRow) * static_cast<size_t>(image->width);
            for (uint xCol = x; xCol < x + dx; ++xCol)
                row[xCol] = source.Next();
        }
    }
};

// A picture of width x height pixels, each pxBlank.
SheetImage BlankPicture(int32_t width, int32_t height);

// Each pixel of picture as a square of scale x scale.
SheetImage ScaledPicture(const SheetImage &picture, int32_t scale);
