#include "byte_array_writer.h"

#include "report.h"

uint8_t ReduceColour(uint8_t red, uint8_t green, uint8_t blue)
{
    const unsigned redLevel = (red * 7u + 127u) / 255u;
    const unsigned greenLevel = (green * 7u + 127u) / 255u;
    const unsigned blueLevel = (blue * 3u + 127u) / 255u;
    return static_cast<uint8_t>(redLevel << 5 | greenLevel << 2 | blueLevel);
}

void WriteByteArray(const PhotoInput &input)
{
    printf("{\n");
    printf("\t0x%02X, 0x%02X, // header \n", static_cast<unsigned>(input.width),
           static_cast<unsigned>(input.height));

    // The size check keeps the offset below 130 * 130 * 3.
    int offset = 0;
    int pixelCount = 0;
    while (offset < input.size) {
        unsigned char rgb[3];
        if (fread(rgb, 3, 1, input.photo) != 1)
            FailWithUsage("error reading from %s at offset %d\n", input.file, offset);
        offset += 3;
        const uint8_t colour = ReduceColour(rgb[0], rgb[1], rgb[2]);
        // A row's tab waits for its first pixel, so a read that fails there
        // leaves the previous line whole.
        if (pixelCount % input.width == 0)
            printf("\t");
        printf("0x%02X, ", static_cast<unsigned>(colour));
        ++pixelCount;
        if (pixelCount % input.width == 0)
            printf(" // row %d\n", pixelCount / input.width);
    }
    printf("};\n");
    fclose(input.photo);
}
