// Text art: one character per pixel, one line per row.
// Sheets: "." blank, "#" ink, "+" frame, ":" extent. A font preview uses
// "." and "#" alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"

// pixels holds pixel codes 0 to 3, width by height.
std::string FormatTextArt(const std::vector<uint8_t> &pixels, int32_t width, int32_t height);

// The text of rows [yFirst, yEnd) appended to text.
void AppendTextArtRows(const std::vector<uint8_t> &pixels, int32_t width, int32_t yFirst, int32_t yEnd,
                       std::string *text);

// Every line must be as long as the first; a line may end in CR LF.
bool ParseTextArt(const std::string &text, std::vector<uint8_t> *pixels, int32_t *width, int32_t *height,
                  Fault *fault);

// The same on the text in bytes, which become the pixel codes in place: a
// sheet read from text art is held once.
bool ParseTextArtInPlace(std::vector<uint8_t> *bytes, int32_t *width, int32_t *height, Fault *fault);
