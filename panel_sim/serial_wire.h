// The controllers' 9-bit serial interface: bits clocked by hand on the pins
// or bytes from the SPI unit, gathered into words while chip select is low.
// The controller samples MOSI on SCK's rising edge: a clock faster than it
// takes, or an SPI mode that changes MOSI on that edge, hands it each bit a
// bit late, and the words arrive garbled, as on the wire.
#pragma once

#include <cstdint>

#include "panel_sim/controller.h"

class SerialWire {
public:
    // nsPeriodLeast: the shortest SCK period the controller takes.
    // fCsPerWord: a clone that takes a word only when chip select rises
    // right after it.
    SerialWire(Controller *controller, Faults *faults, double nsPeriodLeast = 150, bool fCsPerWord = false)
        : controller(controller), faults(faults), nsPeriodLeast(nsPeriodLeast), fCsPerWord(fCsPerWord)
    {
    }

    void SetChipSelect(bool fHigh, uint64_t cycle);
    // A rising edge of SCK clocked by hand.
    void Bit(bool fSet, uint64_t cycle);
    // A byte from the SPI unit, sent as SPCR says (its mode and bit order)
    // at nsBit a bit.
    void Byte(uint8_t b, uint64_t cycle, uint8_t spcr, double nsBit);
    long CWord() const { return cWord; }
    // When the latest bit reached the panel, in CPU cycles.
    uint64_t CycleLastBit() const { return cycleLastBit; }

private:
    void Sample(bool fSet, bool fLate, uint64_t cycle);
    void CheckPeriod(double nsPeriod, uint64_t cycle);

    Controller *controller;
    Faults *faults;
    double nsPeriodLeast;
    bool fCsPerWord;
    bool fSelected = false;
    uint16_t word = 0;
    int cbit = 0;          // bits of the word so far
    int cbitSelected = 0;  // bits since chip select fell
    long cWord = 0;
    bool fLevelBefore = false;  // MOSI before the latest bit
    bool fRisen = false;        // SCK has risen since chip select fell
    uint64_t cycleRise = 0;
    uint64_t cycleLastBit = 0;
    bool fReportedDeselected = false, fReportedFast = false, fReportedMode = false, fReportedOrder = false,
         fReportedPerWord = false;
};
