// A 130 x 130 screen of 3-3-2 bytes in host memory with the panel's
// window-and-stream primitive, for drawing with the lcdfont headers on the
// host. A window that is empty or leaves the screen aborts: the drawing
// code must clip before it streams.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <vector>

#include <lcdfont/screen.h>

struct SCREEN {
    static const uint dxy = 130;

    std::vector<uchar> apx = std::vector<uchar>(dxy * dxy, 0);
    long cWindow = 0;
    long cpxStreamed = 0;

    uint Dx() const { return dxy; }
    uint Dy() const { return dxy; }

    template <class SOURCE>
    void Stream(uint x, uint y, uint dx, uint dy, SOURCE &source)
    {
        if (dx == 0 || dy == 0 || x >= dxy || y >= dxy || dx > dxy - x || dy > dxy - y) {
            fprintf(stderr, "window %u x %u at (%u, %u) is empty or leaves the screen\n", dx, dy, x, y);
            abort();
        }
        ++cWindow;
        for (uint yRow = y; yRow < y + dy; ++yRow)
            for (uint xCol = x; xCol < x + dx; ++xCol) {
                apx[yRow * dxy + xCol] = source.Next();
                ++cpxStreamed;
            }
    }

    void Fill(int x, int y, uint dx, uint dy, uchar colour)
    {
        lcdfont::FillClipped(*this, x, y, dx, dy, colour);
    }
    void Pixel(int x, int y, uchar colour) { Fill(x, y, 1, 1, colour); }
};
