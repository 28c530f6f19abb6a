/*
 * Saves the simulated screen as an enlarged PNG or as raw bytes. Both public functions hand
 * WriteWhole a callback that fills an open file; WriteWhole owns that file from opening to
 * renaming and turns a failure at any step into a message in *error.
 */
#include "panel_sim/screen_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <png.h>

namespace {

// Writes through a temporary file beside the output, renamed over it only
// once whole.
template <class WRITE>
bool WriteWhole(const std::string &path, WRITE write, std::string *error)
{
    const std::string part = path + ".part";
    FILE *file = fopen(part.c_str(), "wb");
    if (!file) {
        *error = "cannot write " + path + ": " + strerror(errno);
        return false;
    }
    // fclose runs even after a failed write, so the handle is released before the rename or
    // removal. Its result counts too, because buffered bytes may reach the disk only then.
    const bool fWritten = write(file);
    const bool fClosed = fclose(file) == 0;
    if (!fWritten || !fClosed || rename(part.c_str(), path.c_str()) != 0) {
        *error = "cannot write " + path + ": " + strerror(errno);
        remove(part.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WriteScreenPng(const std::string &path, const std::vector<uint8_t> &rgb, int dxy, int scale,
                    std::string *error)
{
    // Each shown pixel copies the source pixel it falls in. With dxy 130 and scale 2, shown x 5, y
    // 3 takes source x 2, y 1, at byte (1 * 130 + 2) * 3 = 396 of rgb.
    const int dxyShown = dxy * scale;
    std::vector<uint8_t> scaled(static_cast<size_t>(dxyShown) * dxyShown * 3);
    for (int y = 0; y < dxyShown; ++y)
        for (int x = 0; x < dxyShown; ++x)
            memcpy(&scaled[(static_cast<size_t>(y) * dxyShown + x) * 3],
                   &rgb[(static_cast<size_t>(y / scale) * dxy + x / scale) * 3], 3);
    return WriteWhole(
        path,
        [&](FILE *file) {
            png_image image;
            memset(&image, 0, sizeof image);
            image.version = PNG_IMAGE_VERSION;
            image.width = static_cast<png_uint_32>(dxyShown);
            image.height = static_cast<png_uint_32>(dxyShown);
            image.format = PNG_FORMAT_RGB;
            // The row stride of 0 tells libpng that rows follow each other without padding, as
            // they do in scaled.
            const bool fOk = png_image_write_to_stdio(&image, file, 0, scaled.data(), 0, nullptr) != 0;
            png_image_free(&image);
            return fOk;
        },
        error);
}

bool WriteScreenBytes(const std::string &path, const std::vector<uint8_t> &bytes, std::string *error)
{
    return WriteWhole(
        path, [&](FILE *file) { return fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size(); }, error);
}
