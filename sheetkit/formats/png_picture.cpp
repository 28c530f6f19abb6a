/*
 * Passes a null palette to EncodePng, which then takes rows as three bytes a pixel.
 */
#include "sheetkit/formats/png_picture.h"

#include "sheetkit/formats/png_session.h"

bool EncodeRgbPng(const std::vector<uint8_t> &rgb, int32_t width, int32_t height, std::string *png,
                  Fault *fault)
{
    return EncodePng(rgb, width, height, nullptr, 0, png, fault);
}
