// The LCD's colour model, the one home of these numbers: a pixel is one byte
// of 3-3-2 colour, red level in bits 7 to 5, green in 4 to 2, blue in 1 and 0.
// pixbake reduces with it, sheetkit dithers to it and previews from it.
#pragma once

#include <cstdint>

// Levels per channel: red, green, blue.
constexpr int kChannelLevels[3] = {8, 8, 4};

// The level of levels nearest to an 8-bit channel value's share of 255.
inline int NearestLevel(uint8_t value, int levels)
{
    const unsigned top = static_cast<unsigned>(levels - 1);
    return static_cast<int>((value * top + 127u) / 255u);
}

// The 3-3-2 colour byte of one pixel, each channel its nearest level.
uint8_t ReduceColour(uint8_t red, uint8_t green, uint8_t blue);

// The 8-bit value a level shows as (level x 255 / (levels - 1), rounded):
// what sheetkit's previews draw and what its dithering aims at.
uint8_t ShownValue(int level, int levels);

// The shown 8-bit red, green and blue of a colour byte.
void ExpandColour(uint8_t colour, uint8_t rgb[3]);
