// sheetkit's PNG sheet reader on any bytes. A PNG it takes must hold pixel
// codes only, and the indexed PNG sheetkit writes for them must read back as
// the same pixels.
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "png_io.h"
#include "tool_exit.h"

namespace {

uint32_t BigEndianAt(const std::string &bytes, size_t offset)
{
    return uint32_t{static_cast<uint8_t>(bytes[offset])} << 24 | uint32_t{static_cast<uint8_t>(bytes[offset + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(bytes[offset + 2])} << 8 | static_cast<uint8_t>(bytes[offset + 3]);
}

// Gives every whole chunk its right checksum, so that a mutated chunk reaches
// the code that reads it instead of failing libpng's CRC check.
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::string png(reinterpret_cast<const char *>(data), size);
    if (png.size() >= 8)
        MendChecksums(&png);
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
    Fault fault;
    if (!DecodeSheetPng(png, &pixels, &width, &height, &fault))
        return 0;
    Require(width >= 1 && height >= 1 && pixels.size() == size_t(width) * size_t(height),
            "decoded size is not width x height");
    for (uint8_t code : pixels)
        Require(code <= 3, "decoded an unknown pixel code");

    std::string again;
    Require(EncodeSheetPng(pixels, width, height, &again, &fault), "cannot write a sheet it read");
    std::vector<uint8_t> pixelsAgain;
    int32_t widthAgain = 0, heightAgain = 0;
    Require(DecodeSheetPng(again, &pixelsAgain, &widthAgain, &heightAgain, &fault),
            "cannot read back the PNG it wrote");
    Require(pixelsAgain == pixels && widthAgain == width && heightAgain == height,
            "PNG round trip changed the sheet");
    return 0;
}
