/*
 * Moves PNG data between libpng and strings in memory, with a PngSession as the state that the
 * callbacks share. A libpng failure reaches OnError, which leaves its text in the session and
 * jumps to the latest setjmp, so one must be active around the header, palette and shape steps. A
 * reader raises the size limits, reads the header, takes the palette if there is one, fixes the
 * row shape and then calls ReadRow for each row. Writing runs from start to end inside EncodePng.
 */
#include "sheetkit/formats/png_session.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

namespace {

// A sheet may be as wide or as tall as a PNG can be (libpng's own default
// limit is 1000000).
constexpr png_uint_32 kMostSide = 0x7FFFFFFF;

void ReadInput(png_structp png, png_bytep data, size_t length)
{
    auto *session = static_cast<PngSession *>(png_get_io_ptr(png));
    // The offset never passes the size, so this subtraction can't wrap, while offset + length
    // might. With 100 bytes and offset 96, a request for 8 finds 4 left and fails before anything
    // is copied.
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
    // Raised after the catch block has ended: a long jump out of a handler would skip the release
    // of the exception.
    if (!grown)
        png_error(png, "out of memory");
}

void FlushOutput(png_structp)
{
}

bool WriteImage(PngSession *session, const uint8_t *rows, int32_t width, int32_t height, const Rgb *palette,
                int entries)
{
    // A libpng error in any call below lands here a second time, and the function then returns
    // false.
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    png_set_write_fn(session->png, session, WriteOutput, FlushOutput);
    png_set_user_limits(session->png, kMostSide, kMostSide);
    png_set_IHDR(session->png, session->info, static_cast<png_uint_32>(width),
                 static_cast<png_uint_32>(height), 8, palette ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (palette) {
        png_color colours[256];
        for (int i = 0; i < entries; ++i)
            colours[i] = png_color{palette[i].r, palette[i].g, palette[i].b};
        png_set_PLTE(session->png, session->info, colours, entries);
    }
    png_write_info(session->png, session->info);
    // The bytes from one row to the next: 5 pixels take 5 bytes with a palette and 15 without. The
    // row offset is computed in size_t because a large picture's offset can exceed int32_t.
    const size_t rowBytes = static_cast<size_t>(width) * (palette ? 1 : 3);
    for (int32_t y = 0; y < height; ++y)
        png_write_row(session->png, rows + static_cast<size_t>(y) * rowBytes);
    png_write_end(session->png, nullptr);
    return true;
}

}  // namespace

void OnError(png_structp png, png_const_charp message)
{
    auto *session = static_cast<PngSession *>(png_get_error_ptr(png));
    // libpng says what is wrong with a header in the warnings before it.
    if (strcmp(message, "Invalid IHDR data") == 0 && session->warning[0])
        snprintf(session->message, sizeof session->message, "Invalid IHDR data (%s)", session->warning);
    else
        snprintf(session->message, sizeof session->message, "%s", message);
    // libpng requires that an error handler never return. The jump needs the function that last
    // called setjmp on this png to be still running.
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message)
{
    auto *session = static_cast<PngSession *>(png_get_error_ptr(png));
    if (!session->warning[0])
        snprintf(session->warning, sizeof session->warning, "%s", message);
}

bool IsPngData(const std::string &bytes)
{
    return bytes.size() >= 8 && memcmp(bytes.data(), "\x89PNG\r\n\x1A\n", 8) == 0;
}

LeadCheck PngSignatureCheck()
{
    return {8, [](const std::string &lead, Fault *fault) {
                return IsPngData(lead) || SetFault(fault, "not a PNG file");
            }};
}

bool EncodePng(const std::vector<uint8_t> &rows, int32_t width, int32_t height, const Rgb *palette,
               int entries, std::string *png, Fault *fault)
{
    PngSession session;
    session.output = png;
    png->clear();
    session.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    if (session.png)
        session.info = png_create_info_struct(session.png);
    // A null info means that a create call failed. WriteImage is then skipped and the message is
    // normally still empty, which the fault below turns into "out of memory".
    bool ok = session.info && WriteImage(&session, rows.data(), width, height, palette, entries);
    // Runs on success and failure alike. The message lives in session, not in libpng's structs, so
    // it can still be read afterwards. After a failure, png may hold the part already written.
    png_destroy_write_struct(&session.png, &session.info);
    if (!ok)
        return SetFault(fault, "can't write PNG of %d x %d pixels: %s", width, height,
                        session.message[0] ? session.message : "out of memory");
    return true;
}

void ReadHeader(PngSession *session, PngShape *shape, int *bitDepth, int *colourType)
{
    png_set_read_fn(session->png, session, ReadInput);
    // Must come before png_read_info, which already goes through the chunks ahead of the image
    // data.
    png_set_keep_unknown_chunks(session->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(session->png, session->info);
    int interlace = 0;
    png_get_IHDR(session->png, session->info, &shape->width, &shape->height, bitDepth, colourType, &interlace,
                 nullptr, nullptr);
    shape->interlaced = interlace != PNG_INTERLACE_NONE;
}

void ReadPalette(PngSession *session, PngPalette *palette)
{
    // Unpacks indices of 1, 2 or 4 bits to a byte each, so that row[x] is pixel x's index. The
    // 2-bit byte 0x1B becomes 0, 1, 2, 3.
    png_set_packing(session->png);
    png_set_check_for_invalid_index(session->png, 0);
    png_colorp colours = nullptr;
    png_get_PLTE(session->png, session->info, &colours, &palette->entries);
    png_bytep alphas = nullptr;
    int alphaEntries = 0;
    if (png_get_valid(session->png, session->info, PNG_INFO_tRNS))
        png_get_tRNS(session->png, session->info, &alphas, &alphaEntries, nullptr);
    // tRNS may be shorter than the palette: with 4 entries and 2 alphas, entries 2 and 3 become
    // opaque.
    for (int i = 0; i < palette->entries && i < 256; ++i) {
        palette->colour[i] = Rgb{colours[i].red, colours[i].green, colours[i].blue};
        palette->alpha[i] = i < alphaEntries ? alphas[i] : 0xFF;
    }
}

bool IndexPastPalette(const PngPalette &palette, const uint8_t *row, uint32_t x, uint32_t y, Fault *fault)
{
    // Indices count from 0, so with 4 entries 3 passes and 4 is a fault.
    if (row[x] < palette.entries)
        return false;
    SetFault(fault, "pixel (%u, %u) has palette index %d, but the palette has %d entries", x, y, row[x],
             palette.entries);
    return true;
}

void RaiseSizeLimits(PngSession *session)
{
    // Has to run before ReadHeader, since libpng checks the sides while it reads IHDR.
    png_set_user_limits(session->png, kMostSide, kMostSide);
}

void TakeRowShape(PngSession *session, PngShape *shape)
{
    // Makes the getters below describe rows after the transforms, so every transform must be set
    // by now. A 4-bit palette row of 10 pixels goes from 5 bytes to 10 once packing is set.
    png_read_update_info(session->png, session->info);
    shape->channels = png_get_channels(session->png, session->info);
    shape->bitDepth = png_get_bit_depth(session->png, session->info);
    shape->rowBytes = png_get_rowbytes(session->png, session->info);
}

bool ReadRow(PngSession *session, uint8_t *row)
{
    // Set again for each row, because the function that set the previous jump point has returned.
    // The row buffer must hold the rowBytes that TakeRowShape gave.
    if (setjmp(png_jmpbuf(session->png)))
        return false;
    png_read_row(session->png, row, nullptr);
    return true;
}
