// A photo as a header that a sketch or firmware includes as it is: pixbake's
// text as an array in PROGMEM and a ready PHOTO object, g_photoNAME, behind
// an include guard. NAME is the header's file name without its extension, as
// glyphrake names a font.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"

// The NAME of g_photoNAME for the header path.
std::string PhotoName(const std::string &path);

// Whether g_photoNAME is a C++ name: NAME of letters, digits and _ alone.
bool IsPhotoNameUsable(const std::string &name);

// Writes the header for the raw RGB photo rgb (width x height, 3 bytes a
// pixel, each side 1 to 130) to path.
bool WritePhotoHeaderFile(const std::string &path, const std::vector<uint8_t> &rgb, int32_t width,
                          int32_t height, Fault *fault);
