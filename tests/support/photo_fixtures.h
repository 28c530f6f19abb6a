// Pictures for the photo command's tests, written with libpng and libjpeg
// directly: every PNG colour type with its own palette and transparency, and
// JPEG files baseline or progressive, colour or grey.
#pragma once

#include <libexif/exif-data.h>

#include <cstdint>
#include <string>
#include <vector>

struct PhotoPng {
    uint32_t width = 0;
    uint32_t height = 0;
    int colourType = 0;  // PNG_COLOR_TYPE_...
    int bitDepth = 8;
    bool interlaced = false;
    // The rows one after another: one byte per palette index or grey sample
    // below 8 bits, or the channels at 8 bits or 16 bits (high byte first).
    std::vector<uint8_t> samples;
    std::vector<uint8_t> palette;       // RGB entries, three bytes each
    std::vector<uint8_t> paletteAlpha;  // tRNS of an indexed image: one alpha a palette entry
    std::vector<uint16_t> transparent;  // tRNS of a grey (one) or RGB (three) image: the colour that is clear
};

std::string EncodePhotoPng(const PhotoPng &png);

struct PhotoJpeg {
    int width = 0;
    int height = 0;
    int components = 3;  // 3 RGB, 1 grey, 4 CMYK
    bool progressive = false;
    int quality = 95;
    std::vector<uint8_t> samples;  // rows one after another
};

// app1: the data of an APP1 marker (EXIF) written after the header, or none.
// fullChroma: colour at every pixel (no subsampling), so that flat blocks on
// the 8 x 8 grid read back without colour bleeding across their edges.
std::string EncodePhotoJpeg(const PhotoJpeg &jpeg, const std::string &app1 = "", bool fullChroma = false);

// A JPEG whose frame header claims width x height (up to 65535 each) while its
// data is that of a tiny picture.
std::string JpegClaiming(int width, int height, bool progressive = false);

// A PNG whose header claims width x height, with the data of one row only:
// by default grey at 1 bit, not interlaced.
std::string PngClaiming(uint32_t width, uint32_t height, int colourType = 0, int bitDepth = 1,
                        bool interlaced = false);

// 8-bit RGB, three bytes a pixel, row by row: a flat colour.
std::vector<uint8_t> FlatRgb(int width, int height, uint32_t colour);

// An APP1 marker's EXIF data as a camera writes it, made with libexif: the
// orientation tag alone, in either byte order.
std::string ExifWithOrientation(int orientation, ExifByteOrder order = EXIF_BYTE_ORDER_MOTOROLA);
