/*
 * Decodes the words sent to the panel into controller state and RAM, and records what goes wrong
 * in a shared Faults. Word is the gate: it drops words during a reset or too soon after it, passes
 * commands to Command, and passes data to Pixel while a RAM write is open or to Parameter while
 * the last command still wants some. Command and Parameter set the state that Pixel and DisplayOn
 * test, so the firmware must wake the controller, choose 8-bit colour and set a window before its
 * pixels land. ScreenBytes and ScreenColours then read the RAM without changing it.
 */
#include "panel_sim/controller.h"

#include <cstdio>
#include <random>
#include <utility>

namespace {

const size_t cFaultShown = 20;

// The shortest waits that working drivers for these panels use, taken as
// the controllers' least: RESET low 5 ms and 5 ms from its rise to the
// first word (ucglib's 5 ms pulse; ugfx 20/20 ms); from sleep-out to display
// on 10 ms on the PCF8833 (ucglib) and 100 ms on the S1D15G00 (Lynch's
// tutorial and SparkFun's library, for the supply to settle).
const double msResetLeast = 5, msAfterResetLeast = 5;
const double msSleepOutPcf = 10, msSleepOutEpson = 100;

// The commands of both controllers that the model takes.
enum : uint8_t {
    pcfNop = 0x00,
    pcfSwReset = 0x01,
    pcfBstrOn = 0x03,
    pcfSleepIn = 0x10,
    pcfSleepOut = 0x11,
    pcfInvOff = 0x20,
    pcfInvOn = 0x21,
    pcfSetCon = 0x25,
    pcfDispOff = 0x28,
    pcfDispOn = 0x29,
    pcfCaset = 0x2A,
    pcfPaset = 0x2B,
    pcfRamwr = 0x2C,
    pcfRgbSet = 0x2D,
    pcfMadctl = 0x36,
    pcfColmod = 0x3A,

    epsPwrctr = 0x20,
    epsCaset = 0x15,
    epsNop = 0x25,
    epsRamwr = 0x5C,
    epsPaset = 0x75,
    epsVolctr = 0x81,
    epsSlpIn = 0x95,
    epsSlpOut = 0x94,
    epsDisNor = 0xA6,
    epsDisInv = 0xA7,
    epsDisOff = 0xAE,
    epsDisOn = 0xAF,
    epsComScn = 0xBB,
    epsDatCtl = 0xBC,
    epsDisCtl = 0xCA,
    epsRgbSet = 0xCE,
    epsOscOn = 0xD1,
};

std::string Hex(uint8_t b)
{
    char sz[8];
    snprintf(sz, sizeof sz, "0x%02X", b);
    return sz;
}

}  // namespace

void Faults::Add(uint64_t cycle, const std::string &message)
{
    // Counted before the test below, so that cFault less messages.size() is the number of faults
    // not shown, which main prints.
    ++cFault;
    if (messages.size() < cFaultShown && !fGarbled) {
        char at[48];
        snprintf(at, sizeof at,
                 "at %.3f ms: ", static_cast<double>(cycle) * 1000.0 / static_cast<double>(hz));
        messages.push_back(at + message);
    }
}

void Faults::AddGarbling(uint64_t cycle, const std::string &message)
{
    // Add comes first: with fGarbled already set it would drop the text of the very fault that
    // explains the others.
    Add(cycle, message);
    fGarbled = true;
}

void Faults::AddAtEnd(const std::string &message)
{
    // fGarbled does not silence these, as they come from the final state and not from a single
    // word. The limit on messages still holds.
    ++cFault;
    if (messages.size() < cFaultShown)
        messages.push_back(message);
}

Controller::Controller(Chip chipIn, Faults *faultsIn, uint32_t seed)
    : chip(chipIn), faults(faultsIn), ram(dxyRam * dxyRam, 0), fGlassInverted(chipIn == Chip::s1d15g00)
{
    std::mt19937 random(seed);
    // The standard fixes mt19937's sequence, so a seed gives the same RAM on any platform. The
    // cast keeps the low 8 bits of each number.
    for (uint8_t &b : ram)
        b = static_cast<uint8_t>(random());
    ResetState();
}

// Turns a count of CPU cycles into milliseconds by faults->hz: 80000 cycles at 16 MHz are 5 ms.
double Controller::Ms(uint64_t cycles) const
{
    return static_cast<double>(cycles) * 1000.0 / static_cast<double>(faults->hz);
}

// Sets the registers as they are after a reset, for the constructor, the RESET line and the
// PCF8833's SWRESET. The RAM, the colour table, the pixel count and the glass are left alone, so a
// picture drawn before a reset is still there after it.
void Controller::ResetState()
{
    fAsleep = true;
    fOscillatorOn = fVoltageSet = false;
    bPower = 0;
    fDisplayOn = false;
    fInverted = false;
    fEightBit = false;  // both start in 12-bit colour
    fMirrorX = fMirrorY = fColumnFirst = fBgr = false;
    cmd = -1;
    cParam = cParamWanted = 0;
    fWriting = false;
    fColumnsSet = fRowsSet = false;
    xFirst = yFirst = 0;
    xLast = yLast = dxyRam - 1;
    x = y = 0;
}

// Acts on edges only, so a repeated level changes nothing. fInReset starts true and cycleResetFall
// at 0, so the first rise is measured from power-up. A low pulse that is too short is reported,
// but its rise still resets the state.
void Controller::SetReset(bool fHigh, uint64_t cycle)
{
    if (!fInReset && !fHigh)
        cycleResetFall = cycle;
    if (fInReset && fHigh) {
        char sz[120];
        if (Ms(cycle - cycleResetFall) < msResetLeast) {
            snprintf(sz, sizeof sz, "RESET was low %.3f ms, less than the %g ms that resets the controller",
                     Ms(cycle - cycleResetFall), msResetLeast);
            faults->Add(cycle, sz);
        }
        ResetState();
        cycleResetRise = cycle;
        // Allows one more report of early words after this reset.
        fReportedEarly = false;
    }
    fInReset = !fHigh;
}

// The number of data bytes a command takes, or -1 for a code the model does not know. The chip has
// to be tested first because the codes overlap: 0x25 takes one parameter on the PCF8833 (SETCON)
// and none on the S1D15G00 (NOP).
int Controller::CParameters(uint8_t c) const
{
    if (chip == Chip::pcf8833) {
        switch (c) {
        case pcfSetCon:
        case pcfMadctl:
        case pcfColmod: return 1;
        case pcfCaset:
        case pcfPaset: return 2;
        case pcfRgbSet: return 20;
        case pcfNop:
        case pcfSwReset:
        case pcfBstrOn:
        case pcfSleepIn:
        case pcfSleepOut:
        case pcfInvOff:
        case pcfInvOn:
        case pcfDispOff:
        case pcfDispOn:
        case pcfRamwr: return 0;
        }
    } else {
        switch (c) {
        case epsPwrctr:
        case epsComScn: return 1;
        case epsCaset:
        case epsPaset:
        case epsVolctr: return 2;
        case epsDatCtl: return 3;
        case epsDisCtl: return 4;  // the S1D15G10's; the S1D15G00 takes the first three
        case epsRgbSet: return 20;
        case epsNop:
        case epsRamwr:
        case epsSlpIn:
        case epsSlpOut:
        case epsDisNor:
        case epsDisInv:
        case epsDisOff:
        case epsDisOn:
        case epsOscOn: return 0;
        }
    }
    return -1;
}

void Controller::Word(bool fData, uint8_t b, uint64_t cycle)
{
    if (fInReset) {
        faults->Add(cycle, std::string(fData ? "data " : "command ") + Hex(b) + " while RESET is low");
        return;
    }
    // A word 32000 cycles after the rise, at 16 MHz, comes at 2 ms and is dropped. Only the first
    // such word is reported, since a whole start-up sequence may follow it.
    if (Ms(cycle - cycleResetRise) < msAfterResetLeast) {
        // The controller takes nothing until it has had the time to come out
        // of the reset.
        if (!fReportedEarly) {
            char sz[120];
            snprintf(sz, sizeof sz, "words %.3f ms after RESET rose, sooner than the %g ms it takes",
                     Ms(cycle - cycleResetRise), msAfterResetLeast);
            faults->Add(cycle, sz);
        }
        fReportedEarly = true;
        return;
    }
    if (!fData) {
        Command(b, cycle);
        return;
    }
    // RAMWR wants no parameters, so its data is known by fWriting alone; it has no set length and
    // ends at the next command.
    if (fWriting) {
        Pixel(b, cycle);
    } else if (cParam < cParamWanted) {
        Parameter(b, cycle);
    } else {
        faults->Add(cycle, "data " + Hex(b) + " with no command that takes it");
    }
}

// How many parameters must have come before the next command may follow without a fault. It
// differs from CParameters only for DISCTL on the S1D15G00, where a fourth is taken but not
// demanded.
int Controller::CParametersLeast(uint8_t c) const
{
    return chip == Chip::s1d15g00 && c == epsDisCtl ? 3 : CParameters(c);
}

void Controller::Command(uint8_t c, uint64_t cycle)
{
    // Must run before cmd and cParam are cleared below. The new command is still carried out; the
    // one cut short has had no effect, because Parameter acts only when the last byte is in.
    if (cmd >= 0 && cParam < CParametersLeast(static_cast<uint8_t>(cmd)))
        faults->Add(cycle, "command " + Hex(c) + " after " + std::to_string(cParam) + " of command " +
                               Hex(static_cast<uint8_t>(cmd)) + "'s " + std::to_string(cParamWanted) +
                               " parameters");
    fWriting = false;
    cParam = cParamWanted = 0;
    cmd = -1;
    const int cWanted = CParameters(c);
    // cmd stays -1 and no parameters are wanted, so data sent after an unknown command is reported
    // as well.
    if (cWanted < 0) {
        faults->Add(cycle, "command " + Hex(c) + " is not one the model knows");
        return;
    }
    cmd = c;
    cParamWanted = cWanted;
    const bool fPcf = chip == Chip::pcf8833;
    if (c == (fPcf ? pcfRamwr : epsRamwr)) {
        // A reset clears both flags, so the window must be sent again after one. Without a window
        // fWriting stays false, and the pixels that follow are faults instead of landing in RAM.
        if (!fColumnsSet || !fRowsSet) {
            faults->Add(cycle, "RAMWR before any window (CASET and PASET)");
            cmd = -1;
            return;
        }
        fWriting = true;
        x = xFirst;
        y = yFirst;
    } else if (fPcf ? c == pcfSwReset : false) {
        ResetState();
    } else if (c == (fPcf ? pcfSleepOut : epsSlpOut)) {
        // Only the change from asleep to awake starts the wait that DisplayOn measures; a repeated
        // sleep-out must not start it again.
        if (fAsleep)
            cycleSleepOut = cycle;
        fAsleep = false;
    } else if (c == (fPcf ? pcfSleepIn : epsSlpIn)) {
        fAsleep = true;
    } else if (c == (fPcf ? pcfDispOn : epsDisOn)) {
        DisplayOn(cycle);
    } else if (!fPcf && c == epsOscOn) {
        fOscillatorOn = true;
    } else if (c == (fPcf ? pcfDispOff : epsDisOff)) {
        fDisplayOn = false;
    } else if (c == (fPcf ? pcfInvOn : epsDisInv)) {
        fInverted = true;
    } else if (c == (fPcf ? pcfInvOff : epsDisNor)) {
        fInverted = false;
    }
}

// The display goes on only when the controller is awake, has waited for its
// supply after sleep-out and, on the S1D15G00, has its oscillator, all four
// supplies and a voltage: else the screen stays blank.
void Controller::DisplayOn(uint64_t cycle)
{
    const bool fPcf = chip == Chip::pcf8833;
    const char *on = fPcf ? "DISPON" : "DISON";
    std::string missing;
    // The chain stops at the first thing missing, so one command gives one fault. Only the low
    // four bits of bPower count: 0x07 lacks a supply and is refused.
    if (fAsleep)
        missing = fPcf ? "SLEEPOUT" : "SLPOUT";
    else if (!fPcf && !fOscillatorOn)
        missing = "OSCON";
    else if (!fPcf && (bPower & 0x0F) != 0x0F)
        missing = "PWRCTR with all four supplies (0x0F)";
    else if (!fPcf && !fVoltageSet)
        missing = "VOLCTR";
    if (!missing.empty()) {
        faults->Add(cycle, std::string(on) + " before " + missing + ": the screen stays blank");
        return;
    }
    // At 16 MHz, 800000 cycles after sleep-out are 50 ms: enough for the PCF8833's 10 ms, too soon
    // for the S1D15G00's 100 ms. A refused command is not kept for later, so the firmware has to
    // send it again.
    const double msWait = fPcf ? msSleepOutPcf : msSleepOutEpson;
    if (Ms(cycle - cycleSleepOut) < msWait) {
        char sz[160];
        snprintf(sz, sizeof sz,
                 "%s %.3f ms after sleep-out, sooner than the %g ms the supply takes: the screen stays blank",
                 on, Ms(cycle - cycleSleepOut), msWait);
        faults->Add(cycle, sz);
        return;
    }
    fDisplayOn = true;
}

void Controller::CheckAtEnd()
{
    // A display that is off shows black, not a negative; main reports that case itself.
    if (!fDisplayOn)
        return;
    const bool fPcf = chip == Chip::pcf8833;
    // Colours are true when fInverted and fGlassInverted agree, since two inversions cancel out.
    // ScreenColours uses the same rule, so the two must change together.
    if (fInverted && !fGlassInverted)
        faults->AddAtEnd(std::string("the glass shows negatives: ") + (fPcf ? "INVON" : "DISINV") +
                         " on glass that shows true colours without it (--glass normal)");
    else if (!fInverted && fGlassInverted)
        faults->AddAtEnd(
            std::string("the glass shows negatives: it shows true colours only when inverted (") +
            (fPcf ? "INVON" : "DISINV") + "), and the controller was not (--glass inverted)");
}

void Controller::Parameter(uint8_t b, uint64_t cycle)
{
    // Word calls this only while cParam is below cParamWanted, which is at most 20, the size of
    // params; a command with more parameters needs a larger array.
    params[cParam++] = b;
    if (cParam < cParamWanted)
        return;
    const bool fPcf = chip == Chip::pcf8833;
    const uint8_t c = static_cast<uint8_t>(cmd);
    if (c == (fPcf ? pcfCaset : epsCaset) || c == (fPcf ? pcfPaset : epsPaset)) {
        const bool fColumns = c == (fPcf ? pcfCaset : epsCaset);
        // Pixel indexes the RAM without a test of its own and relies on this one. 0 to 131 passes;
        // 2 to 132 is a fault and leaves the earlier window in force.
        if (params[0] > params[1] || params[1] >= dxyRam) {
            faults->Add(cycle, std::string(fColumns ? "CASET" : "PASET") + " " + std::to_string(params[0]) +
                                   " to " + std::to_string(params[1]) + ": a window outside the RAM's 0 to " +
                                   std::to_string(dxyRam - 1));
            return;
        }
        (fColumns ? xFirst : yFirst) = params[0];
        (fColumns ? xLast : yLast) = params[1];
        (fColumns ? fColumnsSet : fRowsSet) = true;
    } else if (c == (fPcf ? pcfRgbSet : epsRgbSet)) {
        // Three tables in a row, looked up by ScreenColours: 8 levels for the top three bits of a
        // pixel, 8 for the next three and 4 for the lowest two. Each level is 0 to 15.
        for (int i = 0; i < 20; ++i)
            levels[i] = params[i] & 15;
        fTableSet = true;
    } else if (fPcf && c == pcfColmod) {
        fEightBit = params[0] == 0x02;
    } else if (fPcf && c == pcfMadctl) {
        fMirrorY = params[0] & 0x80;
        fMirrorX = params[0] & 0x40;
        fColumnFirst = params[0] & 0x20;
        fBgr = params[0] & 0x08;
    } else if (!fPcf && c == epsPwrctr) {
        bPower = params[0];
    } else if (!fPcf && c == epsVolctr) {
        fVoltageSet = true;
    } else if (!fPcf && c == epsDatCtl) {
        // One command sets here what the PCF8833 splits between MADCTL and COLMOD: address
        // directions in the first parameter, colour order in the second, 8-bit colour in the
        // third.
        fMirrorY = params[0] & 0x01;
        fMirrorX = params[0] & 0x02;
        fColumnFirst = params[0] & 0x04;
        fBgr = params[1] & 0x01;
        fEightBit = params[2] == 0x01;
    }
}

void Controller::Pixel(uint8_t b, uint64_t cycle)
{
    if (fAsleep) {
        if (!fReportedAsleep)
            faults->Add(cycle, "pixel data while the controller is still asleep (no sleep-out command)");
        fReportedAsleep = true;
        return;
    }
    if (!fEightBit) {
        if (!fReportedMode)
            faults->Add(cycle, "pixel data before 8-bit colour was chosen (12-bit pixels are not modelled)");
        fReportedMode = true;
        return;
    }
    // Unlike the two cases above, this one still stores the byte: the table is applied only when
    // the screen is read, so a table set later colours these pixels too.
    if (!fTableSet && !fReportedTable) {
        faults->Add(cycle, "pixel data before the colour table was set");
        fReportedTable = true;
    }
    // Mirroring changes only the RAM address; x and y stay in window terms, so the wrapping below
    // is the same either way. With fMirrorY, y = 2 goes to RAM row 129.
    const int xRam = fMirrorX ? dxyRam - 1 - x : x, yRam = fMirrorY ? dxyRam - 1 - y : y;
    ram[static_cast<size_t>(yRam) * dxyRam + static_cast<size_t>(xRam)] = b;
    ++cpxWritten;
    // The next address, wrapping round the window as the controller does.
    if (fColumnFirst) {
        // For columns 10 to 12 and rows 5 to 6 the order is (10,5), (10,6), (11,5) and so on;
        // after (12,6) it starts again at (10,5).
        if (++y > yLast) {
            y = yFirst;
            if (++x > xLast)
                x = xFirst;
        }
    } else if (++x > xLast) {
        x = xFirst;
        if (++y > yLast)
            y = yFirst;
    }
}

// x0 and y0 must be 0 to 2, as nothing is tested here: 2 + 129 is 131, the RAM's last column or
// row. main's --origin keeps to this range.
std::vector<uint8_t> Controller::ScreenBytes(int x0, int y0) const
{
    std::vector<uint8_t> bytes;
    for (int yScreen = 0; yScreen < dxyScreen; ++yScreen)
        for (int xScreen = 0; xScreen < dxyScreen; ++xScreen)
            bytes.push_back(
                ram[static_cast<size_t>(y0 + yScreen) * dxyRam + static_cast<size_t>(x0 + xScreen)]);
    return bytes;
}

std::vector<uint8_t> Controller::ScreenColours(int x0, int y0) const
{
    std::vector<uint8_t> rgb;
    for (uint8_t b : ScreenBytes(x0, y0)) {
        // 0xB6 is 101 101 10 in binary, so it picks levels[5], levels[8 + 5] and levels[16 + 2].
        uint8_t shown[3] = {levels[b >> 5], levels[8 + (b >> 2 & 7)], levels[16 + (b & 3)]};
        if (fBgr)
            std::swap(shown[0], shown[2]);
        for (uint8_t level : shown) {
            // A level of 8 becomes 15 - 8 = 7 when the colours show inverted. Times 17 spreads 0
            // to 15 over 0 to 255, so 7 gives 119. With the display off the result is black
            // whatever the RAM holds.
            const uint8_t v = fInverted != fGlassInverted ? static_cast<uint8_t>(15 - level) : level;
            rgb.push_back(fDisplayOn ? static_cast<uint8_t>(v * 17) : 0);
        }
    }
    return rgb;
}
