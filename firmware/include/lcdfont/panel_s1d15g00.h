// The Epson S1D15G00 and the S1D15G10-type controllers sold as compatible
// with it (the "GE-8" panels): their commands, what Begin sends after the
// reset, and their window commands. Used when LCDFONT_CONTROLLER is
// LCDFONT_S1D15G00.
//
//   LCDFONT_INVERT      1: DISINV, for the panels that show inverted colours
//                       unless told to invert (default 0: DISNOR)
//   LCDFONT_CONTRAST    VOLCTR's first value (default 0x24)
//
// After the reset: DISCTL 0x00 0x20 0x00 (132 lines), COMSCN 0x01, OSCON,
// SLPOUT, PWRCTR 0x0F, DISNOR (DISINV with LCDFONT_INVERT), DATCTL 0x00 0x00
// 0x01 (no mirroring, rows written left to right, RGB order, 8 bits a
// pixel), VOLCTR contrast 0x03, RGBSET8, 120 ms, DISON.
#pragma once

#include <lcdfont/panel_wire.h>

#define LCDFONT_S1D15G00 2

#if LCDFONT_CONTROLLER == LCDFONT_S1D15G00
#define LCDFONT_CONTROLLER_FOUND 1

#ifndef LCDFONT_INVERT
#define LCDFONT_INVERT 0
#endif
#ifndef LCDFONT_CONTRAST
#define LCDFONT_CONTRAST 0x24
#endif

extern "C++" {  // as in font.h
namespace lcdfont {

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
const uchar kInitWake[] PROGMEM = {
    // DISCTL 00 20 00 COMSCN 01 OSCON SLPOUT
    0x74, cmdDisCtl, 0x00, 0x20, 0x00, cmdComScn, 0x01, cmdOscOn, cmdSlpOut,
};
const uchar kInit[] PROGMEM = {
    // PWRCTR 0F DISNOR DATCTL 00 00 01 VOLCTR
    0x4E, cmdPwrctr, 0x0F, LCDFONT_INVERT ? cmdDisInv : cmdDisNor, cmdDatCtl, 0x00, 0x00, 0x01, cmdVolctr,
    // c 03 RGBSET8, five levels
    0xDF, LCDFONT_CONTRAST, 0x03, cmdRgbSet, 0, 2, 4, 6, 9,
    0xFF, 11, 13, 15, 0, 2, 4, 6, 9,
    0xFE, 11, 13, 15, 0, 5, 10, 15, cmdNop,
};
const uchar kInitOn[] PROGMEM = {0x00, cmdDisOn, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop, cmdNop};

// From the end of the reset to the display on.
LCDFONT_INLINE void StartController()
{
    SendTable(kInitWake, sizeof kInitWake);
    SendTable(kInit, sizeof kInit);
    LCDFONT_WAIT_MS(120);
    SendTable(kInitOn, sizeof kInitOn);
}

}  // namespace lcdfont
}  // extern "C++"

#endif  // LCDFONT_CONTROLLER
