/*
 * Scales each channel to its few levels in integer arithmetic and packs them into one byte.
 */
#include "colour_reduction.h"

uint8_t ReduceColour(uint8_t red, uint8_t green, uint8_t blue)
{
    // Adding 127 rounds to nearest: 128 gives 1023 / 255 = 4, not 896 / 255 = 3.
    const unsigned redLevel = (red * 7u + 127u) / 255u;
    const unsigned greenLevel = (green * 7u + 127u) / 255u;
    const unsigned blueLevel = (blue * 3u + 127u) / 255u;
    return static_cast<uint8_t>(redLevel << 5 | greenLevel << 2 | blueLevel);
}
