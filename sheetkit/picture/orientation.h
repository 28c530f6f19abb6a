// A picture turned or mirrored as its EXIF orientation says, so that it
// stands upright.
#pragma once

#include "sheetkit/formats/exif_orientation.h"
#include "sheetkit/picture/decoded_image.h"

// Whether the picture is shown with its width and height swapped.
inline bool OrientationSwapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// The decoded pixels (and the full size) turned as the orientation says.
// Needs room for a second copy of the pixels (std::bad_alloc).
void OrientPicture(int orientation, DecodedImage *image);
