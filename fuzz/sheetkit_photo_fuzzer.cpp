// sheetkit photo's picture readers (PNG and JPEG) on any bytes, then the
// scaling and every dither method: a picture it takes must decode to its
// stated size, and every value written must be one the LCD shows.
#include <cstdint>
#include <string>
#include <vector>

#include "sheetkit/formats/photo_file.h"
#include "sheetkit/formats/png_session.h"
#include "common/lcd_colour.h"
#include "sheetkit/picture/dither.h"
#include "sheetkit/picture/resize.h"
#include "fuzz/png_checksums.h"
#include "fuzz/tool_exit.h"

namespace {

bool IsShown(uint8_t value, int levels)
{
    for (int level = 0; level < levels; ++level)
        if (ShownValue(level, levels) == value)
            return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string bytes(reinterpret_cast<const char *>(data), size);
    if (IsPngData(bytes))
        MendChecksums(&bytes);
    DecodeRequest request;
    request.cpxMost = 1000 * 1000;  // keeps each run short
    PixelSize target{13, 7};
    request.targetFor = [&target](int64_t, int64_t) {
        return target;
    };
    DecodedImage image;
    Fault fault;
    if (!DecodePhoto(bytes, request, &image, &fault))
        return 0;
    Require(image.width >= 1 && image.height >= 1 && image.width <= image.fullWidth &&
                image.height <= image.fullHeight,
            "decoded size is not within the file's size");
    Require(image.rgb.size() == size_t(image.width) * size_t(image.height) * 3,
            "decoded rgb is not width x height");

    std::vector<uint8_t> scaled;
    Require(ScaleRegion(image.rgb, image.width, 0, 0, image.width, image.height, target.width, target.height,
                        &scaled),
            "cannot scale a picture it read");
    for (DitherMethod method : {DitherMethod::floydSteinberg, DitherMethod::ordered, DitherMethod::none}) {
        for (bool linear : {true, false}) {
            const std::vector<uint8_t> shown =
                DitherToLcd(scaled, target.width, target.height, {method, linear});
            Require(shown.size() == scaled.size(), "dithered size differs");
            for (size_t i = 0; i < shown.size(); ++i)
                Require(IsShown(shown[i], kChannelLevels[i % 3]), "wrote a value the LCD does not show");
        }
    }
    return 0;
}
