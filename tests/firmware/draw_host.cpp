// The reference drawing code built for the host: draws argv[1] with
// argv[2] blank columns between glyphs into a framebuffer just large enough,
// through <lcdfont/font.h> and glyphrake's output (font.inc), and prints the
// framebuffer as text art, "#" ink and "." blank, one line a row. With
// argv[3] and argv[4] the string starts at that column and row instead of at
// (0, 0), so whatever falls outside the same framebuffer is cut off.
// Built with -DFONT_ID=<identifier suffix of the font>.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <lcdfont/font.h>

#include "font.inc"

#define PASTE2(a, b) a##b
#define PASTE(a, b) PASTE2(a, b)
#define FONT_OBJECT PASTE(g_font, FONT_ID)

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 5)
        return 2;
    const FONT &font = FONT_OBJECT;
    const char *sz = argv[1];
    const uint dxGap = static_cast<uint>(atoi(argv[2]));
    const uint dx = font.DxString(sz, dxGap);
    std::vector<uchar> pb((dx + 7) / 8 * font.dy, 0xA5);
    FRAME frame = {pb.data(), dx, font.dy};
    frame.Clear();
    const int x = argc == 5 ? atoi(argv[3]) : 0, y = argc == 5 ? atoi(argv[4]) : 0;
    const uint dxDrawn = font.DrawString(frame, x, y, sz, 1, INK_ONLY(), dxGap);
    if (dxDrawn != dx) {
        printf("DrawString drew %u columns, DxString says %u wide\n", dxDrawn, dx);
        return 1;
    }
    for (uint y = 0; y < frame.dy; ++y) {
        for (uint x = 0; x < frame.dx; ++x)
            putchar(frame.FPixel(x, y) ? '#' : '.');
        putchar('\n');
    }
    return 0;
}
