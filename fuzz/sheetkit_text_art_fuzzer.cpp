// sheetkit's text-art sheet reader on any bytes. Art it takes must hold pixel
// codes only, width by height, and the art sheetkit writes for them must read
// back as the same pixels.
#include <cstdint>
#include <string>
#include <vector>

#include "sheetkit/formats/text_art.h"
#include "fuzz/tool_exit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string text(reinterpret_cast<const char *>(data), size);
    std::vector<uint8_t> pixels;
    int32_t width = 0, height = 0;
    Fault fault;
    if (!ParseTextArt(text, &pixels, &width, &height, &fault))
        return 0;
    Require(pixels.size() == size_t(width) * size_t(height), "parsed size is not width x height");
    Require(size == 0 || (width >= 1 && height >= 1), "art with text in it parsed as empty");
    for (uint8_t code : pixels)
        Require(code <= 3, "parsed an unknown pixel code");

    const std::string again = FormatTextArt(pixels, width, height);
    std::vector<uint8_t> pixelsAgain;
    int32_t widthAgain = 0, heightAgain = 0;
    Require(ParseTextArt(again, &pixelsAgain, &widthAgain, &heightAgain, &fault),
            "cannot read back the art it wrote");
    Require(pixelsAgain == pixels && widthAgain == width && heightAgain == height,
            "text-art round trip changed the sheet");
    return 0;
}
