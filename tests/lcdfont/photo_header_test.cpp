// lcdfont/photo.h on its own: a firmware that draws a photo and no text
// includes it alone, and the photo draws as through lcdfont/font.h.
#include <lcdfont/photo.h>

#include <gtest/gtest.h>

#include <vector>

#include "tests/firmware/screen_host.h"
#include "tests/support/panel_screen.h"

namespace {

// clang-format off
const uchar s_imgAlone[] =
#include "photo.inc"

const PHOTO g_photoAlone(s_imgAlone);
// clang-format on

TEST(PhotoHeader, StandsAloneAndDrawsThePhotoCutAtTheEdges)
{
    const uint dx = g_photoAlone.Dx(), dy = g_photoAlone.Dy();
    const std::vector<uint8_t> bytes(s_imgAlone + 2, s_imgAlone + 2 + dx * dy);
    for (const int x : {-5, 1, 100}) {
        SCREEN screen;
        g_photoAlone.Draw(screen, x, 40);
        Screen expected(dxyPanel * dxyPanel, 0);
        PaintPhoto(&expected, bytes, static_cast<int>(dx), x, 40);
        EXPECT_TRUE(SameScreen(screen.apx, expected)) << "at x " << x;
    }
}

}  // namespace
