// sheetkit photo's picture readers (PNG and JPEG) on any bytes, then the
// scaling and every dither method: a picture it takes must decode to its
// stated size, and every value written must be one the LCD shows.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dither.h"
#include "picture.h"
#include "resize.h"
#include "tool_exit.h"

namespace {

uint32_t BigEndianAt(const std::string &bytes, size_t offset)
{
    return uint32_t{static_cast<uint8_t>(bytes[offset])} << 24 | uint32_t{static_cast<uint8_t>(bytes[offset + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(bytes[offset + 2])} << 8 | static_cast<uint8_t>(bytes[offset + 3]);
}

// Gives every whole PNG chunk its right checksum, so that a mutated chunk
// reaches the code that reads it instead of failing libpng's CRC check.
void MendChecksums(std::string *png)
{
    for (size_t offset = 8; png->size() - offset >= 12;) {
        const uint32_t length = BigEndianAt(*png, offset);
        if (png->size() - offset - 12 < length)
            break;
        const auto *typed = reinterpret_cast<const Bytef *>(png->data() + offset + 4);
        const uint32_t crc = static_cast<uint32_t>(crc32(0, typed, length + 4));
        for (int k = 0; k < 4; ++k)
            (*png)[offset + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k) & 0xFF);
        offset += 12 + size_t{length};
    }
}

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
    request.targetFor = [&target](int64_t, int64_t) { return target; };
    DecodedImage image;
    Fault fault;
    if (!DecodePicture(bytes, request, &image, &fault))
        return 0;
    Require(image.width >= 1 && image.height >= 1 && image.width <= image.fullWidth &&
                image.height <= image.fullHeight,
            "decoded size is not within the file's size");
    Require(image.rgb.size() == size_t(image.width) * size_t(image.height) * 3, "decoded rgb is not width x height");

    std::vector<uint8_t> scaled;
    Require(ScaleRegion(image.rgb, image.width, 0, 0, image.width, image.height, target.width, target.height,
                        &scaled),
            "cannot scale a picture it read");
    for (DitherMethod method : {DitherMethod::floydSteinberg, DitherMethod::ordered, DitherMethod::none}) {
        for (bool linear : {true, false}) {
            const std::vector<uint8_t> shown = DitherToLcd(scaled, target.width, target.height, {method, linear});
            Require(shown.size() == scaled.size(), "dithered size differs");
            for (size_t i = 0; i < shown.size(); ++i)
                Require(IsShown(shown[i], kChannelLevels[i % 3]), "wrote a value the LCD does not show");
        }
    }
    return 0;
}
