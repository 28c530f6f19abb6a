// Image quality of sheetkit photo's output: the mean CIE76 colour difference
// (delta E*ab) between a picture scaled to the output's size in full colour
// and the output as the LCD shows it, both after a Gaussian blur of 1 pixel
// (sigma), which stands for what the eye sees at viewing distance. The blur
// mixes light, so it runs in linear light.
//
//   photo_quality PICTURE WIDTH HEIGHT OUT.raw...   prints one figure per OUT
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheetkit/support/input_file.h"
#include "sheetkit/formats/photo_file.h"
#include "sheetkit/picture/compositing.h"
#include "sheetkit/picture/resize.h"

namespace {

using Image = std::vector<double>;  // linear light, three values a pixel

Image ToLinear(const std::vector<uint8_t> &rgb)
{
    Image linear(rgb.size());
    for (size_t i = 0; i < rgb.size(); ++i)
        linear[i] = LinearFromSrgb(rgb[i]);
    return linear;
}

// Separable, 7 taps, edges clamped.
Image Blur(const Image &image, int width, int height)
{
    double weights[7], sum = 0;
    for (int k = -3; k <= 3; ++k)
        sum += weights[k + 3] = std::exp(-k * k / 2.0);
    for (double &w : weights)
        w /= sum;
    auto pass = [&](const Image &in, bool across) {
        Image out(in.size(), 0.0);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int k = -3; k <= 3; ++k) {
                    const int xs = across ? std::min(std::max(x + k, 0), width - 1) : x;
                    const int ys = across ? y : std::min(std::max(y + k, 0), height - 1);
                    for (int c = 0; c < 3; ++c)
                        out[(static_cast<size_t>(y) * width + x) * 3 + c] +=
                            weights[k + 3] * in[(static_cast<size_t>(ys) * width + xs) * 3 + c];
                }
        return out;
    };
    return pass(pass(image, true), false);
}

// Linear sRGB (D65) to CIE L*a*b*.
void Lab(const double *rgb, double lab[3])
{
    const double x = (0.4124 * rgb[0] + 0.3576 * rgb[1] + 0.1805 * rgb[2]) / 0.95047;
    const double y = 0.2126 * rgb[0] + 0.7152 * rgb[1] + 0.0722 * rgb[2];
    const double z = (0.0193 * rgb[0] + 0.1192 * rgb[1] + 0.9505 * rgb[2]) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    lab[0] = 116 * f(y) - 16;
    lab[1] = 500 * (f(x) - f(y));
    lab[2] = 200 * (f(y) - f(z));
}

double MeanDeltaE(const Image &a, const Image &b)
{
    double sum = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        double labA[3], labB[3];
        Lab(&a[i], labA);
        Lab(&b[i], labB);
        sum +=
            std::sqrt((labA[0] - labB[0]) * (labA[0] - labB[0]) + (labA[1] - labB[1]) * (labA[1] - labB[1]) +
                      (labA[2] - labB[2]) * (labA[2] - labB[2]));
    }
    return sum / static_cast<double>(a.size() / 3);
}

int Fail(const std::string &what, const char *message)
{
    fprintf(stderr, "photo_quality: %s: %s\n", what.c_str(), message);
    return 2;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc < 5)
        return Fail("usage", "photo_quality PICTURE WIDTH HEIGHT OUT.raw...");
    const std::string in = argv[1];
    const PixelSize target{atoi(argv[2]), atoi(argv[3])};
    std::string bytes;
    Fault fault;
    DecodeRequest request;
    request.targetFor = [target](int64_t, int64_t) {
        return target;
    };
    DecodedImage image;
    if (!ReadWholeFile(in, &bytes, &fault) || !DecodePhoto(bytes, request, &image, &fault))
        return Fail(in, fault.message);
    std::vector<uint8_t> scaled;
    if (image.width == target.width && image.height == target.height)
        scaled = image.rgb;
    else if (!ScaleRegion(image.rgb, image.width, 0, 0, image.width, image.height, target.width,
                          target.height, &scaled))
        return Fail(in, "can't scale");
    const Image original = Blur(ToLinear(scaled), target.width, target.height);
    for (int i = 4; i < argc; ++i) {
        std::string raw;
        if (!ReadWholeFile(argv[i], &raw, &fault))
            return Fail(argv[i], fault.message);
        if (raw.size() != scaled.size())
            return Fail(argv[i], "not the picture's size");
        const Image shown =
            Blur(ToLinear(std::vector<uint8_t>(raw.begin(), raw.end())), target.width, target.height);
        printf("%.2f\n", MeanDeltaE(original, shown));
    }
    return 0;
}
