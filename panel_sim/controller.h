// A model of the panel's controller and its glass: the 9-bit words it is
// sent, decoded as the PCF8833's or the S1D15G00's commands, into its
// 132 x 132 RAM (random at power-up) and its state, with the timing of the
// reset and of sleep-out, the power a display needs to come on, and glass
// that may show colours inverted. A word the real controller would not take
// is reported as a fault and changes nothing; a display switched on without
// what it needs stays blank.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class Chip { pcf8833, s1d15g00 };

const int dxyRam = 132;
const int dxyScreen = 130;

struct Faults {
    // Records a fault at the given time in CPU cycles; only the first few
    // are kept word for word.
    void Add(uint64_t cycle, const std::string &message);
    // One found when the run is over, without a time.
    void AddAtEnd(const std::string &message);
    // A fault that garbles every word after it: the faults those words
    // cause are counted, not shown.
    void AddGarbling(uint64_t cycle, const std::string &message);

    uint64_t hz = 16000000;
    std::vector<std::string> messages;
    long cFault = 0;
    bool fGarbled = false;
};

class Controller {
public:
    // The RAM starts with random contents, as the real one powers up:
    // seeded, so that a run can be repeated.
    Controller(Chip chip, Faults *faults, uint32_t seed = 1);

    // Glass that shows each colour inverted unless the controller is told to
    // invert: the S1D15G00's (the default for it), and some PCF8833 modules'.
    void SetGlassInverted(bool f) { fGlassInverted = f; }

    // The RESET line: held low the controller takes nothing; its rise
    // resets it.
    void SetReset(bool fHigh, uint64_t cycle);
    bool FInReset() const { return fInReset; }
    void Word(bool fData, uint8_t b, uint64_t cycle);
    // What the glass shows at the end that is not what was written: a
    // negative. Reported as a fault of its own.
    void CheckAtEnd();

    // The visible screen, dxyScreen x dxyScreen pixels from RAM column x0
    // and row y0: the 3-3-2 bytes written, and the colour each shows (three
    // bytes a pixel).
    std::vector<uint8_t> ScreenBytes(int x0, int y0) const;
    std::vector<uint8_t> ScreenColours(int x0, int y0) const;
    bool FDisplayOn() const { return fDisplayOn; }
    const char *Name() const { return chip == Chip::pcf8833 ? "PCF8833" : "S1D15G00"; }
    bool FTableSet() const { return fTableSet; }
    long CpxWritten() const { return cpxWritten; }

private:
    void ResetState();
    double Ms(uint64_t cycles) const;
    void DisplayOn(uint64_t cycle);
    void Command(uint8_t cmd, uint64_t cycle);
    void Parameter(uint8_t b, uint64_t cycle);
    void Pixel(uint8_t b, uint64_t cycle);
    int CParameters(uint8_t cmd) const;
    int CParametersLeast(uint8_t cmd) const;

    Chip chip;
    Faults *faults;
    bool fInReset = true;  // RESET low from power-up until the firmware drives it high
    uint64_t cycleResetFall = 0, cycleResetRise = 0;
    bool fReportedEarly = false;

    std::vector<uint8_t> ram;  // dxyRam x dxyRam bytes, as written
    bool fAsleep = true;
    uint64_t cycleSleepOut = 0;
    bool fOscillatorOn = false;  // S1D15G00: OSCON
    uint8_t bPower = 0;          // S1D15G00: PWRCTR's supplies
    bool fVoltageSet = false;    // S1D15G00: VOLCTR
    bool fDisplayOn = false;
    bool fInverted = false;  // told to invert (INVON, DISINV)
    bool fGlassInverted = false;
    bool fEightBit = false;
    bool fTableSet = false;
    bool fMirrorX = false, fMirrorY = false, fColumnFirst = false, fBgr = false;
    uint8_t levels[20] = {};

    int cmd = -1;  // the command whose parameters come, or RAMWR's
    uint8_t params[20] = {};
    int cParam = 0;
    int cParamWanted = 0;
    bool fWriting = false;

    bool fColumnsSet = false, fRowsSet = false;
    int xFirst = 0, xLast = dxyRam - 1, yFirst = 0, yLast = dxyRam - 1;
    int x = 0, y = 0;  // where the next pixel goes, in the window
    long cpxWritten = 0;
    bool fReportedMode = false, fReportedTable = false, fReportedAsleep = false;
};
