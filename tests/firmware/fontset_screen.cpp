// The font set's colour drawing on a host screen (screen_host.h) against its
// FRAME drawing: draws argv[2] (UTF-8) at each position of a list, with the
// fallback argv[1] (hex), opaque (ink 0xE0 on 0x1C) and ink only (0xE0), on
// a screen of 0x03, and checks every pixel: inside the line's box and on the
// screen, the ink where the FRAME drawing of the same text has ink and the
// background elsewhere (opaque) or the screen as it was (ink only); outside,
// the screen as it was. Prints "ok" or the first wrong pixel. Takes in
// fontset.inc, built with -DFONTSET_ID=<identifier suffix of the set>.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <lcdfont/font.h>

#include "screen_host.h"

#include "fontset.inc"

#define PASTE2(a, b) a##b
#define PASTE(a, b) PASTE2(a, b)
#define FONTSET_OBJECT PASTE(g_fontset, FONTSET_ID)

namespace {

const uchar colourInk = 0xE0, colourBack = 0x1C, colourScreen = 0x03;

bool Check(const FONTSET &set, const char *utf8, int x, int y, bool fOpaque)
{
    const uint dx = set.DxString(utf8, 1);
    std::vector<uchar> pb((dx + 7) / 8 * set.dy + 1, 0);
    FRAME frame = {pb.data(), dx, set.dy};
    frame.Clear();
    set.DrawString(frame, 0, 0, utf8, 1, INK_ONLY(), 1);
    SCREEN screen;
    screen.Fill(0, 0, SCREEN::dxy, SCREEN::dxy, colourScreen);
    const uint dxDrawn = fOpaque ? set.DrawString(screen, x, y, utf8, colourInk, colourBack, 1)
                                 : set.DrawString(screen, x, y, utf8, colourInk, INK_ONLY(), 1);
    if (dxDrawn != dx) {
        printf("drew %u columns, DxString says %u\n", dxDrawn, dx);
        return false;
    }
    for (int ys = 0; ys < static_cast<int>(SCREEN::dxy); ++ys) {
        for (int xs = 0; xs < static_cast<int>(SCREEN::dxy); ++xs) {
            const long xLine = static_cast<long>(xs) - x, yLine = static_cast<long>(ys) - y;
            const bool fInBox = xLine >= 0 && xLine < static_cast<long>(dx) && yLine >= 0 &&
                                yLine < static_cast<long>(set.dy);
            uchar expected = colourScreen;
            if (fInBox && frame.FPixel(static_cast<uint>(xLine), static_cast<uint>(yLine)))
                expected = colourInk;
            else if (fInBox && fOpaque)
                expected = colourBack;
            if (screen.apx[ys * SCREEN::dxy + xs] != expected) {
                printf("at (%d, %d) %s: pixel (%d, %d) is 0x%02X, not 0x%02X\n", x, y,
                       fOpaque ? "opaque" : "ink only", xs, ys, screen.apx[ys * SCREEN::dxy + xs], expected);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    FONTSET &set = FONTSET_OBJECT;
    set.SetFallback(static_cast<uint32_t>(strtoul(argv[1], nullptr, 16)));
    const std::vector<char> text(argv[2], argv[2] + strlen(argv[2]) + 1);
    const int positions[][2] = {{0, 0},       {5, 7},       {-3, 0},        {0, -4},
                                {120, 120},   {-40, 60},    {60, 125},      {129, 129},
                                {130, 0},     {0, 130},     {-1000, -1000}, {INT_MAX, 0},
                                {INT_MIN, 0}, {0, INT_MAX}, {0, INT_MIN},   {INT_MAX - 3, INT_MAX - 3}};
    for (const auto &position : positions)
        for (bool fOpaque : {true, false})
            if (!Check(set, text.data(), position[0], position[1], fOpaque))
                return 1;
    printf("ok\n");
    return 0;
}
