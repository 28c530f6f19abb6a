// Draws the photo command's side-by-side picture: a picture scaled to the
// size given, then the same with plain 3-3-2 colours (--dither none), then
// dithered (the default Floyd-Steinberg), each pixel 3 x 3 times, 4 pixels
// apart on white. The LCD colours are the values sheetkit photo writes, which
// pixbake and sheetkit preview give back unchanged.
//
//   photo_panels PICTURE WIDTH HEIGHT OUT.png
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "sheetkit/picture/dither.h"
#include "sheetkit/support/input_file.h"
#include "sheetkit/support/output_file.h"
#include "sheetkit/formats/photo_file.h"
#include "sheetkit/formats/png_picture.h"
#include "sheetkit/picture/resize.h"

namespace {

constexpr int scale = 3;
constexpr int gap = 4;

int Fail(const std::string &what, const char *message)
{
    fprintf(stderr, "photo_panels: %s: %s\n", what.c_str(), message);
    return 1;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 5)
        return Fail("usage", "photo_panels PICTURE WIDTH HEIGHT OUT.png");
    const std::string in = argv[1], out = argv[4];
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
    if (!ScaleRegion(image.rgb, image.width, 0, 0, image.width, image.height, target.width, target.height,
                     &scaled))
        return Fail(in, "can't scale");
    const std::vector<std::vector<uint8_t>> panels = {
        scaled,
        DitherToLcd(scaled, target.width, target.height, {DitherMethod::none, true}),
        DitherToLcd(scaled, target.width, target.height, {DitherMethod::floydSteinberg, true}),
    };

    const int dxPanel = target.width * scale, dyPanel = target.height * scale;
    const int width = gap + 3 * (dxPanel + gap), height = dyPanel + 2 * gap;
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 0xFF);
    for (size_t p = 0; p < panels.size(); ++p) {
        const int xLeft = gap + static_cast<int>(p) * (dxPanel + gap);
        for (int y = 0; y < dyPanel; ++y)
            for (int x = 0; x < dxPanel; ++x)
                for (int c = 0; c < 3; ++c)
                    rgb[(static_cast<size_t>(gap + y) * width + xLeft + x) * 3 + c] =
                        panels[p][(static_cast<size_t>(y / scale) * target.width + x / scale) * 3 + c];
    }
    std::string png;
    if (!EncodeRgbPng(rgb, width, height, &png, &fault) || !WriteFileAtomically(out, png, &fault))
        return Fail(out, fault.message);
    return 0;
}
