// make_bench_input: writes the inputs that bench/run times.
//
//   make_bench_input sheet GLYPH_SIZE PATH
//     a font sheet of 96 cells, 16 to a band, each with a square interior of
//     GLYPH_SIZE pixels. The space cell holds one extent pixel at the
//     bottom right of its interior, so the digit width and the glyph height
//     are the full interior; every other glyph is a scatter of ink, half to
//     all of the interior wide, so the sheet converts in both modes.
//   make_bench_input photo WIDTH HEIGHT PATH
//     a raw RGB photo of noise.
//
// The content is the same on every run, so runs compare.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

constexpr int cchSheet = 96;
constexpr int cellsPerBand = 16;
constexpr int bands = cchSheet / cellsPerBand;

enum : uint8_t { pxBlank = 0, pxInk = 1, pxFrame = 2, pxExtent = 3 };

struct Noise {
    uint32_t state;
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
};

int Fail(const char *message)
{
    fprintf(stderr, "make_bench_input: %s\n", message);
    return 2;
}

bool WriteFile(const char *path, const std::vector<uint8_t> &bytes)
{
    FILE *file = fopen(path, "wb");
    if (!file)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && ok;
}

std::vector<uint8_t> MakeSheet(int dyGlyph)
{
    const int64_t pitch = dyGlyph + 1;  // frame lines are shared
    const int64_t width = cellsPerBand * pitch + 1;
    const int64_t height = bands * pitch + 1;
    std::vector<uint8_t> pixels(static_cast<size_t>(width * height), pxBlank);
    Noise noise{0x2545F491u};

    for (int64_t y = 0; y < height; ++y) {
        for (int64_t x = 0; x < width; ++x) {
            uint8_t &px = pixels[static_cast<size_t>(y * width + x)];
            if (y % pitch == 0 || x % pitch == 0) {
                px = pxFrame;
                continue;
            }
            int64_t cell = (y / pitch) * cellsPerBand + x / pitch;
            if (cell == 0) {
                bool bottomRight = x % pitch == dyGlyph && y % pitch == dyGlyph;
                px = bottomRight ? pxExtent : pxBlank;
                continue;
            }
            // Glyphs are half to all of the interior wide, centred, so the
            // proportional mode trims them; inside, three pixels in eight are
            // ink and one in 64 is an extent pixel.
            int64_t dxInk = dyGlyph * (8 + cell % 9) / 16;
            int64_t xInk = (x % pitch - 1) - (dyGlyph - dxInk) / 2;
            uint32_t r = noise.Next() & 63u;
            if (xInk >= 0 && xInk < dxInk)
                px = r < 24 ? pxInk : r == 63 ? pxExtent : pxBlank;
        }
    }
    return pixels;
}

std::vector<uint8_t> MakePhoto(int width, int height)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(width) * height * 3);
    Noise noise{0x9E3779B9u};
    for (uint8_t &b : bytes)
        b = static_cast<uint8_t>(noise.Next() >> 24);
    return bytes;
}

// A size argument: whole decimal number from 1 to most.
bool ReadSize(const char *text, int most, int *value)
{
    char *end = nullptr;
    long n = strtol(text, &end, 10);
    if (end == text || *end != '\0' || n < 1 || n > most)
        return false;
    *value = static_cast<int>(n);
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    const char *usage = "usage: make_bench_input sheet GLYPH_SIZE PATH | photo WIDTH HEIGHT PATH";
    std::vector<uint8_t> bytes;
    const char *path = nullptr;
    if (argc == 4 && std::string_view(argv[1]) == "sheet") {
        int dyGlyph = 0;
        if (!ReadSize(argv[2], 1024, &dyGlyph))
            return Fail("GLYPH_SIZE must be 1 to 1024");
        bytes = MakeSheet(dyGlyph);
        path = argv[3];
    } else if (argc == 5 && std::string_view(argv[1]) == "photo") {
        int width = 0;
        int height = 0;
        if (!ReadSize(argv[2], 130, &width) || !ReadSize(argv[3], 130, &height))
            return Fail("WIDTH and HEIGHT must be 1 to 130");
        bytes = MakePhoto(width, height);
        path = argv[4];
    } else {
        return Fail(usage);
    }
    if (!WriteFile(path, bytes))
        return Fail("cannot write the output file");
    return 0;
}
