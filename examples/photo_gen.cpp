// photo_gen: draws the sample photo, colour bars and gradients, as the raw
// 24-bit RGB file that pixbake reads and as a PNG for looking at it.
//
//   photo_gen OUT.raw OUT.png
//
// The PNG keeps its pixel data uncompressed (stored deflate blocks), so it is
// the same bytes on every machine and needs no library.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int dxPhoto = 128;
constexpr int dyPhoto = 96;

struct Rgb {
    uint8_t r, g, b;
};

uint8_t Ramp(int x)
{
    return static_cast<uint8_t>(x * 255 / (dxPhoto - 1));
}

// Full saturation and value; hue runs once round the circle across the width.
Rgb Hue(int x)
{
    const int h = x * 6 * 256 / dxPhoto;  // 0 to 6 * 256, in six sectors
    const int f = h % 256;
    const uint8_t up = static_cast<uint8_t>(f), down = static_cast<uint8_t>(255 - f);
    switch (h / 256) {
    case 0: return {255, up, 0};
    case 1: return {down, 255, 0};
    case 2: return {0, 255, up};
    case 3: return {0, down, 255};
    case 4: return {up, 0, 255};
    default: return {255, 0, down};
    }
}

// From the top: eight colour bars, a grey ramp, a hue sweep, then red, green
// and blue ramps.
Rgb Pixel(int x, int y)
{
    static const Rgb bars[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    if (y < 40)
        return bars[x * 8 / dxPhoto];
    if (y < 56)
        return {Ramp(x), Ramp(x), Ramp(x)};
    if (y < 72)
        return Hue(x);
    if (y < 80)
        return {Ramp(x), 0, 0};
    if (y < 88)
        return {0, Ramp(x), 0};
    return {0, 0, Ramp(x)};
}

void PutBig32(std::string *out, uint32_t v)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        *out += static_cast<char>((v >> shift) & 0xFF);
}

uint32_t Crc32(const std::string &bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutChunk(std::string *png, const char *type, const std::string &data)
{
    PutBig32(png, static_cast<uint32_t>(data.size()));
    std::string typed = std::string(type) + data;
    *png += typed;
    PutBig32(png, Crc32(typed));
}

// A zlib stream of stored blocks: no compression, so no library either.
std::string StoredZlib(const std::string &data)
{
    std::string z = "\x78\x01";
    size_t at = 0;
    do {
        const size_t n = std::min<size_t>(data.size() - at, 65535);
        const bool last = at + n == data.size();
        z += static_cast<char>(last ? 1 : 0);
        z += static_cast<char>(n & 0xFF);
        z += static_cast<char>(n >> 8);
        z += static_cast<char>(~n & 0xFF);
        z += static_cast<char>((~n >> 8) & 0xFF);
        z.append(data, at, n);
        at += n;
    } while (at < data.size());
    uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    PutBig32(&z, b << 16 | a);
    return z;
}

std::string Png(const std::vector<Rgb> &pixels)
{
    std::string header;
    PutBig32(&header, dxPhoto);
    PutBig32(&header, dyPhoto);
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace

    std::string scanlines;
    for (int y = 0; y < dyPhoto; ++y) {
        scanlines += '\0';  // filter: none
        for (int x = 0; x < dxPhoto; ++x) {
            const Rgb &p = pixels[y * dxPhoto + x];
            scanlines += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
        }
    }

    std::string png = "\x89PNG\r\n\x1A\n";
    PutChunk(&png, "IHDR", header);
    PutChunk(&png, "IDAT", StoredZlib(scanlines));
    PutChunk(&png, "IEND", "");
    return png;
}

bool WriteFile(const char *path, const std::string &bytes)
{
    FILE *file = fopen(path, "wb");
    if (!file)
        return false;
    const bool written = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: photo_gen OUT.raw OUT.png\n");
        return 1;
    }
    std::vector<Rgb> pixels;
    std::string raw;
    for (int y = 0; y < dyPhoto; ++y) {
        for (int x = 0; x < dxPhoto; ++x) {
            const Rgb p = Pixel(x, y);
            pixels.push_back(p);
            raw += {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b)};
        }
    }
    for (const char *path : {argv[1], argv[2]}) {
        if (!WriteFile(path, path == argv[1] ? raw : Png(pixels))) {
            fprintf(stderr, "photo_gen: cannot write %s\n", path);
            return 1;
        }
    }
    return 0;
}
