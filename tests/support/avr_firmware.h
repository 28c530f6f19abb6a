// Building and running firmware for the ATmega328P in tests: Debian's
// avr-g++ for a fully linked image, avr-size for what it takes, simavr for
// what it sends over the UART.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

// What a test that builds firmware needs from Debian.
constexpr const char *kAvrPackages = "gcc-avr avr-libc binutils-avr";

// avr-g++'s flags for a firmware image as a user builds one: -Os, unused
// code and data left out, warnings as errors.
extern const std::vector<std::string> kAvrImageFlags;

const int kCbFlashAtmega328p = 32768;
const int kCbRamAtmega328p = 2048;

// Flash (.text and .data) and RAM (.data, .bss and .noinit) that an image
// takes, from avr-size -A; -1 each when avr-size fails.
struct AvrUse {
    long cbFlash = -1;
    long cbRam = -1;
};
AvrUse MeasureAvrImage(const std::string &avrSize, const std::string &elf);

// The lines a firmware sent over its first UART, from simavr's log: simavr
// prints each line, colour codes around it and its line end shown as ".",
// when the line end arrives.
std::vector<std::string> UartLines(const std::string &log);

// The firmware source (a tests/firmware program over its host_panel screen)
// built with the defines twice, for the host and for the ATmega328P run on
// the simulated panel panelSim, with dir's headers: success when the panel
// shows, pixel for pixel, what the host build drew, and some white ink.
::testing::AssertionResult PanelShowsWhatTheHostDraws(const std::string &panelSim, const std::string &source,
                                                      const std::vector<std::string> &defines,
                                                      const std::string &dir);
