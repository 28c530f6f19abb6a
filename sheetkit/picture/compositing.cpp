/*
 * Blending happens in linear light: Composite takes both colours through the sRGB curve, mixes
 * them by alpha and converts the sum back to a byte.
 */
#include "sheetkit/picture/compositing.h"

#include <cmath>

double LinearFromSrgbValue(double value)
{
    const double v = value / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

double LinearFromSrgb(uint8_t value)
{
    // Filled once, on the first call, to spare a pow for each lookup.
    static const struct Table {
        double linear[256];
        Table()
        {
            for (int v = 0; v < 256; ++v)
                linear[v] = LinearFromSrgbValue(v);
        }
    } table;
    return table.linear[value];
}

uint8_t SrgbFromLinear(double linear)
{
    // Written as a negation so that a NaN gives 0 too.
    if (!(linear > 0))
        return 0;
    if (linear >= 1)
        return 255;
    const double v = linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
    return static_cast<uint8_t>(std::lround(v * 255));
}

void Composite(const uint32_t rgb[3], uint32_t alpha, uint32_t full, const uint8_t background[3],
               uint8_t out[3])
{
    const double a = static_cast<double>(alpha) / full;
    for (int c = 0; c < 3; ++c) {
        // The colour shares alpha's range, so full maps to 255; the fraction is kept, not rounded
        // to a byte.
        const double fore = LinearFromSrgbValue(static_cast<double>(rgb[c]) * 255.0 / full);
        out[c] = SrgbFromLinear(a * fore + (1 - a) * LinearFromSrgb(background[c]));
    }
}
