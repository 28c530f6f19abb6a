// The Philips PCF8833 (the "GE-12" panels): its commands, what Begin sends it
// after the reset, and its window commands. Used when LCDFONT_CONTROLLER is
// LCDFONT_PCF8833 (the default).
//
//   LCDFONT_INVERT      1: INVON, for the panels that show inverted colours
//                       unless told to invert (default 0: INVOFF)
//   LCDFONT_MADCTL      the MADCTL byte (default 0x00: no mirroring, rows
//                       written left to right, RGB order)
//   LCDFONT_CONTRAST    SETCON's value, -64 to 63 (default 0x30)
//
// After the reset: SLEEPOUT, BSTRON and 120 ms, INVOFF (INVON with
// LCDFONT_INVERT), COLMOD 0x02 (8 bits a pixel), MADCTL, SETCON, RGBSET;
// then Begin clears the RAM, and DISPON. The sources each choice follows:
//   BSTRON after SLEEPOUT: the SparkFun ColorLCDShield library and NuttX's
//     nokia6100 driver (one word; others leave the booster as the reset
//     sets it).
//   INVOFF: SparkFun's library and ucglib ("not inverted"); the modules
//     J. P. Lynch's 2007 tutorial describes want INVON (LCDFONT_INVERT 1).
//   COLMOD 0x02 with a 20-level RGBSET: the PCF8833 datasheet (8 bits a
//     pixel through the look-up table) and NuttX's PCF8833_FMT_8BPS.
//   SETCON 0x30: Lynch's tutorial and SparkFun's library; the range
//     -64..63 is ucglib's.
//   120 ms after SLEEPOUT: longer than any working driver waits (ucglib
//     10 ms, ugfx 20 ms).
#pragma once

#include <lcdfont/panel_wire.h>

#define LCDFONT_PCF8833 1

#if LCDFONT_CONTROLLER == LCDFONT_PCF8833
#define LCDFONT_CONTROLLER_FOUND 1

#ifndef LCDFONT_INVERT
#define LCDFONT_INVERT 0
#endif
#ifndef LCDFONT_MADCTL
#define LCDFONT_MADCTL 0x00
#endif
#ifndef LCDFONT_CONTRAST
#define LCDFONT_CONTRAST 0x30
#endif

extern "C++" {  // as in font.h
namespace lcdfont {

static_assert(LCDFONT_CONTRAST >= -64 && LCDFONT_CONTRAST <= 63,
              "LCDFONT_CONTRAST is -64 to 63 on the PCF8833");

enum : uchar {
    cmdNop = 0x00,
    cmdBstrOn = 0x03,
    cmdSleepOut = 0x11,
    cmdInvOff = 0x20,
    cmdInvOn = 0x21,
    cmdSetCon = 0x25,
    cmdDispOn = 0x29,
    cmdCaset = 0x2A,
    cmdPaset = 0x2B,
    cmdRamwr = 0x2C,
    cmdRgbSet = 0x2D,
    cmdMadctl = 0x36,
    cmdColmod = 0x3A,
};

// In groups of eight words, as SendTable takes them. The colour table is 8
// red, 8 green and 4 blue levels: round(L x 15 / 7) and L x 5.
// clang-format off
const uchar kInitWake[] PROGMEM = {0x00, cmdSleepOut, cmdBstrOn, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop};
const uchar kInit[] PROGMEM = {
    // INVOFF COLMOD 02 MADCTL m SETCON c RGBSET
    0x2A, LCDFONT_INVERT ? cmdInvOn : cmdInvOff, cmdColmod, 0x02, cmdMadctl, LCDFONT_MADCTL, cmdSetCon,
    static_cast<uchar>(LCDFONT_CONTRAST & 0x7F), cmdRgbSet,
    0xFF, 0, 2, 4, 6, 9, 11, 13, 15,
    0xFF, 0, 2, 4, 6, 9, 11, 13, 15,
    // four blue levels, NOP NOP NOP NOP
    0xF0, 0, 5, 10, 15, cmdNop, cmdNop, cmdNop, cmdNop,
};
const uchar kDisplayOn[] PROGMEM = {0x00, cmdDispOn, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop};
// clang-format on

// From the end of the reset up to the display on (kDisplayOn).
LCDFONT_INLINE void StartController()
{
    SendTable(kInitWake, sizeof kInitWake);
    LCDFONT_WAIT_MS(120);
    SendTable(kInit, sizeof kInit);
}

}  // namespace lcdfont
}  // extern "C++"

#endif  // LCDFONT_CONTROLLER
