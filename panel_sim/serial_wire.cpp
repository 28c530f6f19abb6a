/*
 * Turns SCK edges and SPI bytes into 9-bit words for the controller. Bit and Byte decide whether a
 * bit arrives late, then both go through Sample, which shifts it into word and counts it. A full
 * word is handed on at its ninth bit or, with fCsPerWord, by SetChipSelect when chip select rises.
 * The fReported flags keep a lasting fault from being reported again at each bit.
 */
#include "panel_sim/serial_wire.h"

#include <cstdio>
#include <string>

namespace {

const uint8_t maskDord = 1 << 5, maskCpol = 1 << 3, maskCpha = 1 << 2;

}  // namespace

void SerialWire::SetChipSelect(bool fHigh, uint64_t cycle)
{
    // A rise inside a word is reported and the bits so far are dropped by the reset below. cbit is
    // also 0 after no bits or after two words, so cbitSelected == 9 picks out exactly one whole
    // word.
    if (fHigh && fSelected && cbit != 0)
        faults->Add(cycle, "chip select rose " + std::to_string(cbit) + " bits into a word");
    else if (fHigh && fSelected && fCsPerWord && cbitSelected == 9) {
        ++cWord;
        controller->Word(word & 0x100, static_cast<uint8_t>(word), cycle);
    }
    fSelected = !fHigh;
    cbit = cbitSelected = 0;
    word = 0;
    // The first edge of a pulse has no earlier edge to be timed against, so the pause between
    // pulses never counts as a period.
    fRisen = false;
    if (fSelected)
        fReportedDeselected = false;
}

void SerialWire::CheckPeriod(double nsPeriod, uint64_t cycle)
{
    // This only reports, and only once; callers work out lateness themselves, so later bits are
    // still garbled after the report.
    if (nsPeriod >= nsPeriodLeast || fReportedFast)
        return;
    char sz[200];
    snprintf(sz, sizeof sz,
             "SCK's period is %.1f ns, shorter than the %g ns the %s takes: the words arrive garbled",
             nsPeriod, nsPeriodLeast, controller->Name());
    faults->AddGarbling(cycle, sz);
    fReportedFast = true;
}

void SerialWire::Sample(bool fSet, bool fLate, uint64_t cycle)
{
    cycleLastBit = cycle;
    // A late bit reads as the level before it: after a 0, the bits 1 0 1 are taken as 0 1 0. The
    // level is kept up to date even while chip select is high.
    const bool fSeen = fLate ? fLevelBefore : fSet;
    fLevelBefore = fSet;
    if (!fSelected) {
        if (!fReportedDeselected)
            faults->Add(cycle, "bits sent while chip select is high");
        fReportedDeselected = true;
        return;
    }
    word = static_cast<uint16_t>(word << 1 | (fSeen ? 1 : 0));
    ++cbitSelected;
    if (++cbit < 9)
        return;
    cbit = 0;
    if (!fCsPerWord) {
        ++cWord;
        controller->Word(word & 0x100, static_cast<uint8_t>(word), cycle);
    } else if (cbitSelected > 9 && !fReportedPerWord) {
        faults->AddGarbling(
            cycle,
            "a second word in one chip-select pulse: this controller (--cs-per-word) takes a word "
            "only when chip select rises right after it");
        fReportedPerWord = true;
    }
    // With fCsPerWord the first nine bits stay in word, because SetChipSelect still has to deliver
    // them.
    if (!fCsPerWord || cbitSelected > 9)
        word = 0;
}

void SerialWire::Bit(bool fSet, uint64_t cycle)
{
    bool fLate = false;
    if (fSelected && fRisen) {
        // At 16 MHz, 2 cycles between edges make 125 ns, late for the default 150 ns; 3 cycles
        // make 187.5 ns, in time.
        const double nsPeriod =
            static_cast<double>(cycle - cycleRise) * 1e9 / static_cast<double>(faults->hz);
        CheckPeriod(nsPeriod, cycle);
        fLate = nsPeriod < nsPeriodLeast;
    }
    fRisen = true;
    cycleRise = cycle;
    Sample(fSet, fLate, cycle);
}

void SerialWire::Byte(uint8_t b, uint64_t cycle, uint8_t spcr, double nsBit)
{
    CheckPeriod(nsBit, cycle);
    // Mode 1 (CPOL 0, CPHA 1) changes MOSI on the rising edge.
    const bool fModeLate = !(spcr & maskCpol) && (spcr & maskCpha);
    if (fModeLate && !fReportedMode) {
        faults->AddGarbling(
            cycle,
            "the SPI unit in mode 1 changes MOSI on SCK's rising edge, where the controller samples "
            "it: the words arrive garbled");
        fReportedMode = true;
    }
    if ((spcr & maskDord) && !fReportedOrder) {
        faults->AddGarbling(
            cycle,
            "the SPI unit sends the least significant bit first (DORD), the controller takes the "
            "most significant first: the words arrive garbled");
        fReportedOrder = true;
    }
    const bool fLate = fModeLate || nsBit < nsPeriodLeast;
    // A word is nine bits, so it spans bytes: cbit carries over between calls, and nine bytes
    // complete eight words.
    for (int i = 0; i < 8; ++i) {
        const int ibit = spcr & maskDord ? i : 7 - i;
        Sample(b >> ibit & 1, fLate, cycle);
    }
}
