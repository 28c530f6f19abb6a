// pixbake writes its text without a formatted write per pixel. These tests
// hold it to a plain reference, one formatted value at a time, over photos of
// every colour byte and many shapes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "pixbake/byte_array_output.h"
#include "tests/support/pixbake_fixtures.h"
#include "tests/support/run_tool.h"

namespace {

std::string Hex(unsigned value)
{
    char text[8];
    snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// The byte-array text of the first pixels of a photo, as far as they go: the
// text that stands before a report when the next pixel cannot be read.
std::string ReferenceText(int width, int height, const std::string &photo, size_t pixels)
{
    std::string text = "{\n\t" + Hex(width) + ", " + Hex(height) + ", // header \n";
    for (size_t i = 0; i < pixels; ++i) {
        unsigned red = static_cast<uint8_t>(photo[3 * i]);
        unsigned green = static_cast<uint8_t>(photo[3 * i + 1]);
        unsigned blue = static_cast<uint8_t>(photo[3 * i + 2]);
        unsigned colour = (red * 7 + 127) / 255 * 32 + (green * 7 + 127) / 255 * 4 + (blue * 3 + 127) / 255;
        if (i % width == 0)
            text += "\t";
        text += Hex(colour) + ", ";
        if ((i + 1) % width == 0)
            text += " // row " + std::to_string((i + 1) / width) + "\n";
    }
    return text;
}

// Noise from a seed, so every colour byte turns up in a large photo.
std::string NoisePhoto(uint32_t seed, size_t pixels)
{
    std::string bytes(3 * pixels, '\0');
    uint32_t state = seed * 2654435761u + 1;
    for (char &b : bytes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        b = static_cast<char>(state >> 24);
    }
    return bytes;
}

TEST(PixbakeReference, PhotosOfManyShapesAsValueByValue)
{
    struct Shape {
        int width, height;
    } const shapes[] = {{1, 1}, {1, 130}, {130, 1}, {7, 3}, {64, 64}, {129, 130}, {130, 130}};
    uint32_t seed = 0;
    for (const Shape &shape : shapes) {
        const std::string bytes = NoisePhoto(++seed, static_cast<size_t>(shape.width) * shape.height);
        TempFile photo(bytes, "photo.raw");
        ToolRun run =
            RunTool(PIXBAKE_PATH, {std::to_string(shape.width), std::to_string(shape.height), photo.path});
        EXPECT_EQ(run.out, ReferenceText(shape.width, shape.height, bytes, bytes.size() / 3) + "};\n")
            << shape.width << " x " << shape.height;
        EXPECT_EQ(run.status, 0);
    }
}

TEST(PixbakeReference, EveryColourByte)
{
    // 256 pixels whose colour bytes are 0 to 255: each channel at the top of
    // its level.
    const int redGreenTop[8] = {18, 54, 91, 127, 163, 200, 236, 255};
    const int blueTop[4] = {42, 127, 212, 255};
    std::string bytes;
    for (int colour = 0; colour < 256; ++colour) {
        bytes += static_cast<char>(redGreenTop[colour >> 5]);
        bytes += static_cast<char>(redGreenTop[(colour >> 2) & 7]);
        bytes += static_cast<char>(blueTop[colour & 3]);
    }
    TempFile photo(bytes, "photo.raw");
    ToolRun run = RunTool(PIXBAKE_PATH, {"16", "16", photo.path});
    const std::string text = ReferenceText(16, 16, bytes, 256) + "};\n";
    EXPECT_EQ(run.out, text);
    EXPECT_NE(text.find("\t0x00, 0x01,"), std::string::npos);
    EXPECT_NE(text.find("0xFE, 0xFF,  // row 16\n"), std::string::npos);
}

// A large photo that ends early, as a file that shrank after its size was
// checked would: all the text of the pixels read stands before the report.
TEST(PixbakeReferenceDeathTest, ShortReadLateInALargePhoto)
{
    for (size_t pixels :
         {size_t{0}, size_t{129}, size_t{130}, size_t{131}, size_t{5000}, size_t{130 * 130 - 1}}) {
        const std::string bytes = NoisePhoto(7, pixels) + "\x01";
        TempFile photo(bytes, "photo.raw");
        TempFile out("", "stdout.txt");
        fflush(stdout);
        EXPECT_EXIT(
            {
                if (!freopen(out.path.c_str(), "w", stdout))
                    abort();
                WriteByteArray(
                    {130, 130, photo.path.c_str(), fopen(photo.path.c_str(), "rb"), 130 * 130 * 3});
            },
            testing::ExitedWithCode(255), "")
            << pixels << " pixels";
        const std::string message =
            "error reading from " + photo.path + " at offset " + std::to_string(3 * pixels) + "\n";
        EXPECT_EQ(ReadFile(out.path), ReferenceText(130, 130, bytes, pixels) + PixbakeFailure(message))
            << pixels << " pixels";
    }
}

}  // namespace
