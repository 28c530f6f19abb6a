// Takes in glyphrake's output (font.inc) as the firmware does and decodes
// every glyph from the bitmap and column table, the way the firmware draws
// it, printing each as text art for the test to compare with the sheet.
// Built with -DFONT_ID=<identifier suffix of the font>.
#include <cstdio>

#include "firmware_host.h"

#include "font.inc"

#define PASTE2(a, b) a##b
#define PASTE(a, b) PASTE2(a, b)
#define FONT_OBJECT PASTE(g_font, FONT_ID)
#define FONT_BITMAP PASTE(s_apxFont, FONT_ID)
#define FONT_COLUMNS PASTE(s_mpchxFont, FONT_ID)

int main()
{
    const FONT &font = FONT_OBJECT;
    const unsigned long cbBitmap = sizeof FONT_BITMAP;
    const unsigned long cColumns = sizeof FONT_COLUMNS / sizeof FONT_COLUMNS[0];
    printf("font dy %u cch %u bitmap %lu columns %lu\n", font.dy, font.cch, cbBitmap, cColumns);
    if (font.apx != FONT_BITMAP || font.mpchx != FONT_COLUMNS || font.cch + 1 > cColumns) {
        printf("FONT was not given the two tables\n");
        return 1;
    }
    for (uint ich = 0; ich < font.cch; ++ich) {
        const unsigned long xStart = font.mpchx[ich];
        const unsigned long dx = font.mpchx[ich + 1] - xStart;
        printf("glyph %u width %lu\n", ich + ' ', dx);
        for (uint y = 0; y < font.dy; ++y) {
            for (unsigned long x = 0; x < dx; ++x) {
                const unsigned long bit = xStart * font.dy + y * dx + x;
                if (bit / 8 >= cbBitmap) {
                    printf("\nbit %lu is past the bitmap\n", bit);
                    return 1;
                }
                putchar(font.apx[bit / 8] >> (7 - bit % 8) & 1 ? '#' : '.');
            }
            putchar('\n');
        }
    }
    return 0;
}
