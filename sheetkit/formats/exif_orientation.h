// The EXIF orientation of a picture: how a viewer turns or mirrors the pixels
// as stored to show them upright. Phones store the picture as the sensor saw
// it and say in this tag which way up it was held.
#pragma once

#include <cstddef>
#include <cstdint>

// 1 upright, 2 mirrored left to right, 3 turned half round, 4 mirrored top to
// bottom, 5 to 8 the same four with rows and columns swapped (5 mirrored
// along the main diagonal, 6 to be turned a quarter clockwise, 7 mirrored
// along the other diagonal, 8 to be turned a quarter anticlockwise).
constexpr int orientationUpright = 1;

// The orientation that EXIF data, as a JPEG's APP1 marker holds it (from
// "Exif\0\0" on), gives for the main picture, read with libexif; data without
// a tag from 1 to 8 gives upright.
int ExifOrientation(const uint8_t *data, size_t size);
