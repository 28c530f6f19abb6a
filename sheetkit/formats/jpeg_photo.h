// A JPEG photo through libjpeg-turbo, decoded at the smallest fraction of its
// size (1/8 to 8/8) that still serves the target size, and turned upright as
// its EXIF orientation says.
#pragma once

#include <string>

#include "common/fault.h"
#include "sheetkit/picture/decoded_image.h"

bool IsJpegData(const std::string &bytes);

bool DecodeJpegPhoto(const std::string &jpeg, const DecodeRequest &request, DecodedImage *image,
                     Fault *fault);
