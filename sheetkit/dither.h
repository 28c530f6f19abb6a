// The LCD's 3-3-2 colours and the ways a photo is reduced to them. Each
// channel level is written as the 8-bit value the LCD shows for it (level x
// 255 / 7 for red and green, level x 255 / 3 for blue, rounded), which
// pixbake maps back to that level exactly.
#pragma once

#include <cstdint>
#include <vector>

enum class DitherMethod { floydSteinberg, ordered, none };

// Levels of each channel: red, green, blue.
constexpr int kChannelLevels[3] = {8, 8, 4};

// The 8-bit value shown for a level of a channel with that many levels.
uint8_t ShownValue(int level, int levels);

// pixbake's own reduction of an 8-bit value to a level.
int NearestLevel(uint8_t value, int levels);

struct DitherOptions {
    DitherMethod method = DitherMethod::floydSteinberg;
    bool linear = true;  // measure and diffuse the error in linear light, not in sRGB values
};

// rgb holds three bytes a pixel, row by row; the result holds only shown
// values, in the same layout.
std::vector<uint8_t> DitherToLcd(const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                                 const DitherOptions &options);
