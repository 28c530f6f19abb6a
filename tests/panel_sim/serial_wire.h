// The controllers' 9-bit serial interface: bits clocked by hand on the pins
// or bytes from the SPI unit, gathered into words while chip select is low.
#pragma once

#include <cstdint>

#include "controller.h"

class SerialWire {
public:
    SerialWire(Controller *controller, Faults *faults) : controller(controller), faults(faults) {}

    void SetChipSelect(bool fHigh, uint64_t cycle);
    void Bit(bool fSet, uint64_t cycle);
    void Byte(uint8_t b, uint64_t cycle);  // most significant bit first
    long CWord() const { return cWord; }

private:
    Controller *controller;
    Faults *faults;
    bool fSelected = false;
    uint16_t word = 0;
    int cbit = 0;
    long cWord = 0;
    bool fReportedDeselected = false;
};
