#include "sheetkit/formats/png_photo.h"

#include <csetjmp>
#include <cstring>

#include "sheetkit/formats/png_session.h"
#include "sheetkit/picture/compositing.h"

namespace {

// A palette image's entries, which its rows index one byte a pixel.
struct PhotoPalette {
    bool indexed = false;
    PngPalette entries;
};

// For a photo: every colour type and depth becomes 8-bit RGB, with an alpha
// channel where the file has transparency, whatever the interlacing; a
// palette image keeps its indices, which are checked against the palette
// before its colours are taken. The header first: fileBits is a pixel's
// size in the file.
bool ReadPhotoHeader(PngSession *session, PngShape *shape, PhotoPalette *palette, int *fileBits)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    RaiseSizeLimits(session);
    int bitDepth = 0, colourType = 0;
    ReadHeader(session, shape, &bitDepth, &colourType);
    *fileBits = bitDepth * png_get_channels(session->png, session->info);
    palette->indexed = colourType == PNG_COLOR_TYPE_PALETTE;
    return true;
}

// The transforms, after which libpng sizes its row buffers: only for a size
// that has been checked.
bool SetPhotoTransforms(PngSession *session, PngShape *shape, PhotoPalette *palette)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    if (palette->indexed) {
        ReadPalette(session, &palette->entries);
    } else {
        png_set_expand(session->png);
        png_set_strip_16(session->png);
        png_set_gray_to_rgb(session->png);
    }
    png_set_interlace_handling(session->png);
    TakeRowShape(session, shape);
    return true;
}

bool ReadAllRows(PngSession *session, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    png_read_image(session->png, rows);
    return true;
}

void PixelToRgb(const uint8_t colour[3], uint8_t alpha, const uint8_t background[3], uint8_t *rgb)
{
    if (alpha == 0xFF) {
        memmove(rgb, colour, 3);
    } else if (alpha == 0) {
        memcpy(rgb, background, 3);
    } else {
        const uint32_t channels[3] = {colour[0], colour[1], colour[2]};
        Composite(channels, alpha, 0xFF, background, rgb);
    }
}

// One decoded row (palette indices, RGB or RGBA) as opaque RGB. rgb may be
// the row itself, for RGB and RGBA: each pixel is read before it is written
// over, and never ahead of where it is read.
bool RowToRgb(const PngShape &shape, const PhotoPalette &palette, const uint8_t *row, png_uint_32 y,
              const uint8_t background[3], uint8_t *rgb, Fault *fault)
{
    for (uint32_t x = 0; x < shape.width; ++x, rgb += 3) {
        if (palette.indexed) {
            if (IndexPastPalette(palette.entries, row, x, y, fault))
                return false;
            const Rgb &colour = palette.entries.colour[row[x]];
            const uint8_t channels[3] = {colour.r, colour.g, colour.b};
            PixelToRgb(channels, palette.entries.alpha[row[x]], background, rgb);
            continue;
        }
        const uint8_t *pixel = row + size_t{x} * static_cast<size_t>(shape.channels);
        const uint8_t colour[3] = {pixel[0], pixel[1], pixel[2]};
        PixelToRgb(colour, shape.channels == 4 ? pixel[3] : 0xFF, background, rgb);
    }
    return true;
}

bool DecodePhotoRows(PngSession *session, const PngShape &shape, const PhotoPalette &palette,
                     const DecodeRequest &request, DecodedImage *image, Fault *fault)
{
    const size_t width = shape.width;
    image->rgb.clear();
    if (shape.interlaced) {
        // Every pass touches every row, so the whole image is held; its size
        // is bounded by the checks before. RGB and RGBA turn into RGB where
        // they are.
        std::vector<uint8_t> all(shape.rowBytes * shape.height);
        std::vector<png_bytep> rows(shape.height);
        for (png_uint_32 y = 0; y < shape.height; ++y)
            rows[y] = all.data() + shape.rowBytes * y;
        if (!ReadAllRows(session, rows.data()))
            return SetFault(fault, "not a valid PNG file: %s", session->message);
        std::vector<png_bytep>().swap(rows);
        std::vector<uint8_t> indexed;
        if (palette.indexed) {
            indexed.swap(all);
            all.resize(width * 3 * shape.height);
        }
        const uint8_t *from = palette.indexed ? indexed.data() : all.data();
        for (png_uint_32 y = 0; y < shape.height; ++y)
            if (!RowToRgb(shape, palette, from + shape.rowBytes * y, y, request.background,
                          all.data() + width * 3 * y, fault))
                return false;
        all.resize(width * 3 * shape.height);
        image->rgb.swap(all);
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
        if (!RowToRgb(shape, palette, row.data(), y, request.background, image->rgb.data() + rowStart, fault))
            return false;
    }
    return true;
}

}  // namespace

bool DecodePhotoPng(const std::string &png, const DecodeRequest &request, DecodedImage *image, Fault *fault)
{
    if (!IsPngData(png))
        return SetFault(fault, "not a PNG file");
    PngReading reading(png);
    PngSession &session = reading.session;
    if (!session.info)
        return SetFault(fault, "out of memory");

    PngShape shape;
    PhotoPalette palette;
    int fileBits = 0;
    if (!ReadPhotoHeader(&session, &shape, &palette, &fileBits))
        return SetFault(fault, "not a valid PNG file: %s", session.message);
    const uint64_t pixels = uint64_t{shape.width} * shape.height;
    if (static_cast<int64_t>(pixels) > request.cpxMost)
        return SetFault(fault, "the image is %u x %u pixels, more than the %lld million that photo reads",
                        shape.width, shape.height, static_cast<long long>(request.cpxMost / 1000000));
    // Deflate packs at most 1032 bytes into one, so the file's size bounds
    // the pixels it can hold. libpng sizes its row buffers by the header, and
    // an interlaced image is held whole before its rows are known to be
    // there: a header that claims more than that bound is refused before it
    // costs memory.
    if (pixels * static_cast<uint64_t>(fileBits) > uint64_t{8} * 1032 * png.size())
        return SetFault(fault, "not a valid PNG file: %u x %u pixels are more than its %zu bytes can hold",
                        shape.width, shape.height, png.size());
    if (!SetPhotoTransforms(&session, &shape, &palette))
        return SetFault(fault, "not a valid PNG file: %s", session.message);
    if (palette.indexed ? shape.channels != 1 : shape.channels != 3 && shape.channels != 4)
        return SetFault(fault, "not a valid PNG file: %d channels after expansion", shape.channels);
    if (!DecodePhotoRows(&session, shape, palette, request, image, fault))
        return false;
    image->width = static_cast<int32_t>(shape.width);
    image->height = static_cast<int32_t>(shape.height);
    image->fullWidth = shape.width;
    image->fullHeight = shape.height;
    return true;
}
