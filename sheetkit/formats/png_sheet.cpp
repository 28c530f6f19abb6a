#include "sheetkit/formats/png_sheet.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>

#include "sheetkit/formats/png_session.h"

const Rgb kSheetPalette[4] = {
    {0xFF, 0xFF, 0xFF},  // blank
    {0x00, 0x00, 0x00},  // ink
    {0x80, 0x80, 0x80},  // frame
    {0xFF, 0x00, 0x00},  // extent
};

namespace {

// A palette's entries as pixel codes: each entry's code by its colour, or
// kNotSheetColour; and the entries' colours and alphas for messages.
// A palette image's entries and the pixel code of each by its colour, or
// kNotSheetColour, or kNotOpaque.
struct SheetPalette {
    bool indexed = false;
    PngPalette entries;
    int codeOfEntry[256];
};

constexpr int kNotSheetColour = -1;
constexpr int kNotOpaque = -2;

// Editors keep their own palette order, so an entry's pixel code is found
// by its colour.
void ReadSheetPalette(PngSession *session, SheetPalette *palette)
{
    ReadPalette(session, &palette->entries);
    for (int i = 0; i < palette->entries.entries && i < 256; ++i) {
        const Rgb colour = palette->entries.colour[i];
        int code = 0;
        while (code < 4 && !(colour.r == kSheetPalette[code].r && colour.g == kSheetPalette[code].g &&
                             colour.b == kSheetPalette[code].b))
            ++code;
        palette->codeOfEntry[i] = palette->entries.alpha[i] != 255 ? kNotOpaque
                                  : code < 4                       ? code
                                                                   : kNotSheetColour;
    }
}

// Stops after the header when the rows cannot be read (interlaced) or a row
// claims more pixels than the file can hold (more than mostWidth): libpng's
// row buffers, allocated next, would cost whatever the header claims.
bool ReadShape(PngSession *session, PngShape *shape, SheetPalette *palette, uint64_t mostWidth)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    RaiseSizeLimits(session);
    int bitDepth = 0, colourType = 0;
    ReadHeader(session, shape, &bitDepth, &colourType);
    palette->indexed = colourType == PNG_COLOR_TYPE_PALETTE;
    if (shape->interlaced || shape->width > mostWidth)
        return true;
    if (palette->indexed) {
        ReadSheetPalette(session, palette);
    } else {
        if (!(colourType & PNG_COLOR_MASK_COLOR))
            png_set_gray_to_rgb(session->png);
        if (bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(session->png);
        if (png_get_valid(session->png, session->info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(session->png);
    }
    TakeRowShape(session, shape);
    return true;
}

uint32_t Sample(const uint8_t *row, size_t index, bool wide)
{
    return wide ? (uint32_t{row[2 * index]} << 8) | row[2 * index + 1] : row[index];
}

// Turns one decoded row into pixel codes, or names its first bad pixel.
bool RowToCodes(const PngShape &shape, const SheetPalette &palette, const uint8_t *row, uint32_t y,
                uint8_t *codes, Fault *fault)
{
    for (uint32_t x = 0; x < shape.width; ++x) {
        if (palette.indexed) {
            if (IndexPastPalette(palette.entries, row, x, y, fault))
                return false;
            const int entry = row[x];
            const int code = palette.codeOfEntry[entry];
            const Rgb &colour = palette.entries.colour[entry];
            if (code == kNotOpaque)
                return SetFault(fault, "pixel (%u, %u) is not opaque: palette index %d has alpha %d of 255",
                                x, y, entry, palette.entries.alpha[entry]);
            if (code == kNotSheetColour)
                return SetFault(
                    fault,
                    "pixel (%u, %u) has palette index %d, colour #%02X%02X%02X, none of the sheet "
                    "colours #FFFFFF blank, #000000 ink, #808080 frame and #FF0000 extent",
                    x, y, entry, colour.r, colour.g, colour.b);
            codes[x] = static_cast<uint8_t>(code);
            continue;
        }
        const bool wide = shape.bitDepth == 16;
        const uint32_t full = wide ? 0xFFFF : 0xFF;
        const size_t first = size_t{x} * static_cast<size_t>(shape.channels);
        uint32_t r = Sample(row, first, wide), g = Sample(row, first + 1, wide),
                 b = Sample(row, first + 2, wide);
        if (shape.channels == 4 && Sample(row, first + 3, wide) != full)
            return SetFault(fault, "pixel (%u, %u) is not opaque: alpha %u of %u", x, y,
                            Sample(row, first + 3, wide), full);
        const uint32_t scale = wide ? 257 : 1;
        int code = 0;
        while (code < 4 && !(r == kSheetPalette[code].r * scale && g == kSheetPalette[code].g * scale &&
                             b == kSheetPalette[code].b * scale))
            ++code;
        if (code == 4) {
            char colour[16];
            if (wide)
                snprintf(colour, sizeof colour, "#%04X%04X%04X", r, g, b);
            else
                snprintf(colour, sizeof colour, "#%02X%02X%02X", r, g, b);
            return SetFault(fault,
                            "pixel (%u, %u) has colour %s, none of the sheet colours #FFFFFF blank, "
                            "#000000 ink, #808080 frame and #FF0000 extent",
                            x, y, colour);
        }
        codes[x] = static_cast<uint8_t>(code);
    }
    return true;
}

}  // namespace

bool EncodeSheetPng(const std::vector<uint8_t> &pixels, int32_t width, int32_t height, std::string *png,
                    Fault *fault)
{
    return EncodePng(pixels, width, height, kSheetPalette, 4, png, fault);
}

bool DecodeSheetPng(const std::string &png, std::vector<uint8_t> *pixels, int32_t *width, int32_t *height,
                    Fault *fault)
{
    if (!IsPngData(png))
        return SetFault(fault, "not a PNG file");

    PngReading reading(png);
    PngSession &session = reading.session;
    if (!session.info)
        return SetFault(fault, "out of memory");

    // Deflate packs at most 1032 bytes into one, and a byte of a row holds at
    // most eight pixels. So the file's size bounds what it can really hold,
    // and a header that claims more costs no memory: a row that cannot be
    // there is refused, and the sheet grows past that bound only as the rows
    // decode.
    const uint64_t cpixelMost = uint64_t{8} * 1032 * png.size();
    PngShape shape;
    SheetPalette palette;
    if (!ReadShape(&session, &shape, &palette, cpixelMost))
        return SetFault(fault, "not a valid PNG file: %s", session.message);
    if (shape.interlaced)
        return SetFault(fault, "interlaced PNG files are not read; save the sheet without interlacing");
    if (shape.width > cpixelMost || shape.rowBytes / 8 / 1032 > png.size())
        return SetFault(fault, "not a valid PNG file: a row of %u pixels is more than its %zu bytes can hold",
                        shape.width, png.size());
    if (uint64_t{shape.width} * shape.height > INT32_MAX)
        return SetFault(fault, "the image is %u x %u pixels, more than the %d a sheet can hold", shape.width,
                        shape.height, INT32_MAX);
    std::vector<uint8_t> row(shape.rowBytes);
    pixels->clear();
    pixels->reserve(static_cast<size_t>(std::min(uint64_t{shape.width} * shape.height, cpixelMost)));
    for (png_uint_32 y = 0; y < shape.height; ++y) {
        if (!ReadRow(&session, row.data()))
            return SetFault(fault, "not a valid PNG file: %s", session.message);
        const size_t rowStart = pixels->size();
        pixels->resize(rowStart + shape.width);
        if (!RowToCodes(shape, palette, row.data(), y, pixels->data() + rowStart, fault))
            return false;
    }
    *width = static_cast<int32_t>(shape.width);
    *height = static_cast<int32_t>(shape.height);
    return true;
}
