/*
 * Shifts bits into a 9-bit word while selected and hands each full word to the controller; setting
 * chip select either way drops a partial word.
 */
#include "serial_wire.h"

#include <string>

void SerialWire::SetChipSelect(bool fHigh, uint64_t cycle)
{
    if (fHigh && fSelected && cbit != 0)
        faults->Add(cycle, "chip select rose " + std::to_string(cbit) + " bits into a word");
    fSelected = !fHigh;
    cbit = 0;
    word = 0;
    if (fSelected)
        fReportedDeselected = false;
}

void SerialWire::Bit(bool fSet, uint64_t cycle)
{
    if (!fSelected) {
        // Reported once until chip select next goes low, however many bits follow.
        if (!fReportedDeselected)
            faults->Add(cycle, "bits sent while chip select is high");
        fReportedDeselected = true;
        return;
    }
    word = static_cast<uint16_t>(word << 1 | (fSet ? 1 : 0));
    if (++cbit == 9) {
        ++cWord;
        // Bit 8 goes over as the flag, the low eight as the byte: 0x12C gives true and 0x2C.
        controller->Word(word & 0x100, static_cast<uint8_t>(word), cycle);
        cbit = 0;
        word = 0;
    }
}

void SerialWire::Byte(uint8_t b, uint64_t cycle)
{
    for (int i = 7; i >= 0; --i)
        Bit(b >> i & 1, cycle);
}
