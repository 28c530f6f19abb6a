// A PNG photo for the photo command: every colour type, depth and
// interlacing, decoded to 8-bit sRGB with transparency laid over a
// background.
#pragma once

#include <string>

#include "common/fault.h"
#include "sheetkit/picture/decoded_image.h"

bool DecodePhotoPng(const std::string &png, const DecodeRequest &request, DecodedImage *image, Fault *fault);
