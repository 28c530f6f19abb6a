// A firmware that takes in a font and, with -DDRAW, draws with it (with
// -DDRAW_SET, through the font set g_fontsetSans11 that font.inc holds); without,
// the font is never used and the linker's --gc-sections must leave nothing
// of it behind. -DPLAIN_FONT_H names a header with a FONT whose constructor
// is not constexpr, to compare with.
#include <avr/io.h>

#ifdef PLAIN_FONT_H
#include PLAIN_FONT_H
#else
#include <lcdfont/font.h>
#endif

#ifdef TAKE_IN_FONT
#include "font.inc"
#endif

// Initialized data of the firmware's own, as nearly every firmware has: it
// brings in the start-up code that copies .data, which the font object
// would otherwise bring in.
volatile uchar s_bLevel = 1;

int main()
{
    PORTB = s_bLevel;
#ifdef DRAW
    static uchar pb[64];
    FRAME frame = {pb, 64, 8};
    g_fontSans11.DrawString(frame, 0, 0, "Hi", 1);
    PORTB = pb[0];
#endif
#ifdef DRAW_SET
    static uchar pbSet[64];
    FRAME frameSet = {pbSet, 64, 8};
    g_fontsetSans11.DrawString(frameSet, 0, 0, "Hi", 1);
    PORTB = pbSet[0];
#endif
    for (;;) {
    }
}
