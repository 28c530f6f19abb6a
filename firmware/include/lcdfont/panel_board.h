// The board's side of the panel: which pins the panel is wired to, the CPU
// clock, and the SPI clock. Included by lcdfont/panel.h; define the
// settings before including that.
//
//   LCDFONT_PIN_SCK, LCDFONT_PIN_MOSI, LCDFONT_PIN_CS, LCDFONT_PIN_RESET
//                       port letter and bit, as in -DLCDFONT_PIN_CS=D,4;
//                       the defaults are the SparkFun Color LCD Shield's on
//                       an Arduino Uno (its ColorLCDShield library: RES D8,
//                       CS D9, DIO D11, SCK D13): SCK B,5, MOSI B,3, CS B,1
//                       and RESET B,0
//   LCDFONT_X0, LCDFONT_Y0
//                       the controller RAM's column and row that show as the
//                       visible area's top-left pixel (default 0, 0)
//   LCDFONT_F_CPU       the CPU clock for Begin's waits (default F_CPU, or
//                       16 MHz)
//   LCDFONT_SPI_DIVIDER the SPI unit's clock as a fraction of the CPU's: 2,
//                       4 (the default), 8, 16, 32, 64 or 128. ucglib's
//                       PCF8833 driver gives a serial clock period of at
//                       least 150 ns (6.7 MHz); no working driver runs these
//                       panels faster, and shields with level-shifting
//                       resistors round the edges further: 4 MHz at 16 MHz,
//                       2 only for a slower CPU clock (8 MHz or less)
//   LCDFONT_CS_PER_WORD 1: chip select rises after every 9-bit word, for the
//                       Epson-compatible clones that take a word only so
//                       (SparkFun forum, 2010; the SparkFun library and
//                       Lynch's tutorial do it for every word). Each bit is
//                       then clocked by hand: a fill takes 3.4 times as long
//                       as through the SPI unit at 4 MHz.
//                       Default 0: chip select low for a whole transfer
#pragma once

#include <avr/io.h>

#ifndef LCDFONT_CONTROLLER
#define LCDFONT_CONTROLLER LCDFONT_PCF8833
#endif
#ifndef LCDFONT_PIN_SCK
#define LCDFONT_PIN_SCK B, 5
#endif
#ifndef LCDFONT_PIN_MOSI
#define LCDFONT_PIN_MOSI B, 3
#endif
#ifndef LCDFONT_PIN_CS
#define LCDFONT_PIN_CS B, 1
#endif
#ifndef LCDFONT_PIN_RESET
#define LCDFONT_PIN_RESET B, 0
#endif
#ifndef LCDFONT_X0
#define LCDFONT_X0 0
#endif
#ifndef LCDFONT_Y0
#define LCDFONT_Y0 0
#endif
#ifndef LCDFONT_SPI_DIVIDER
#define LCDFONT_SPI_DIVIDER 4
#endif
#if LCDFONT_SPI_DIVIDER != 2 && LCDFONT_SPI_DIVIDER != 4 && LCDFONT_SPI_DIVIDER != 8 &&                      \
    LCDFONT_SPI_DIVIDER != 16 && LCDFONT_SPI_DIVIDER != 32 && LCDFONT_SPI_DIVIDER != 64 &&                   \
    LCDFONT_SPI_DIVIDER != 128
#error "LCDFONT_SPI_DIVIDER must be 2, 4, 8, 16, 32, 64 or 128"
#endif
#ifndef LCDFONT_CS_PER_WORD
#define LCDFONT_CS_PER_WORD 0
#endif
#ifndef LCDFONT_F_CPU
#ifdef F_CPU
#define LCDFONT_F_CPU F_CPU
#else
#define LCDFONT_F_CPU 16000000UL
#endif
#endif

// A pin given as "port letter, bit": its registers and its mask.
#define LCDFONT_PORT_(port, bit) PORT##port
#define LCDFONT_DDR_(port, bit) DDR##port
#define LCDFONT_MASK_(port, bit) (1 << (bit))
#define LCDFONT_ID_(port, bit) (#port[0] * 8 + (bit))
#define LCDFONT_PORT(...) LCDFONT_PORT_(__VA_ARGS__)
#define LCDFONT_DDR(...) LCDFONT_DDR_(__VA_ARGS__)
#define LCDFONT_MASK(...) LCDFONT_MASK_(__VA_ARGS__)
#define LCDFONT_ID(...) LCDFONT_ID_(__VA_ARGS__)

// Waits ms milliseconds of the CPU clock.
#define LCDFONT_WAIT_MS(ms) __builtin_avr_delay_cycles(LCDFONT_F_CPU / 1000 * (ms))

// The parts whose SPI unit has SCK on PB5 and MOSI on PB3: there the SPI unit
// sends the words when the panel is wired to those pins, unless each word
// needs a chip-select pulse of its own.
#if defined(SPDR) &&                                                                                         \
    (defined(__AVR_ATmega328P__) || defined(__AVR_ATmega328__) || defined(__AVR_ATmega168__) ||              \
     defined(__AVR_ATmega168A__) || defined(__AVR_ATmega168P__) || defined(__AVR_ATmega88__) ||              \
     defined(__AVR_ATmega88A__) || defined(__AVR_ATmega88P__) || defined(__AVR_ATmega48__))
#define LCDFONT_SPI_UNIT 1
#else
#define LCDFONT_SPI_UNIT 0
#endif

extern "C++" {  // as in font.h
namespace lcdfont {

const bool fHardwareSpi = LCDFONT_SPI_UNIT && !LCDFONT_CS_PER_WORD &&
                          LCDFONT_ID(LCDFONT_PIN_SCK) == 'B' * 8 + 5 &&
                          LCDFONT_ID(LCDFONT_PIN_MOSI) == 'B' * 8 + 3;

}  // namespace lcdfont
}  // extern "C++"
