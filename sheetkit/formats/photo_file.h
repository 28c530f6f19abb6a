// A photo file for the photo command: a PNG or a JPEG, told apart by its
// first bytes, decoded to 8-bit sRGB, three bytes a pixel.
#pragma once

#include <string>

#include "common/fault.h"
#include "sheetkit/picture/decoded_image.h"
#include "sheetkit/support/input_file.h"

// The first bytes of a PNG or a JPEG, checked before the rest is read.
LeadCheck PhotoSignatureCheck();

// Any PNG or JPEG; another format is a fault naming the ones read.
bool DecodePhoto(const std::string &bytes, const DecodeRequest &request, DecodedImage *image, Fault *fault);
