// pixbake's whole run, from its main(). Input: width byte, height byte, a
// flags byte, then the photo file. The flags pick how the two numbers are
// written on the command line and whether the photo is cut or padded to the
// size they ask for; the run's end and its exact text are checked against a
// model of the rules written from their tables.
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/tool_exit.h"
#include "fuzz/tool_process.h"

int PixbakeMain(int argc, char **argv);

namespace {

// How a number is written on the command line, and the value it reads as.
struct Spelling {
    const char *format;
    long long offset;  // added to the value before it is written
    int sign;          // what the written text reads as: value * sign, 0 when text has no digits
};

const Spelling kSpellings[8] = {
    {"%lld", 0, 1},          {" \t%lld", 0, 1}, {"+%lld", 0, 1}, {"%lldpx", 0, 1},
    {"%lld", 4294967296, 1},  // wraps back to the value in 32 bits
    {"-%lld", 0, -1},        {"", 0, 0},        {"x%lld", 0, 0},
};

std::string Spell(int value, const Spelling &spelling)
{
    char text[64];
    snprintf(text, sizeof text, spelling.format, value + spelling.offset);
    return text;
}

// The level edges of the 3-3-2 reduction: a byte's level is the number of
// edges at or below it.
int Level(uint8_t byte, const int *edges, int cEdges)
{
    int level = 0;
    while (level < cEdges && byte >= edges[level])
        ++level;
    return level;
}

std::string ExpectedByteArray(int width, int height, const uint8_t *rgb)
{
    static const int redGreen[] = {19, 55, 92, 128, 164, 201, 237};
    static const int blue[] = {43, 128, 213};
    char item[64];
    snprintf(item, sizeof item, "{\n\t0x%02X, 0x%02X, // header \n", width, height);
    std::string text = item;
    for (int y = 0; y < height; ++y) {
        text += "\t";
        for (int x = 0; x < width; ++x, rgb += 3) {
            int colour =
                Level(rgb[0], redGreen, 7) << 5 | Level(rgb[1], redGreen, 7) << 2 | Level(rgb[2], blue, 3);
            snprintf(item, sizeof item, "0x%02X, ", colour);
            text += item;
        }
        snprintf(item, sizeof item, " // row %d\n", y + 1);
        text += item;
    }
    return text + "};\n";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 3)
        return 0;
    const int widthValue = data[0];
    const int heightValue = data[1];
    const uint8_t flags = data[2];
    const Spelling &widthSpelling = kSpellings[flags & 7];
    const Spelling &heightSpelling = kSpellings[flags >> 3 & 7];
    const bool fit = (flags & 0x40) != 0;
    const bool dropFile = (flags & 0x80) != 0;
    const int width = widthValue * widthSpelling.sign;
    const int height = heightValue * heightSpelling.sign;

    std::string photo(reinterpret_cast<const char *>(data + 3), size - 3);
    if (fit && width >= 1 && width <= 130 && height >= 1 && height <= 130)
        photo.resize(static_cast<size_t>(width * height * 3), '\x80');
    static MemoryFile photoFile;
    photoFile.Fill(photo.data(), photo.size());

    std::vector<std::string> args{"pixbake", Spell(widthValue, widthSpelling),
                                  Spell(heightValue, heightSpelling)};
    if (!dropFile)
        args.push_back(photoFile.Path());
    ToolEnd end = RunToolMain(PixbakeMain, args);

    char expected[256] = "";
    if (dropFile)
        snprintf(expected, sizeof expected, "got 3 arguments, need 4");
    else if (width < 1 || width > 130)
        snprintf(expected, sizeof expected, "specified width is %d, but needs to be between 1 and 130\n",
                 width);
    else if (height < 1 || height > 130)
        snprintf(expected, sizeof expected, "specified height is %d, but needs to be between 1 and 130\n",
                 height);
    else if (photo.size() != static_cast<size_t>(width * height * 3))
        snprintf(expected, sizeof expected, "file size is %zu, but needs to be %d\n", photo.size(),
                 width * height * 3);

    if (*expected) {
        if (!end.reported || end.message != expected)
            FuzzFinding("pixbake did not fail as the rules say", expected);
        Require(end.out.empty(), "output written before the checks failed");
    } else {
        if (end.reported)
            FuzzFinding("pixbake failed on a valid photo", end.message.c_str());
        Require(end.status == 0, "a converted photo did not end with status 0");
        if (end.out != ExpectedByteArray(width, height, reinterpret_cast<const uint8_t *>(photo.data())))
            FuzzFinding("byte-array text differs from the rules");
    }
    return 0;
}
