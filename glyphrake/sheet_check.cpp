#include "glyphrake/sheet_check.h"

#include <cstring>

bool CheckSheet(const uint8_t *pixels, int32_t size, Sheet *sheet, Fault *fault)
{
    // Clean words of eight bytes are passed over at once; the byte loop
    // starts at the first word that holds a bad byte and reports the first.
    constexpr uint64_t badBits = 0xFCFCFCFCFCFCFCFCu;  // set in a byte above pxExtent
    int32_t i = 0;
    for (; size - i >= 8; i += 8) {
        uint64_t word;
        memcpy(&word, pixels + i, sizeof word);
        if (word & badBits)
            break;
    }
    for (; i < size; ++i) {
        if (pixels[i] > pxExtent)
            return SetFault(fault, "unknown pixel value %d at offset %d",
                            static_cast<int>(static_cast<int8_t>(pixels[i])), i);
    }

    // Row 0 and the top of the left frame line are frame pixels, so the first
    // non-frame byte from offset 1 on is pixel (1, 1), at offset width + 1.
    int32_t j = 1;
    while (j < size && pixels[j] == pxFrame)
        ++j;
    if (j >= size || j < 2)
        return SetFault(fault, "Image frame doesn't make sense; width is %d?", j);
    int32_t width = j - 1;

    if (size % width != 0)
        return SetFault(fault, "Image frame doesn't make sense; %ld mod %d is %d", static_cast<long>(size),
                        width, size % width);
    if (pixels[0] != pxFrame)
        return SetFault(fault, "upper left corner of bitmap isn't framed");

    sheet->pixels = pixels;
    sheet->size = size;
    sheet->width = width;
    sheet->height = size / width;
    return true;
}
