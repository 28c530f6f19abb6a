/*
 * Converts between 8-bit RGB and the packed colour byte, both ways through the level counts in
 * kChannelLevels.
 */
#include "common/lcd_colour.h"

uint8_t ReduceColour(uint8_t red, uint8_t green, uint8_t blue)
{
    const unsigned redLevel = static_cast<unsigned>(NearestLevel(red, kChannelLevels[0]));
    const unsigned greenLevel = static_cast<unsigned>(NearestLevel(green, kChannelLevels[1]));
    const unsigned blueLevel = static_cast<unsigned>(NearestLevel(blue, kChannelLevels[2]));
    // The levels are at most 7, 7 and 3, so the shifted fields can't overlap: 255, 128, 0 gives
    // levels 7, 4, 0 and the byte 0xF0.
    return static_cast<uint8_t>(redLevel << 5 | greenLevel << 2 | blueLevel);
}

uint8_t ShownValue(int level, int levels)
{
    const int top = levels - 1;
    // Adding half of top rounds to the nearest value: level 2 of 8 gives (510 + 3) / 7 = 73, where
    // plain division would give 72.
    return static_cast<uint8_t>((level * 255 + top / 2) / top);
}

void ExpandColour(uint8_t colour, uint8_t rgb[3])
{
    const int levels[3] = {colour >> 5, (colour >> 2) & 7, colour & 3};
    for (int c = 0; c < 3; ++c)
        rgb[c] = ShownValue(levels[c], kChannelLevels[c]);
}
