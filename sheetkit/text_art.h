// Text art: one character per pixel, one line per row.
// Sheets: "." blank, "#" ink, "+" frame, ":" extent. A font preview uses
// "." and "#" alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fault.h"

// pixels holds pixel codes 0 to 3, width by height.
std::string FormatTextArt(const std::vector<uint8_t> &pixels, int32_t width, int32_t height);

// Every line must be as long as the first; a line may end in CR LF.
bool ParseTextArt(const std::string &text, std::vector<uint8_t> *pixels, int32_t *width,
                  int32_t *height, Fault *fault);
