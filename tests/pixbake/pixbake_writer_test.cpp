// The colour reduction and the byte-array writer, driven directly.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "pixbake/byte_array_output.h"
#include "pixbake/byte_array_writer.h"
#include "tests/support/pixbake_fixtures.h"
#include "tests/support/run_tool.h"

namespace {

// The level that covers value, from the highest value of each level.
int LevelOf(int value, const std::vector<int> &levelTops)
{
    int level = 0;
    while (value > levelTops[static_cast<size_t>(level)])
        ++level;
    return level;
}

TEST(ReduceColour, EveryByteFallsInItsLevel)
{
    const std::vector<int> redGreenTops = {18, 54, 91, 127, 163, 200, 236, 255};
    const std::vector<int> blueTops = {42, 127, 212, 255};
    // The other two channels at both extremes: a level never spills into its
    // neighbour's bits.
    for (int other : {0x00, 0xFF}) {
        const uint8_t o = static_cast<uint8_t>(other);
        const int redOther = LevelOf(other, redGreenTops) << 5;
        const int greenOther = LevelOf(other, redGreenTops) << 2;
        const int blueOther = LevelOf(other, blueTops);
        for (int value = 0; value < 256; ++value) {
            const uint8_t v = static_cast<uint8_t>(value);
            const int redGreen = LevelOf(value, redGreenTops);
            const int blue = LevelOf(value, blueTops);
            EXPECT_EQ(ReduceColour(v, o, o), redGreen << 5 | greenOther | blueOther)
                << "red " << value << ", others " << other;
            EXPECT_EQ(ReduceColour(o, v, o), redOther | redGreen << 2 | blueOther)
                << "green " << value << ", others " << other;
            EXPECT_EQ(ReduceColour(o, o, v), redOther | greenOther | blue)
                << "blue " << value << ", others " << other;
        }
    }
}

TEST(ReduceColour, LevelEdgesAndWorkedValues)
{
    struct Case {
        uint8_t red, green, blue, colour;
    } const cases[] = {
        {0, 0, 0, 0x00},   {255, 255, 255, 0xFF}, {255, 0, 0, 0xE0},     {0, 255, 0, 0x1C},
        {0, 0, 255, 0x03}, {127, 127, 127, 0x6D}, {128, 128, 128, 0x92}, {18, 18, 0, 0x00},
        {19, 19, 0, 0x24}, {236, 236, 0, 0xD8},   {237, 237, 0, 0xFC},   {0, 0, 42, 0x00},
        {0, 0, 43, 0x01},  {0, 0, 127, 0x01},     {0, 0, 128, 0x02},     {0, 0, 212, 0x02},
        {0, 0, 213, 0x03},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReduceColour(c.red, c.green, c.blue), c.colour)
            << int(c.red) << ", " << int(c.green) << ", " << int(c.blue);
}

// A photo 4 pixels wide and 2 high whose stream ends after the given bytes,
// as a file that shrank after its size was checked would.
TEST(WriteByteArrayDeathTest, ShortReadLeavesTheLinesWrittenSoFar)
{
    const std::string header = "{\n\t0x04, 0x02, // header \n";
    const std::string firstRow = "\t0xE0, 0x1C, 0x03, 0xFF,  // row 1\n";
    const std::string sixPixels = Photo({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x7F7F7F, 0x808080});
    struct Case {
        const char *what;
        std::string photo;
        std::string out;  // what stands before the reporter's text
        int offset;
    } const cases[] = {
        {"nothing to read", "", header, 0},
        {"one byte of the first pixel", "\xFF", header, 0},
        {"a row whole, then nothing", sixPixels.substr(0, 12), header + firstRow, 12},
        {"two pixels into the second row, then two bytes", sixPixels + "\x01\x02",
         header + firstRow + "\t0x6D, 0x92, ", 18},
    };
    for (const Case &c : cases) {
        TempFile photo(c.photo, "photo.raw");
        TempFile out("", "stdout.txt");
        // The child must not repeat what this process still holds unwritten.
        fflush(stdout);
        EXPECT_EXIT(
            {
                if (!freopen(out.path.c_str(), "w", stdout))
                    abort();
                WriteByteArray({4, 2, photo.path.c_str(), fopen(photo.path.c_str(), "rb"), 24});
            },
            testing::ExitedWithCode(255), "")
            << c.what;
        const std::string message =
            "error reading from " + photo.path + " at offset " + std::to_string(c.offset) + "\n";
        EXPECT_EQ(ReadFile(out.path), c.out + PixbakeFailure(message)) << c.what;
    }
}

}  // namespace
