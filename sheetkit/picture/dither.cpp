#include "sheetkit/picture/dither.h"

#include <algorithm>
#include <cstddef>
#include <random>

#include "common/lcd_colour.h"
#include "sheetkit/picture/compositing.h"

namespace {

// A channel's levels in the space the error is measured in: linear light or
// sRGB values, both 0 to 1.
struct ChannelScale {
    int levels = 0;
    double level[8] = {};
    double input[256] = {};  // each 8-bit input value in the same space
};

ChannelScale MakeScale(int levels, bool linear)
{
    ChannelScale scale;
    scale.levels = levels;
    for (int l = 0; l < levels; ++l) {
        const uint8_t shown = ShownValue(l, levels);
        scale.level[l] = linear ? LinearFromSrgb(shown) : shown / 255.0;
    }
    for (int v = 0; v < 256; ++v)
        scale.input[v] = linear ? LinearFromSrgb(static_cast<uint8_t>(v)) : v / 255.0;
    return scale;
}

// The level just below or at value, for a value from 0 to 1.
int LevelBelow(const ChannelScale &scale, double value)
{
    int l = 0;
    while (l + 1 < scale.levels && scale.level[l + 1] <= value)
        ++l;
    return l;
}

// The upper level where value passes threshold (0 to 1) of the step from the
// level below.
int LevelAtThreshold(const ChannelScale &scale, double value, double threshold)
{
    const int low = LevelBelow(scale, value);
    if (low + 1 < scale.levels &&
        value - scale.level[low] > threshold * (scale.level[low + 1] - scale.level[low]))
        return low + 1;
    return low;
}

// A value within one unit of a shown value is that value: a JPEG's flat
// colour decodes a unit or so off, and is no gradient to dither.
bool ShownExactly(uint8_t value, int levels, int *level)
{
    *level = NearestLevel(value, levels);
    const int shown = ShownValue(*level, levels);
    return value + 1 >= shown && value <= shown + 1;
}

void ReduceNone(const std::vector<uint8_t> &rgb, std::vector<uint8_t> *out)
{
    for (size_t i = 0; i < rgb.size(); ++i) {
        const int levels = kChannelLevels[i % 3];
        (*out)[i] = ShownValue(NearestLevel(rgb[i], levels), levels);
    }
}

// The classic 8 x 8 Bayer matrix, thresholds 0 to 63.
const uint8_t kBayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},    {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},    {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},   {63, 31, 55, 23, 61, 29, 53, 21},
};

// Each value between two levels becomes the upper one where its fraction of
// the step passes the pixel's threshold, so every 8 x 8 tile of a flat area
// averages to the value.
void ReduceOrdered(const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                   const ChannelScale scales[3], std::vector<uint8_t> *out)
{
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            const double threshold = (kBayer[y % 8][x % 8] + 0.5) / 64;
            const size_t first =
                (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
            for (int c = 0; c < 3; ++c) {
                const ChannelScale &scale = scales[c];
                int level = 0;
                if (!ShownExactly(rgb[first + c], scale.levels, &level))
                    level = LevelAtThreshold(scale, scale.input[rgb[first + c]], threshold);
                (*out)[first + c] = ShownValue(level, scale.levels);
            }
        }
    }
}

// Floyd-Steinberg on a serpentine scan: the error of each clamped value
// against the level shown goes in full to the four neighbours ahead (7, 3, 5
// and 1 sixteenths; shares that would fall outside the picture are lost). A
// channel at a shown value in the picture, 0 and 255 included, is shown
// exactly and takes no error in or out, so black, white, the corner colours
// and flat LCD colours stay clean. The choice between the two levels around
// a value is made at a threshold that wanders a little around the midpoint
// (the same for the three channels of a pixel): it breaks up the regular
// patterns plain error diffusion draws, which would otherwise leave whole
// columns of a ramp too light or too dark.
void ReduceFloydSteinberg(const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                          const ChannelScale scales[3], std::vector<uint8_t> *out)
{
    const size_t rowValues = static_cast<size_t>(width) * 3;
    std::vector<double> errorHere(rowValues + 6, 0.0), errorNext(rowValues + 6, 0.0);
    // Error rows are offset by one pixel so that x - 1 and x + 1 stay inside.
    auto at = [](int32_t x, int c) {
        return static_cast<size_t>(x + 1) * 3 + static_cast<size_t>(c);
    };
    std::minstd_rand wander(1);  // the same every run
    for (int32_t y = 0; y < height; ++y) {
        const bool leftToRight = y % 2 == 0;
        const int32_t step = leftToRight ? 1 : -1;
        for (int32_t i = 0; i < width; ++i) {
            const int32_t x = leftToRight ? i : width - 1 - i;
            const size_t first = static_cast<size_t>(y) * rowValues + static_cast<size_t>(x) * 3;
            const double threshold = 0.35 + 0.3 * static_cast<double>(wander() % 4096) / 4096;
            for (int c = 0; c < 3; ++c) {
                const ChannelScale &scale = scales[c];
                const uint8_t original = rgb[first + c];
                int level = 0;
                if (ShownExactly(original, scale.levels, &level)) {
                    (*out)[first + c] = ShownValue(level, scale.levels);
                    continue;
                }
                const double wanted = std::clamp(scale.input[original] + errorHere[at(x, c)], 0.0, 1.0);
                level = LevelAtThreshold(scale, wanted, threshold);
                (*out)[first + c] = ShownValue(level, scale.levels);
                const double error = wanted - scale.level[level];
                errorHere[at(x + step, c)] += error * 7 / 16;
                errorNext[at(x - step, c)] += error * 3 / 16;
                errorNext[at(x, c)] += error * 5 / 16;
                errorNext[at(x + step, c)] += error * 1 / 16;
            }
        }
        errorHere.swap(errorNext);
        std::fill(errorNext.begin(), errorNext.end(), 0.0);
    }
}

}  // namespace

std::vector<uint8_t> DitherToLcd(const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                                 const DitherOptions &options)
{
    std::vector<uint8_t> out(rgb.size());
    if (options.method == DitherMethod::none) {
        ReduceNone(rgb, &out);
        return out;
    }
    const ChannelScale scales[3] = {MakeScale(kChannelLevels[0], options.linear),
                                    MakeScale(kChannelLevels[1], options.linear),
                                    MakeScale(kChannelLevels[2], options.linear)};
    if (options.method == DitherMethod::ordered)
        ReduceOrdered(rgb, width, height, scales, &out);
    else
        ReduceFloydSteinberg(rgb, width, height, scales, &out);
    return out;
}
