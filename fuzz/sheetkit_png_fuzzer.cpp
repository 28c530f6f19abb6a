// sheetkit's PNG sheet reader on any bytes. A PNG it takes must hold pixel
// codes only, and the indexed PNG sheetkit writes for them must read back as
// the same pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "sheetkit/formats/png_sheet.h"
#include "fuzz/png_checksums.h"
#include "fuzz/tool_exit.h"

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
