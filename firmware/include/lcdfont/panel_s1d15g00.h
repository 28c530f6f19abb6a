// The Epson S1D15G00 and the S1D15G10-type controllers sold as compatible
// with it (the "GE-8" panels): their commands, what Begin sends after the
// reset, and their window commands. Used when LCDFONT_CONTROLLER is
// LCDFONT_S1D15G00.
//
//   LCDFONT_INVERT      1 (the default): DISINV, since this glass shows
//                       true colours only when inverted; 0: DISNOR
//   LCDFONT_DATCTL      DATCTL's first two parameters as 0xP1P2 (default
//                       0x0000: no mirroring, rows written left to right, RGB
//                       order); P1 bit 0 mirrors the rows, bit 1 the
//                       columns, bit 2 writes column by column; P2 bit 0
//                       is BGR order
//   LCDFONT_DISCTL_P4   when defined, DISCTL's fourth parameter, which the
//                       S1D15G10-type controllers take (default: three)
//   LCDFONT_CONTRAST    VOLCTR's first value, 0 to 63 (default 0x24)
//
// After the reset: DISCTL 0x00 0x20 0x00 (132 lines), COMSCN 0x01, OSCON,
// SLPOUT, PWRCTR 0x0F, DISINV (DISNOR with LCDFONT_INVERT 0), DATCTL P1 P2
// 0x01 (8 bits a pixel), VOLCTR contrast 0x03, RGBSET8, 120 ms; then Begin
// clears the RAM, and DISON. The sources each choice follows:
//   the order, DISCTL, COMSCN and PWRCTR 0x0F: J. P. Lynch's 2007 Nokia 6100
//     tutorial and the SparkFun ColorLCDShield library;
//   DISINV: Lynch's tutorial, SparkFun's library and NuttX's nokia6100
//     driver (its invert setting on by default) all send it with ordinary
//     colour values;
//   DATCTL P1 differs among them (Lynch 0x01, SparkFun 0x03, NuttX 0x02,
//     ugfx 0x00), hence LCDFONT_DATCTL; P3 0x01 is NuttX's DATCTL_8GRAY;
//   DISCTL's fourth parameter: NuttX and ugfx send one to S1D15G10-type
//     controllers, which current modules carry;
//   VOLCTR 0x24 0x03: the dangerousprototypes.com LCD backpack (Lynch's
//     32/3 and ugfx's 38/3 are near it);
//   RGBSET8 with 20 levels, then NOP: NuttX's table;
//   120 ms before DISON: longer than Lynch's 100 ms for the supply.
#pragma once

#include <lcdfont/panel_wire.h>

#define LCDFONT_S1D15G00 2

#if LCDFONT_CONTROLLER == LCDFONT_S1D15G00
#define LCDFONT_CONTROLLER_FOUND 1

#ifndef LCDFONT_INVERT
#define LCDFONT_INVERT 1
#endif
#ifndef LCDFONT_DATCTL
#define LCDFONT_DATCTL 0x0000
#endif
#ifndef LCDFONT_CONTRAST
#define LCDFONT_CONTRAST 0x24
#endif

extern "C++" {  // as in font.h
namespace lcdfont {

static_assert(LCDFONT_CONTRAST >= 0 && LCDFONT_CONTRAST <= 63, "LCDFONT_CONTRAST is 0 to 63 on the S1D15G00");
static_assert(LCDFONT_DATCTL >= 0 && LCDFONT_DATCTL <= 0x07FF && (LCDFONT_DATCTL & 0xFE) == 0,
              "LCDFONT_DATCTL is 0xP1P2: P1 0 to 7, P2 0 or 1");

enum : uchar {
    cmdNop = 0x25,
    cmdPwrctr = 0x20,
    cmdVolctr = 0x81,
    cmdSlpOut = 0x94,
    cmdDisNor = 0xA6,
    cmdDisInv = 0xA7,
    cmdDisOn = 0xAF,
    cmdComScn = 0xBB,
    cmdDatCtl = 0xBC,
    cmdDisCtl = 0xCA,
    cmdRgbSet = 0xCE,
    cmdOscOn = 0xD1,
    cmdCaset = 0x15,
    cmdPaset = 0x75,
    cmdRamwr = 0x5C,
};

// In groups of eight words, as SendTable takes them. The colour table is 8
// red, 8 green and 4 blue levels: round(L x 15 / 7) and L x 5.
// clang-format off
const uchar kInit[] PROGMEM = {
#ifdef LCDFONT_DISCTL_P4
    // DISCTL 00 20 00 p4 COMSCN 01 OSCON, SLPOUT
    0x7A, cmdDisCtl, 0x00, 0x20, 0x00, LCDFONT_DISCTL_P4, cmdComScn, 0x01, cmdOscOn,
    0x00, cmdSlpOut, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop,
#else
    // DISCTL 00 20 00 COMSCN 01 OSCON SLPOUT
    0x74, cmdDisCtl, 0x00, 0x20, 0x00, cmdComScn, 0x01, cmdOscOn, cmdSlpOut,
#endif
    // PWRCTR 0F DISINV DATCTL p1 p2 01 VOLCTR
    0x4E, cmdPwrctr, 0x0F, LCDFONT_INVERT ? cmdDisInv : cmdDisNor, cmdDatCtl, LCDFONT_DATCTL >> 8,
    LCDFONT_DATCTL & 0xFF, 0x01, cmdVolctr,
    // c 03 RGBSET8, five levels
    0xDF, LCDFONT_CONTRAST, 0x03, cmdRgbSet, 0, 2, 4, 6, 9,
    0xFF, 11, 13, 15, 0, 2, 4, 6, 9,
    0xFE, 11, 13, 15, 0, 5, 10, 15, cmdNop,
};
const uchar kDisplayOn[] PROGMEM = {0x00, cmdDisOn, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop};
// clang-format on

// From the end of the reset up to the display on (kDisplayOn).
LCDFONT_INLINE void StartController()
{
    SendTable(kInit, sizeof kInit);
    LCDFONT_WAIT_MS(120);
}

}  // namespace lcdfont
}  // extern "C++"

#endif  // LCDFONT_CONTROLLER
