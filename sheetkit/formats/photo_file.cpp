/*
 * Picks the PNG or the JPEG decoder by a file's first bytes. The early check and DecodePhoto ask
 * the same two questions, so a format added to one must be added to the other.
 */
#include "sheetkit/formats/photo_file.h"

#include "sheetkit/formats/jpeg_photo.h"
#include "sheetkit/formats/png_photo.h"
#include "sheetkit/formats/png_session.h"

namespace {

const char kNeither[] = "neither a PNG nor a JPEG file; photo reads PNG and JPEG images";

}  // namespace

LeadCheck PhotoSignatureCheck()
{
    // Eight bytes are the whole PNG signature; IsJpegData needs three.
    return {8, [](const std::string &lead, Fault *fault) {
                return IsPngData(lead) || IsJpegData(lead) || SetFault(fault, "%s", kNeither);
            }};
}

bool DecodePhoto(const std::string &bytes, const DecodeRequest &request, DecodedImage *image, Fault *fault)
{
    if (IsPngData(bytes))
        return DecodePhotoPng(bytes, request, image, fault);
    if (IsJpegData(bytes))
        return DecodeJpegPhoto(bytes, request, image, fault);
    return SetFault(fault, "%s", kNeither);
}
