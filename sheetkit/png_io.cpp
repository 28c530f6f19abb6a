#include "png_io.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "picture.h"

const Rgb kSheetPalette[4] = {
    {0xFF, 0xFF, 0xFF},  // blank
    {0x00, 0x00, 0x00},  // ink
    {0x80, 0x80, 0x80},  // frame
    {0xFF, 0x00, 0x00},  // extent
};

namespace {

// A sheet may be as wide or as tall as a PNG can be (libpng's own default
// limit is 1000000).
constexpr png_uint_32 kMostSide = 0x7FFFFFFF;

// libpng reports a failure by a long jump back to setjmp. Every call into it
// that can fail sits in a function of its own whose locals are all plain, so
// the jump never skips a destructor.
struct PngSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = "";
    const std::string *input = nullptr;
    size_t offset = 0;
    std::string *output = nullptr;
};

void OnError(png_structp png, png_const_charp message)
{
    auto *session = static_cast<PngSession *>(png_get_error_ptr(png));
    snprintf(session->message, sizeof session->message, "%s", message);
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadInput(png_structp png, png_bytep data, size_t length)
{
    auto *session = static_cast<PngSession *>(png_get_io_ptr(png));
    if (session->input->size() - session->offset < length)
        png_error(png, "file ends early");
    memcpy(data, session->input->data() + session->offset, length);
    session->offset += length;
}

void WriteOutput(png_structp png, png_bytep data, size_t length)
{
    auto *session = static_cast<PngSession *>(png_get_io_ptr(png));
    // No exception may pass through libpng's C frames: a failed allocation
    // becomes libpng's own error.
    bool grown = true;
    try {
        session->output->append(reinterpret_cast<const char *>(data), length);
    } catch (const std::bad_alloc &) {
        grown = false;
    }
    if (!grown)
        png_error(png, "out of memory");
}

void FlushOutput(png_structp) {}

// A session that reads png, released when it goes out of scope; its info is
// null when libpng could not allocate it.
struct PngReading {
    explicit PngReading(const std::string &png)
    {
        session.input = &png;
        session.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
        if (session.png)
            session.info = png_create_info_struct(session.png);
    }
    ~PngReading() { png_destroy_read_struct(&session.png, &session.info, nullptr); }
    PngReading(const PngReading &) = delete;
    PngReading &operator=(const PngReading &) = delete;
    PngSession session;
};

bool WriteImage(PngSession *session, const uint8_t *rows, int32_t width, int32_t height, bool indexed)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    png_set_write_fn(session->png, session, WriteOutput, FlushOutput);
    png_set_user_limits(session->png, kMostSide, kMostSide);
    png_set_IHDR(session->png, session->info, static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, indexed ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (indexed) {
        png_color colours[4];
        for (int code = 0; code < 4; ++code)
            colours[code] = png_color{kSheetPalette[code].r, kSheetPalette[code].g, kSheetPalette[code].b};
        png_set_PLTE(session->png, session->info, colours, 4);
    }
    png_write_info(session->png, session->info);
    const size_t rowBytes = static_cast<size_t>(width) * (indexed ? 1 : 3);
    for (int32_t y = 0; y < height; ++y)
        png_write_row(session->png, rows + static_cast<size_t>(y) * rowBytes);
    png_write_end(session->png, nullptr);
    return true;
}

bool Encode(const std::vector<uint8_t> &rows, int32_t width, int32_t height, bool indexed,
            std::string *png, Fault *fault)
{
    PngSession session;
    session.output = png;
    png->clear();
    session.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    if (session.png)
        session.info = png_create_info_struct(session.png);
    bool ok = session.info && WriteImage(&session, rows.data(), width, height, indexed);
    png_destroy_write_struct(&session.png, &session.info);
    if (!ok)
        return SetFault(fault, "can't write PNG of %d x %d pixels: %s", width, height,
                        session.message[0] ? session.message : "out of memory");
    return true;
}

// The image as the rows will arrive once the transforms are set.
struct PngShape {
    png_uint_32 width;
    png_uint_32 height;
    bool indexed;
    bool interlaced;
    // Indexed: the pixel code of every palette entry by its colour, or
    // kNotSheetColour; and the entries' colours and alphas for messages.
    int entries;
    int codeOfEntry[256];
    Rgb colourOfEntry[256];
    int alphaOfEntry[256];
    int channels;
    int bitDepth;
    size_t rowBytes;
};

constexpr int kNotSheetColour = -1;
constexpr int kNotOpaque = -2;

// Editors keep their own palette order, so an entry's pixel code is found
// by its colour.
void ReadPalette(PngSession *session, PngShape *shape)
{
    png_colorp colours = nullptr;
    int entries = 0;
    png_get_PLTE(session->png, session->info, &colours, &entries);
    png_bytep alphas = nullptr;
    int alphaEntries = 0;
    if (png_get_valid(session->png, session->info, PNG_INFO_tRNS))
        png_get_tRNS(session->png, session->info, &alphas, &alphaEntries, nullptr);
    shape->entries = entries;
    for (int i = 0; i < entries && i < 256; ++i) {
        const Rgb colour{colours[i].red, colours[i].green, colours[i].blue};
        shape->colourOfEntry[i] = colour;
        shape->alphaOfEntry[i] = i < alphaEntries ? alphas[i] : 255;
        int code = 0;
        while (code < 4 && !(colour.r == kSheetPalette[code].r && colour.g == kSheetPalette[code].g &&
                             colour.b == kSheetPalette[code].b))
            ++code;
        shape->codeOfEntry[i] = shape->alphaOfEntry[i] != 255 ? kNotOpaque : code < 4 ? code : kNotSheetColour;
    }
}

// Reads up to the image data and takes the header's size and interlacing.
// Called under the caller's setjmp. A picture is IHDR, PLTE, tRNS, IDAT and
// IEND alone. Every other chunk is skipped unread: libpng would otherwise
// allocate and clear whatever size a chunk claims, gigabytes included, and
// only warn that it is too large.
void ReadHeader(PngSession *session, PngShape *shape, int *bitDepth, int *colourType)
{
    png_set_read_fn(session->png, session, ReadInput);
    png_set_keep_unknown_chunks(session->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(session->png, session->info);
    int interlace = 0;
    png_get_IHDR(session->png, session->info, &shape->width, &shape->height, bitDepth, colourType, &interlace,
                 nullptr, nullptr);
    shape->interlaced = interlace != PNG_INTERLACE_NONE;
}

// Stops after the header when the rows cannot be read (interlaced) or a row
// claims more pixels than the file can hold (more than mostWidth): libpng's
// row buffers, allocated next, would cost whatever the header claims.
bool ReadShape(PngSession *session, PngShape *shape, uint64_t mostWidth)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    png_set_user_limits(session->png, kMostSide, kMostSide);
    int bitDepth = 0, colourType = 0;
    ReadHeader(session, shape, &bitDepth, &colourType);
    shape->indexed = colourType == PNG_COLOR_TYPE_PALETTE;
    if (shape->interlaced || shape->width > mostWidth)
        return true;
    if (shape->indexed) {
        png_set_packing(session->png);  // one index a byte
        // An index past the palette is named with its pixel below.
        png_set_check_for_invalid_index(session->png, 0);
        ReadPalette(session, shape);
    } else {
        if (!(colourType & PNG_COLOR_MASK_COLOR))
            png_set_gray_to_rgb(session->png);
        if (bitDepth < 8)
            png_set_expand_gray_1_2_4_to_8(session->png);
        if (png_get_valid(session->png, session->info, PNG_INFO_tRNS))
            png_set_tRNS_to_alpha(session->png);
    }
    png_read_update_info(session->png, session->info);
    shape->channels = png_get_channels(session->png, session->info);
    shape->bitDepth = png_get_bit_depth(session->png, session->info);
    shape->rowBytes = png_get_rowbytes(session->png, session->info);
    return true;
}

bool ReadRow(PngSession *session, uint8_t *row)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    png_read_row(session->png, row, nullptr);
    return true;
}

uint32_t Sample(const uint8_t *row, size_t index, bool wide)
{
    return wide ? (uint32_t{row[2 * index]} << 8) | row[2 * index + 1] : row[index];
}

// Turns one decoded row into pixel codes, or names its first bad pixel.
bool RowToCodes(const PngShape &shape, const uint8_t *row, uint32_t y, uint8_t *codes, Fault *fault)
{
    for (uint32_t x = 0; x < shape.width; ++x) {
        if (shape.indexed) {
            const int entry = row[x];
            if (entry >= shape.entries)
                return SetFault(fault, "pixel (%u, %u) has palette index %d, but the palette has %d entries", x,
                                y, entry, shape.entries);
            const int code = shape.codeOfEntry[entry];
            const Rgb &colour = shape.colourOfEntry[entry];
            if (code == kNotOpaque)
                return SetFault(fault, "pixel (%u, %u) is not opaque: palette index %d has alpha %d of 255", x, y,
                                entry, shape.alphaOfEntry[entry]);
            if (code == kNotSheetColour)
                return SetFault(fault,
                                "pixel (%u, %u) has palette index %d, colour #%02X%02X%02X, none of the sheet "
                                "colours #FFFFFF blank, #000000 ink, #808080 frame and #FF0000 extent",
                                x, y, entry, colour.r, colour.g, colour.b);
            codes[x] = static_cast<uint8_t>(code);
            continue;
        }
        const bool wide = shape.bitDepth == 16;
        const uint32_t full = wide ? 0xFFFF : 0xFF;
        const size_t first = size_t{x} * static_cast<size_t>(shape.channels);
        uint32_t r = Sample(row, first, wide), g = Sample(row, first + 1, wide), b = Sample(row, first + 2, wide);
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

// For a photo: every colour type and depth becomes 8-bit RGB, with an alpha
// channel where the file has transparency, whatever the interlacing.
bool ReadPhotoShape(PngSession *session, PngShape *shape)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    int bitDepth = 0, colourType = 0;
    ReadHeader(session, shape, &bitDepth, &colourType);
    shape->indexed = false;
    png_set_expand(session->png);
    png_set_strip_16(session->png);
    png_set_gray_to_rgb(session->png);
    png_set_interlace_handling(session->png);
    png_read_update_info(session->png, session->info);
    shape->channels = png_get_channels(session->png, session->info);
    shape->bitDepth = png_get_bit_depth(session->png, session->info);
    shape->rowBytes = png_get_rowbytes(session->png, session->info);
    return true;
}

bool ReadAllRows(PngSession *session, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    png_read_image(session->png, rows);
    return true;
}

// One decoded row (RGB or RGBA) as opaque RGB.
void RowToRgb(const PngShape &shape, const uint8_t *row, const uint8_t background[3], uint8_t *rgb)
{
    for (uint32_t x = 0; x < shape.width; ++x, rgb += 3) {
        const uint8_t *pixel = row + size_t{x} * static_cast<size_t>(shape.channels);
        if (shape.channels == 3 || pixel[3] == 0xFF) {
            memcpy(rgb, pixel, 3);
        } else if (pixel[3] == 0) {
            memcpy(rgb, background, 3);
        } else {
            const uint32_t colour[3] = {pixel[0], pixel[1], pixel[2]};
            Composite(colour, pixel[3], 0xFF, background, rgb);
        }
    }
}

bool DecodePhotoRows(PngSession *session, const PngShape &shape, const DecodeRequest &request,
                     DecodedImage *image, Fault *fault)
{
    const size_t width = shape.width;
    image->rgb.clear();
    if (shape.interlaced) {
        // Every pass touches every row, so the whole image is held; its size
        // is bounded by the pixel limit checked before.
        std::vector<uint8_t> all(shape.rowBytes * shape.height);
        std::vector<png_bytep> rows(shape.height);
        for (png_uint_32 y = 0; y < shape.height; ++y)
            rows[y] = all.data() + shape.rowBytes * y;
        if (!ReadAllRows(session, rows.data()))
            return SetFault(fault, "not a valid PNG file: %s", session->message);
        image->rgb.resize(width * 3 * shape.height);
        for (png_uint_32 y = 0; y < shape.height; ++y)
            RowToRgb(shape, rows[y], request.background, image->rgb.data() + width * 3 * y);
        return true;
    }
    // The image grows as its rows decode, so a header that claims more than
    // the file holds costs no memory.
    std::vector<uint8_t> row(shape.rowBytes);
    for (png_uint_32 y = 0; y < shape.height; ++y) {
        if (!ReadRow(session, row.data()))
            return SetFault(fault, "not a valid PNG file: %s", session->message);
        const size_t rowStart = image->rgb.size();
        image->rgb.resize(rowStart + width * 3);
        RowToRgb(shape, row.data(), request.background, image->rgb.data() + rowStart);
    }
    return true;
}

}  // namespace

bool EncodeSheetPng(const std::vector<uint8_t> &pixels, int32_t width, int32_t height,
                    std::string *png, Fault *fault)
{
    return Encode(pixels, width, height, true, png, fault);
}

bool EncodeRgbPng(const std::vector<uint8_t> &rgb, int32_t width, int32_t height, std::string *png,
                  Fault *fault)
{
    return Encode(rgb, width, height, false, png, fault);
}

bool DecodeSheetPng(const std::string &png, std::vector<uint8_t> *pixels, int32_t *width,
                    int32_t *height, Fault *fault)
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
    PngShape shape{};
    if (!ReadShape(&session, &shape, cpixelMost))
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
        if (!RowToCodes(shape, row.data(), y, pixels->data() + rowStart, fault))
            return false;
    }
    *width = static_cast<int32_t>(shape.width);
    *height = static_cast<int32_t>(shape.height);
    return true;
}

bool DecodePicturePng(const std::string &png, const DecodeRequest &request, DecodedImage *image, Fault *fault)
{
    if (!IsPngData(png))
        return SetFault(fault, "not a PNG file");
    PngReading reading(png);
    PngSession &session = reading.session;
    if (!session.info)
        return SetFault(fault, "out of memory");

    PngShape shape{};
    if (!ReadPhotoShape(&session, &shape))
        return SetFault(fault, "not a valid PNG file: %s", session.message);
    if (static_cast<int64_t>(uint64_t{shape.width} * shape.height) > request.cpxMost)
        return SetFault(fault, "the image is %u x %u pixels, more than the %lld million that photo reads",
                        shape.width, shape.height, static_cast<long long>(request.cpxMost / 1000000));
    if (shape.channels != 3 && shape.channels != 4)
        return SetFault(fault, "not a valid PNG file: %d channels after expansion", shape.channels);
    if (!DecodePhotoRows(&session, shape, request, image, fault))
        return false;
    image->width = static_cast<int32_t>(shape.width);
    image->height = static_cast<int32_t>(shape.height);
    image->fullWidth = shape.width;
    image->fullHeight = shape.height;
    return true;
}
