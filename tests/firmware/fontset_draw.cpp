// The reference drawing code built for the host over a font set: sets the
// fallback to argv[1] (hex; 0 draws nothing), then draws each further
// argument, UTF-8 text, at (0, 0) of a framebuffer of the set's line height
// and DxString's width plus 8 columns, and prints "text N" (the width) and the
// framebuffer's first N columns as text art, "#" ink and "." blank. Ink in
// the 8 columns past the width is an error. Takes in fontset.inc, built with
// -DFONTSET_ID=<identifier suffix of the set>. With "--at X Y" after the
// fallback, each text is drawn from (X, Y) instead; with "--gap N", N blank
// columns between neighbouring glyphs.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <lcdfont/font.h>

#include "fontset.inc"

#define PASTE2(a, b) a##b
#define PASTE(a, b) PASTE2(a, b)
#define FONTSET_OBJECT PASTE(g_fontset, FONTSET_ID)

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    FONTSET &set = FONTSET_OBJECT;
    set.SetFallback(static_cast<uint32_t>(strtoul(argv[1], nullptr, 16)));
    int xAt = 0, yAt = 0, iargFirst = 2;
    uint dxGap = 0;
    for (;;) {
        if (argc >= iargFirst + 3 && strcmp(argv[iargFirst], "--at") == 0) {
            xAt = atoi(argv[iargFirst + 1]);
            yAt = atoi(argv[iargFirst + 2]);
            iargFirst += 3;
        } else if (argc >= iargFirst + 2 && strcmp(argv[iargFirst], "--gap") == 0) {
            dxGap = static_cast<uint>(atoi(argv[iargFirst + 1]));
            iargFirst += 2;
        } else {
            break;
        }
    }
    for (int iarg = iargFirst; iarg < argc; ++iarg) {
        // In a buffer of its own size, so that a sanitized build sees any
        // read past the string's end.
        const std::vector<char> text(argv[iarg], argv[iarg] + strlen(argv[iarg]) + 1);
        const char *utf8 = text.data();
        const uint dx = set.DxString(utf8, dxGap);
        std::vector<uchar> pb((dx + 8 + 7) / 8 * set.dy, 0xA5);
        FRAME frame = {pb.data(), dx + 8, set.dy};
        frame.Clear();
        const uint dxDrawn = set.DrawString(frame, xAt, yAt, utf8, 1, INK_ONLY(), dxGap);
        if (dxDrawn != dx) {
            printf("DrawString drew %u columns, DxString says %u\n", dxDrawn, dx);
            return 1;
        }
        printf("text %u\n", dx);
        for (uint y = 0; y < frame.dy; ++y) {
            for (uint x = 0; x < frame.dx; ++x) {
                if (x >= dx && frame.FPixel(x, y)) {
                    printf("\nink at column %u past the width %u\n", x, dx);
                    return 1;
                }
                if (x < dx)
                    putchar(frame.FPixel(x, y) ? '#' : '.');
            }
            putchar('\n');
        }
    }
    return 0;
}
