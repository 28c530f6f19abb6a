// What sheetkit's PNG formats share: a libpng session over a file held in
// memory, its error handling, the header read and the writer.
#pragma once

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"
#include "sheetkit/support/input_file.h"

struct Rgb {
    uint8_t r, g, b;
};

bool IsPngData(const std::string &bytes);
// The signature, checked before the rest of the file is read: "not a PNG
// file" otherwise.
LeadCheck PngSignatureCheck();

// Writes rows of one byte a pixel as a PNG of the palette's entries (at most
// 256), or, without a palette, rows of three bytes a pixel as RGB.
bool EncodePng(const std::vector<uint8_t> &rows, int32_t width, int32_t height, const Rgb *palette,
               int entries, std::string *png, Fault *fault);

// libpng reports a failure by a long jump back to setjmp. Every call into it
// that can fail sits in a function of its own whose locals are all plain, so
// the jump never skips a destructor.
struct PngSession {
    png_structp png = nullptr;
    png_infop info = nullptr;
    char message[256] = "";
    char warning[128] = "";  // the first warning, which may say what an error does not
    const std::string *input = nullptr;
    size_t offset = 0;
    std::string *output = nullptr;
};

void OnError(png_structp png, png_const_charp message);
void OnWarning(png_structp, png_const_charp);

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

// The image as its rows will arrive once the transforms are set.
struct PngShape {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool interlaced = false;
    int channels = 0;
    int bitDepth = 0;
    size_t rowBytes = 0;
};

// Reads up to the image data and takes the header's size and interlacing.
// Called under the caller's setjmp. A picture is IHDR, PLTE, tRNS, IDAT and
// IEND alone. Every other chunk is skipped unread: libpng would otherwise
// allocate and clear whatever size a chunk claims, gigabytes included, and
// only warn that it is too large.
void ReadHeader(PngSession *session, PngShape *shape, int *bitDepth, int *colourType);

// A palette image's entries and their alphas (255 where tRNS gives none).
struct PngPalette {
    int entries = 0;
    Rgb colour[256];
    uint8_t alpha[256];
};

// For a palette image, after the header: its rows are to arrive one index a
// byte, an index past the palette left for the reader to name with its pixel
// (IndexPastPalette); the entries read. Called under the caller's setjmp.
void ReadPalette(PngSession *session, PngPalette *palette);

// Whether row[x] is past the palette; the fault then names the pixel.
bool IndexPastPalette(const PngPalette &palette, const uint8_t *row, uint32_t x, uint32_t y, Fault *fault);

// Reads the next row; false with the session's message when libpng fails.
bool ReadRow(PngSession *session, uint8_t *row);

// Lets the image be as wide and as tall as a PNG can be (libpng's own
// default limit is 1000000).
void RaiseSizeLimits(PngSession *session);

// The size after the transforms are set.
void TakeRowShape(PngSession *session, PngShape *shape);
