// pixbake's byte-array text for a photo, written by pixbake's own writer, so
// that it equals pixbake's output byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"

// The text pixbake writes for the raw RGB photo rgb (width x height, 3 bytes
// a pixel, each side 1 to 130), with LF line ends, named for path.
bool ByteArrayText(const std::string &path, const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                   std::string *text, Fault *fault);

// Writes the text pixbake writes for the raw RGB photo rgb (width x height,
// 3 bytes a pixel, each side 1 to 130) to path.
bool WriteByteArrayFile(const std::string &path, const std::vector<uint8_t> &rgb, int32_t width,
                        int32_t height, Fault *fault);
