#include "sheetkit/formats/jpeg_photo.h"

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstring>
#include <utility>

#include "sheetkit/formats/exif_orientation.h"
#include "sheetkit/picture/orientation.h"

namespace {

// What libjpeg may allocate at most: a progressive JPEG keeps every
// coefficient of the full image, and above this it fails instead.
constexpr long cbJpegMemoryMost = 512L * 1024 * 1024;

// libjpeg reports a failure through error_exit, which must not return: it
// jumps back to the setjmp of the call that failed. Every call into libjpeg
// that can fail sits in a function of its own whose locals are all plain, so
// the jump never skips a destructor.
struct JpegSession {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jmp_buf failed;
    char message[JMSG_LENGTH_MAX] = "";
};

void OnError(j_common_ptr info)
{
    auto *session = reinterpret_cast<JpegSession *>(info->client_data);
    info->err->format_message(info, session->message);
    longjmp(session->failed, 1);
}

// A warning means damaged data (a file that ends early is padded with an end
// marker and decodes as grey): treated as the error it is. Stray bytes before
// a marker are the one exception: libjpeg skips them unharmed where it finds
// them between segments, and cannot tell them from scan data before the end
// marker, so they are passed over wherever they are.
void OnMessage(j_common_ptr info, int level)
{
    if (level < 0 && info->err->msg_code != JWRN_EXTRANEOUS_DATA)
        OnError(info);
}

bool ReadHeader(JpegSession *session, const std::string &jpeg)
{
    if (setjmp(session->failed))
        return false;
    jpeg_create_decompress(&session->info);
    session->info.mem->max_memory_to_use = cbJpegMemoryMost;
    // EXIF, for the orientation: a marker holds at most 64 kB.
    jpeg_save_markers(&session->info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_mem_src(&session->info, reinterpret_cast<const unsigned char *>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&session->info, TRUE);
    return true;
}

bool Scale(JpegSession *session, unsigned eighths)
{
    if (setjmp(session->failed))
        return false;
    session->info.scale_num = eighths;
    session->info.scale_denom = 8;
    session->info.out_color_space = JCS_RGB;
    session->info.dct_method = JDCT_ISLOW;
    jpeg_calc_output_dimensions(&session->info);
    return true;
}

bool Start(JpegSession *session)
{
    if (setjmp(session->failed))
        return false;
    jpeg_start_decompress(&session->info);
    return true;
}

bool ReadRow(JpegSession *session, unsigned char *row)
{
    if (setjmp(session->failed))
        return false;
    JSAMPROW rows[1] = {row};
    if (jpeg_read_scanlines(&session->info, rows, 1) == 1)
        return true;
    snprintf(session->message, sizeof session->message, "the file ends early");
    return false;
}

bool Finish(JpegSession *session)
{
    if (setjmp(session->failed))
        return false;
    jpeg_finish_decompress(&session->info);
    return true;
}

// The first EXIF marker's orientation, or upright.
int JpegOrientation(const jpeg_decompress_struct &info)
{
    for (jpeg_saved_marker_ptr marker = info.marker_list; marker; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length >= 6 &&
            memcmp(marker->data, "Exif\0", 6) == 0)
            return ExifOrientation(marker->data, marker->data_length);
    return orientationUpright;
}

bool Decode(JpegSession *session, const std::string &jpeg, const DecodeRequest &request, DecodedImage *image,
            Fault *fault)
{
    if (!ReadHeader(session, jpeg))
        return SetFault(fault, "not a valid JPEG file: %s", session->message);
    if (session->info.jpeg_color_space == JCS_CMYK || session->info.jpeg_color_space == JCS_YCCK)
        return SetFault(fault, "a CMYK JPEG, which photo does not read: save it as an RGB JPEG or a PNG");
    const int64_t fullWidth = session->info.image_width, fullHeight = session->info.image_height;
    if (fullWidth * fullHeight > request.cpxMost)
        return SetFault(fault, "the image is %lld x %lld pixels, more than the %lld million that photo reads",
                        static_cast<long long>(fullWidth), static_cast<long long>(fullHeight),
                        static_cast<long long>(request.cpxMost / 1000000));
    // The target is for the picture as shown; decoding works on it as stored.
    const int orientation = JpegOrientation(session->info);
    const bool swapped = OrientationSwapsSides(orientation);
    PixelSize target =
        swapped ? request.targetFor(fullHeight, fullWidth) : request.targetFor(fullWidth, fullHeight);
    if (swapped)
        std::swap(target.width, target.height);
    // The least eighths that keep twice the target size in both directions.
    unsigned eighths = 1;
    while (eighths < 8 && (fullWidth * eighths < 16 * int64_t{target.width} ||
                           fullHeight * eighths < 16 * int64_t{target.height}))
        ++eighths;
    if (!Scale(session, eighths))
        return SetFault(fault, "not a valid JPEG file: %s", session->message);
    const JDIMENSION width = session->info.output_width, height = session->info.output_height;
    if (!Start(session)) {
        if (session->errors.msg_code == JERR_NO_BACKING_STORE)
            return SetFault(
                fault,
                "the image is %lld x %lld pixels, too large for a progressive JPEG: it would need "
                "more than %ld MB to decode",
                static_cast<long long>(fullWidth), static_cast<long long>(fullHeight),
                cbJpegMemoryMost / (1024 * 1024));
        return SetFault(fault, "not a valid JPEG file: %s", session->message);
    }
    if (session->info.output_components != 3)
        return SetFault(fault, "not a valid JPEG file: %d colour components",
                        session->info.output_components);

    // The image grows as its rows decode, so a header that claims more than
    // the file holds costs no memory.
    const size_t rowBytes = size_t{width} * 3;
    image->rgb.clear();
    for (JDIMENSION y = 0; y < height; ++y) {
        const size_t rowStart = image->rgb.size();
        image->rgb.resize(rowStart + rowBytes);
        if (!ReadRow(session, image->rgb.data() + rowStart))
            return SetFault(fault, "not a valid JPEG file: %s", session->message);
    }
    if (!Finish(session))
        return SetFault(fault, "not a valid JPEG file: %s", session->message);
    image->width = static_cast<int32_t>(width);
    image->height = static_cast<int32_t>(height);
    image->fullWidth = fullWidth;
    image->fullHeight = fullHeight;
    OrientPicture(orientation, image);
    return true;
}

}  // namespace

bool IsJpegData(const std::string &bytes)
{
    return bytes.size() >= 3 && memcmp(bytes.data(), "\xFF\xD8\xFF", 3) == 0;
}

bool DecodeJpegPhoto(const std::string &jpeg, const DecodeRequest &request, DecodedImage *image, Fault *fault)
{
    if (!IsJpegData(jpeg))
        return SetFault(fault, "not a JPEG file");
    JpegSession session;
    memset(&session.info, 0, sizeof session.info);
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = OnError;
    session.errors.emit_message = OnMessage;
    session.info.client_data = &session;
    struct Cleanup {
        JpegSession *session;
        ~Cleanup() { jpeg_destroy_decompress(&session->info); }
    } cleanup{&session};
    return Decode(&session, jpeg, request, image, fault);
}
