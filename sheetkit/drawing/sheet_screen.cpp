/*
 * Makes and enlarges pictures held as one byte a pixel, row after row without padding.
 */
#include "sheetkit/drawing/sheet_screen.h"

SheetImage BlankPicture(int32_t width, int32_t height)
{
    SheetImage picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), pxBlank);
    return picture;
}

SheetImage ScaledPicture(const SheetImage &picture, int32_t scale)
{
    // The scaled sides must fit in int32_t, so DrawSample checks the preview's size before it
    // calls this.
    SheetImage scaled = BlankPicture(picture.width * scale, picture.height * scale);
    for (int32_t y = 0; y < scaled.height; ++y) {
        const uint8_t *row =
            picture.pixels.data() + static_cast<size_t>(y / scale) * static_cast<size_t>(picture.width);
        uint8_t *rowScaled =
            scaled.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(scaled.width);
        // Integer division repeats each source pixel: at scale 3, columns 0 to 2 read pixel 0 and
        // columns 3 to 5 read pixel 1.
        for (int32_t x = 0; x < scaled.width; ++x)
            rowScaled[x] = row[x / scale];
    }
    return scaled;
}
