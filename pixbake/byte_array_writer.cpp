#include "pixbake/byte_array_writer.h"

bool WriteByteArrayTo(const OutputSink &out, const PhotoInput &input, Fault *fault)
{
    // The space before the header's line end and the comments' spacing are
    // output that users match byte for byte: leave them. The converter runs
    // table (tests/converter_runs.cpp) pins them.
    out.Write("{\n");
    out.Printf("\t0x%02X, 0x%02X, // header \n", static_cast<unsigned>(input.width),
               static_cast<unsigned>(input.height));

    // The text goes out in large writes rather than one formatted write per
    // pixel; what is pending is written before a read failure is reported.
    static const char hexDigits[] = "0123456789ABCDEF";
    char text[4096];
    size_t used = 0;
    auto flush = [&text, &used, &out] {
        out.Write(text, used);
        used = 0;
    };

    // The size check keeps the offset below 130 * 130 * 3.
    int offset = 0;
    int pixelCount = 0;
    int column = 0;  // pixels of the current row so far: pixelCount mod width
    while (offset < input.size) {
        unsigned char rgb[3];
        if (fread(rgb, 3, 1, input.photo) != 1) {
            flush();
            fclose(input.photo);
            return SetFault(fault, "error reading from %s at offset %d\n", input.file, offset);
        }
        offset += 3;
        const uint8_t colour = ReduceColour(rgb[0], rgb[1], rgb[2]);
        if (sizeof text - used < 32)  // room for a pixel and a row comment
            flush();
        // A row's tab waits for its first pixel, so a read that fails there
        // leaves the previous line whole.
        if (column == 0)
            text[used++] = '\t';
        // "0x%02X, "
        text[used++] = '0';
        text[used++] = 'x';
        text[used++] = hexDigits[colour >> 4];
        text[used++] = hexDigits[colour & 0xF];
        text[used++] = ',';
        text[used++] = ' ';
        ++pixelCount;
        if (++column == input.width) {
            used += static_cast<size_t>(
                snprintf(text + used, sizeof text - used, " // row %d\n", pixelCount / input.width));
            column = 0;
        }
    }
    flush();
    out.Write("};\n");
    fclose(input.photo);
    return true;
}
