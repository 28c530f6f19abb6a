// The ATmega328P on simavr with the panel wired to four of its pins: the
// firmware runs until it stops (returns, sleeps, or loops with interrupts
// off) and every level it drives on the pins reaches the serial interface.
#pragma once

#include <cstdint>
#include <string>

#include "controller.h"
#include "serial_wire.h"

struct PIN {
    char port;
    int bit;
};

struct BOARD {
    std::string elf;
    uint32_t hz = 16000000;
    PIN sck = {'B', 5}, mosi = {'B', 3}, cs = {'B', 1}, reset = {'B', 0};  // the SparkFun shield's
    double secondsMost = 20;  // simulated time before a firmware counts as hung
};

// Runs the firmware, the UART's bytes written to standard output. False,
// with a message, when the firmware cannot be loaded.
bool RunBoard(const BOARD &board, SerialWire *wire, Controller *controller, Faults *faults, std::string *error);
