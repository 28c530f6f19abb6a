/*
 * Walks a PNG chunk by chunk in place, rewriting CRCs until the end or a cut-off chunk.
 */
#include "fuzz/png_checksums.h"

#include <zlib.h>

#include <cstdint>

namespace {

uint32_t BigEndianAt(const std::string &bytes, size_t offset)
{
    return uint32_t{static_cast<uint8_t>(bytes[offset])} << 24 |
           uint32_t{static_cast<uint8_t>(bytes[offset + 1])} << 16 |
           uint32_t{static_cast<uint8_t>(bytes[offset + 2])} << 8 | static_cast<uint8_t>(bytes[offset + 3]);
}

}  // namespace

void MendChecksums(std::string *png)
{
    // Needs the 8 signature bytes present, or the unsigned subtraction wraps.
    for (size_t offset = 8; png->size() - offset >= 12;) {
        const uint32_t length = BigEndianAt(*png, offset);
        // Subtracting on the left keeps a huge length from overflowing the test.
        if (png->size() - offset - 12 < length)
            break;
        const auto *typed = reinterpret_cast<const Bytef *>(png->data() + offset + 4);
        // The CRC covers the 4 type bytes and the data, not the length.
        const uint32_t crc = static_cast<uint32_t>(crc32(0, typed, length + 4));
        for (int k = 0; k < 4; ++k)
            (*png)[offset + 8 + length + k] = static_cast<char>(crc >> (24 - 8 * k) & 0xFF);
        offset += 12 + size_t{length};
    }
}
