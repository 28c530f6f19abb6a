#include "formats/png_photo.h"

#include <csetjmp>
#include <cstring>

#include "formats/png_session.h"
#include "picture/compositing.h"

namespace {

// For a photo: every colour type and depth becomes 8-bit RGB, with an alpha
// channel where the file has transparency, whatever the interlacing.
bool ReadPhotoShape(PngSession *session, PngShape *shape)
{
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    int bitDepth = 0, colourType = 0;
    ReadHeader(session, shape, &bitDepth, &colourType);
    png_set_expand(session->png);
    png_set_strip_16(session->png);
    png_set_gray_to_rgb(session->png);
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

bool DecodePhotoPng(const std::string &png, const DecodeRequest &request, DecodedImage *image, Fault *fault)
{
    if (!IsPngData(png))
        return SetFault(fault, "not a PNG file");
    PngReading reading(png);
    PngSession &session = reading.session;
    if (!session.info)
        return SetFault(fault, "out of memory");

    PngShape shape;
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
