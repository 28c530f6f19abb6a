// The ATmega328P on simavr with the panel wired to four of its pins: the
// firmware runs until it stops (returns, sleeps, or loops with interrupts
// off), until it has sent the panel nothing for a while with the display on
// (its drawing done, as a sketch's loop() that never ends), or until the
// time limit; every level it drives on the pins reaches the serial interface.
#pragma once

#include <cstdint>
#include <string>

#include "panel_sim/controller.h"
#include "panel_sim/serial_wire.h"

struct PIN {
    char port;
    int bit;
};

struct BOARD {
    std::string elf;
    uint32_t hz = 16000000;
    PIN sck = {'B', 5}, mosi = {'B', 3}, cs = {'B', 1}, reset = {'B', 0};  // the SparkFun shield's
    double secondsMost = 20;                                               // the longest simulated run
    double msIdleMost = 500;  // with the display on, silence on the wire that ends the run; 0: none
};

// Runs the firmware, the UART's bytes written to standard output. note: a
// line for the user when the time limit ended the run (no fault: a firmware
// may draw for ever), else empty. False, with a message, when the firmware
// cannot be loaded.
bool RunBoard(const BOARD &board, SerialWire *wire, Controller *controller, Faults *faults, std::string *note,
              std::string *error);
