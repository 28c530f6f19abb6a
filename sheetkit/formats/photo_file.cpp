#include "formats/photo_file.h"

#include "formats/jpeg_photo.h"
#include "formats/png_photo.h"
#include "formats/png_session.h"

bool DecodePhoto(const std::string &bytes, const DecodeRequest &request, DecodedImage *image, Fault *fault)
{
    if (IsPngData(bytes))
        return DecodePhotoPng(bytes, request, image, fault);
    if (IsJpegData(bytes))
        return DecodeJpegPhoto(bytes, request, image, fault);
    return SetFault(fault, "neither a PNG nor a JPEG file; photo reads PNG and JPEG images");
}
