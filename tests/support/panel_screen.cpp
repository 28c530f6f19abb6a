/*
 * Builds the screen a test expects, pixel by pixel, and compares it with the one it got. A screen
 * is a flat array of rows, dxyPanel bytes each, with red in a byte's top three bits, green in the
 * next three and blue in the low two. Text and photos come from running sheetkit's preview and
 * reading back its output, and are then painted at a position, later paint covering earlier. The
 * comparison turns array positions back into x and y for its message.
 */
#include "tests/support/panel_screen.h"

#include <cstdio>
#include <cstring>
#include <sstream>

#include <png.h>

#include "tests/support/run_tool.h"

// A negative colour leaves the pixels it would paint as they are, so colourBack -1 draws the ink
// over what is there. Parts beyond the panel's edges are clipped; the screen must already have its
// full size.
void PaintArt(Screen *screen, const std::vector<std::string> &art, int x, int y, int colourInk,
              int colourBack)
{
    for (int dy = 0; dy < static_cast<int>(art.size()); ++dy)
        for (int dx = 0; dx < static_cast<int>(art[dy].size()); ++dx) {
            const int xPx = x + dx, yPx = y + dy;
            const int colour = art[dy][dx] == '#' ? colourInk : colourBack;
            if (xPx >= 0 && yPx >= 0 && xPx < dxyPanel && yPx < dxyPanel && colour >= 0)
                (*screen)[yPx * dxyPanel + xPx] = static_cast<uint8_t>(colour);
        }
}

void PaintPhoto(Screen *screen, const std::vector<uint8_t> &photo, int dx, int x, int y)
{
    // The height follows from the byte count; a width of 0 paints nothing instead of dividing by
    // zero.
    const int dy = dx == 0 ? 0 : static_cast<int>(photo.size()) / dx;
    for (int yIn = 0; yIn < dy; ++yIn)
        for (int xIn = 0; xIn < dx; ++xIn) {
            const int xPx = x + xIn, yPx = y + yIn;
            if (xPx >= 0 && yPx >= 0 && xPx < dxyPanel && yPx < dxyPanel)
                (*screen)[yPx * dxyPanel + xPx] = photo[yIn * dx + xIn];
        }
}

std::vector<std::string> PreviewArt(const std::string &sheetkit, const std::string &fontInc,
                                    const std::string &text, int dxGap)
{
    const ToolRun run =
        RunTool(sheetkit, {"preview", fontInc, "--text", text, "--gap", std::to_string(dxGap)});
    // A failed run marks the test as failed but does not stop it; the caller still gets whatever
    // lines were printed.
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> art;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        art.push_back(line);
    return art;
}

std::vector<uint8_t> ReadRgbPng(const std::string &path, int *dx, int *dy)
{
    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<uint8_t> rgb;
    if (png_image_begin_read_from_file(&image, path.c_str())) {
        // The format must be set before PNG_IMAGE_SIZE, which works out the buffer from it. A
        // failed read returns an empty vector.
        image.format = PNG_FORMAT_RGB;
        rgb.resize(PNG_IMAGE_SIZE(image));
        if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr))
            rgb.clear();
    }
    *dx = static_cast<int>(image.width);
    *dy = static_cast<int>(image.height);
    png_image_free(&image);
    return rgb;
}

std::vector<uint8_t> PreviewPhoto(const std::string &sheetkit, const std::string &photoInc,
                                  const std::string &dir, int *dx)
{
    const std::string png = dir + "/preview-photo.png";
    // Scale 1 matters because the loop below makes one photo byte of each PNG pixel.
    const ToolRun run = RunTool(sheetkit, {"preview", photoInc, png, "--scale", "1"});
    EXPECT_EQ(run.status, 0) << run.err;
    int dy = 0;
    const std::vector<uint8_t> rgb = ReadRgbPng(png, dx, &dy);
    // The loop undoes preview's rounding: red level 3 is shown as 109, and (109 * 7 + 127) / 255
    // is 3 again; blue 170 gives 212 / 85 = 2.
    std::vector<uint8_t> bytes;
    // preview shows red and green level L as round(L x 255 / 7), blue as L x 85.
    for (size_t i = 0; i + 2 < rgb.size(); i += 3)
        bytes.push_back(static_cast<uint8_t>((rgb[i] * 7 + 127) / 255 << 5 |
                                             (rgb[i + 1] * 7 + 127) / 255 << 2 | (rgb[i + 2] + 42) / 85));
    return bytes;
}

void PanelColour(uint8_t b, uint8_t *rgb)
{
    // Rounds the level to the range 0 to 15, then times 17 spreads it to 0 to 255: level 3 gives
    // 48 / 7 = 6, so 102, and level 7 gives 255. Blue's four levels fit exactly, as 3 * 5 is 15.
    rgb[0] = static_cast<uint8_t>(((b >> 5) * 15 + 3) / 7 * 17);
    rgb[1] = static_cast<uint8_t>(((b >> 2 & 7) * 15 + 3) / 7 * 17);
    rgb[2] = static_cast<uint8_t>((b & 3) * 5 * 17);
}

std::vector<std::pair<int, int>> DifferingPixels(const Screen &a, const Screen &b)
{
    std::vector<std::pair<int, int>> differ;
    // A pixel that either screen is too short to hold counts as differing; the size tests come
    // first so that neither is read past its end.
    for (int i = 0; i < dxyPanel * dxyPanel; ++i)
        if (i >= static_cast<int>(a.size()) || i >= static_cast<int>(b.size()) || a[i] != b[i])
            differ.push_back({i % dxyPanel, i / dxyPanel});
    return differ;
}

::testing::AssertionResult SameScreen(const Screen &got, const Screen &expected)
{
    if (got.size() != expected.size())
        return ::testing::AssertionFailure()
               << "a screen of " << got.size() << " bytes, expected " << expected.size();
    const std::vector<std::pair<int, int>> differ = DifferingPixels(got, expected);
    if (differ.empty())
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << differ.size() << " pixels differ:";
    // The message gives the full count but lists only the first 20 pixels, each with the byte
    // found and then the one expected.
    for (size_t k = 0; k < differ.size() && k < 20; ++k) {
        const int i = differ[k].second * dxyPanel + differ[k].first;
        char sz[64];
        snprintf(sz, sizeof sz, " (%d, %d) 0x%02X not 0x%02X", differ[k].first, differ[k].second, got[i],
                 expected[i]);
        failure << sz;
    }
    return failure;
}
