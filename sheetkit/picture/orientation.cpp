// Pixels turned and mirrored as the EXIF orientation says.
#include "sheetkit/picture/orientation.h"

#include <utility>

// Goes over the shown positions and fetches the stored pixel for each, so every shown pixel is
// written once. The pixels must fill width * height * 3 bytes.
void OrientPicture(int orientation, DecodedImage *image)
{
    // 1 is already upright, and values outside the EXIF range leave the picture as it is.
    if (orientation < 2 || orientation > 8)
        return;
    const int64_t dxStored = image->width, dyStored = image->height;
    const bool swapped = OrientationSwapsSides(orientation);
    const int64_t dxShown = swapped ? dyStored : dxStored, dyShown = swapped ? dxStored : dyStored;
    // A separate buffer, because turning in place would overwrite pixels still to be read.
    std::vector<uint8_t> shown(image->rgb.size());
    for (int64_t y = 0; y < dyShown; ++y) {
        for (int64_t x = 0; x < dxShown; ++x) {
            // The stored pixel that shows at (x, y).
            int64_t xStored = x, yStored = y;
            switch (orientation) {
            case 2: xStored = dxStored - 1 - x; break;
            case 3:
                xStored = dxStored - 1 - x;
                yStored = dyStored - 1 - y;
                break;
            case 4: yStored = dyStored - 1 - y; break;
            case 5:
                xStored = y;
                yStored = x;
                break;
            // A quarter turn clockwise: stored 3 x 2 shows as 2 x 3, where (0, 0) reads stored (0,
            // 1), the bottom left, and (1, 0) reads stored (0, 0).
            case 6:
                xStored = y;
                yStored = dyStored - 1 - x;
                break;
            case 7:
                xStored = dxStored - 1 - y;
                yStored = dyStored - 1 - x;
                break;
            case 8:
                xStored = dxStored - 1 - y;
                yStored = x;
                break;
            }
            const uint8_t *from = &image->rgb[static_cast<size_t>((yStored * dxStored + xStored) * 3)];
            uint8_t *to = &shown[static_cast<size_t>((y * dxShown + x) * 3)];
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    image->rgb = std::move(shown);
    image->width = static_cast<int32_t>(dxShown);
    image->height = static_cast<int32_t>(dyShown);
    // The full size follows the decoded one, so both keep the same sides.
    if (swapped)
        std::swap(image->fullWidth, image->fullHeight);
}
