/*
 * Models two LCD controller chips at the level of command and data words, and turns their RAM into
 * the picture a panel would show. Word takes each word: command words go to Command, data words to
 * Pixel while a RAM write is open and to Parameter while a command still wants bytes. A usable
 * picture needs sleep-out, 8-bit colour, a colour table, a column and a row window, then RAMWR and
 * pixels, with display-on before the colours are read. Breaches of that protocol go to the shared
 * Faults object and the model carries on.
 */
#include "controller.h"

#include <cstdio>
#include <random>
#include <utility>

namespace {

const size_t cFaultShown = 20;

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
    // Each fault is counted, but only the first cFaultShown are kept as text, so cFault can exceed
    // messages.size(). Both Add functions share that limit.
    ++cFault;
    if (messages.size() < cFaultShown) {
        char at[48];
        snprintf(at, sizeof at, "at %.3f ms: ", static_cast<double>(cycle) * 1000.0 / static_cast<double>(hz));
        messages.push_back(at + message);
    }
}

void Faults::AddAtEnd(const std::string &message)
{
    ++cFault;
    if (messages.size() < cFaultShown)
        messages.push_back(message);
}

Controller::Controller(Chip chipIn, Faults *faultsIn, uint32_t seed)
    : chip(chipIn), faults(faultsIn), ram(dxyRam * dxyRam, 0), fGlassInverted(chipIn == Chip::s1d15g00)
{
    // The RAM starts as noise, so pixels that were never written don't pass for a blank screen.
    // The same seed gives the same noise.
    std::mt19937 random(seed);
    for (uint8_t &b : ram)
        b = static_cast<uint8_t>(random());
    ResetState();
}

void Controller::ResetState()
{
    // RAM contents, colour levels, fTableSet and the fReported flags are not touched here, so they
    // outlast both a hardware and a software reset. The window flags are cleared, so CASET and
    // PASET must be sent again before RAMWR.
    fAsleep = true;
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

void Controller::SetReset(bool fHigh, uint64_t)
{
    // The state is reset on the rising edge, when RESET is released. Setting the line high again
    // when it is already high changes nothing.
    if (fInReset && fHigh)
        ResetState();
    fInReset = !fHigh;
}

// Returns how many data bytes follow a command, or -1 for one the model doesn't know. Zero is a
// valid answer and must stay distinct from -1. RAMWR gives 0 because its pixels are counted by the
// window, not as parameters.
int Controller::CParameters(uint8_t c) const
{
    if (chip == Chip::pcf8833) {
        switch (c) {
        case pcfSetCon:
        case pcfMadctl:
        case pcfColmod:
            return 1;
        case pcfCaset:
        case pcfPaset:
            return 2;
        case pcfRgbSet:
            return 20;
        case pcfNop:
        case pcfSwReset:
        case pcfBstrOn:
        case pcfSleepIn:
        case pcfSleepOut:
        case pcfInvOff:
        case pcfInvOn:
        case pcfDispOff:
        case pcfDispOn:
        case pcfRamwr:
            return 0;
        }
    } else {
        switch (c) {
        case epsPwrctr:
        case epsComScn:
            return 1;
        case epsCaset:
        case epsPaset:
        case epsVolctr:
            return 2;
        case epsDatCtl:
            return 3;
        case epsDisCtl:
            return 4;  // the S1D15G10's; the S1D15G00 takes the first three
        case epsRgbSet:
            return 20;
        case epsNop:
        case epsRamwr:
        case epsSlpIn:
        case epsSlpOut:
        case epsDisNor:
        case epsDisInv:
        case epsDisOff:
        case epsDisOn:
        case epsOscOn:
            return 0;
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
    if (!fData) {
        Command(b, cycle);
        return;
    }
    if (fWriting) {
        Pixel(b, cycle);
    } else if (cParam < cParamWanted) {
        Parameter(b, cycle);
    } else {
        faults->Add(cycle, "data " + Hex(b) + " with no command that takes it");
    }
}

// Differs from CParameters only where a command may end early: the S1D15G00 may stop after three
// DISCTL bytes, yet a fourth is still accepted because cParamWanted remains 4.
int Controller::CParametersLeast(uint8_t c) const
{
    return chip == Chip::s1d15g00 && c == epsDisCtl ? 3 : CParameters(c);
}

void Controller::Command(uint8_t c, uint64_t cycle)
{
    // This must run before the counters are cleared below, as it judges the previous command. One
    // byte after CASET (0x2A) and then 0x2B reports 1 of 2 parameters. The cmd >= 0 test keeps -1
    // from being cast to 0xFF and looked up.
    if (cmd >= 0 && cParam < CParametersLeast(static_cast<uint8_t>(cmd)))
        faults->Add(cycle, "command " + Hex(c) + " after " + std::to_string(cParam) + " of command " +
                               Hex(static_cast<uint8_t>(cmd)) + "'s " + std::to_string(cParamWanted) +
                               " parameters");
    // Any command, even an unknown one, ends a pixel write in progress.
    fWriting = false;
    cParam = cParamWanted = 0;
    cmd = -1;
    const int cWanted = CParameters(c);
    if (cWanted < 0) {
        faults->Add(cycle, "command " + Hex(c) + " is not one the model knows");
        return;
    }
    cmd = c;
    cParamWanted = cWanted;
    const bool fPcf = chip == Chip::pcf8833;
    if (c == (fPcf ? pcfRamwr : epsRamwr)) {
        if (!fColumnsSet || !fRowsSet) {
            faults->Add(cycle, "RAMWR before any window (CASET and PASET)");
            cmd = -1;
            return;
        }
        fWriting = true;
        // Each RAMWR restarts at the window's first corner, not where the last write stopped.
        x = xFirst;
        y = yFirst;
    } else if (fPcf ? c == pcfSwReset : false) {
        // This also undoes the cmd assigned above, leaving no command current.
        ResetState();
    } else if (c == (fPcf ? pcfSleepOut : epsSlpOut)) {
        fAsleep = false;
    } else if (c == (fPcf ? pcfSleepIn : epsSlpIn)) {
        fAsleep = true;
    } else if (c == (fPcf ? pcfDispOn : epsDisOn)) {
        fDisplayOn = true;
    } else if (c == (fPcf ? pcfDispOff : epsDisOff)) {
        fDisplayOn = false;
    } else if (c == (fPcf ? pcfInvOn : epsDisInv)) {
        fInverted = true;
    } else if (c == (fPcf ? pcfInvOff : epsDisNor)) {
        fInverted = false;
    }
}

void Controller::Parameter(uint8_t b, uint64_t cycle)
{
    // Word calls this only while cParam < cParamWanted, which keeps the index below 20, the
    // largest count CParameters returns. Nothing takes effect until the last byte arrives;
    // commands with no branch below just have their bytes absorbed.
    params[cParam++] = b;
    if (cParam < cParamWanted)
        return;
    const bool fPcf = chip == Chip::pcf8833;
    const uint8_t c = static_cast<uint8_t>(cmd);
    if (c == (fPcf ? pcfCaset : epsCaset) || c == (fPcf ? pcfPaset : epsPaset)) {
        const bool fColumns = c == (fPcf ? pcfCaset : epsCaset);
        // Checking only the upper end against dxyRam is enough, since the lower one is not above
        // it. Equal ends are a valid window one pixel wide or high. A rejected window leaves the
        // previous one in force.
        if (params[0] > params[1] || params[1] >= dxyRam) {
            faults->Add(cycle, std::string(fColumns ? "CASET" : "PASET") + " " + std::to_string(params[0]) + " to " +
                                   std::to_string(params[1]) + ": a window outside the RAM's 0 to " +
                                   std::to_string(dxyRam - 1));
            return;
        }
        (fColumns ? xFirst : yFirst) = params[0];
        (fColumns ? xLast : yLast) = params[1];
        (fColumns ? fColumnsSet : fRowsSet) = true;
    } else if (c == (fPcf ? pcfRgbSet : epsRgbSet)) {
        // The 20 entries are 8 levels for the top three bits of a pixel, 8 for the middle three
        // and 4 for the low two, each cut to 0 to 15.
        for (int i = 0; i < 20; ++i)
            levels[i] = params[i] & 15;
        fTableSet = true;
    } else if (fPcf && c == pcfColmod) {
        fEightBit = params[0] == 0x02;
    } else if (fPcf && c == pcfMadctl) {
        // For example, 0x48 sets fMirrorX and fBgr and clears the other two.
        fMirrorY = params[0] & 0x80;
        fMirrorX = params[0] & 0x40;
        fColumnFirst = params[0] & 0x20;
        fBgr = params[0] & 0x08;
    } else if (!fPcf && c == epsDatCtl) {
        fMirrorY = params[0] & 0x01;
        fMirrorX = params[0] & 0x02;
        fColumnFirst = params[0] & 0x04;
        fBgr = params[1] & 0x01;
        fEightBit = params[2] == 0x01;
    }
}

void Controller::Pixel(uint8_t b, uint64_t cycle)
{
    // A pixel refused here or for 12-bit mode is neither stored nor counted, and the address stays
    // put. Each of these faults is reported once, or a full screen of pixels would flood the list.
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
    // Unlike the two checks above, this one lets the pixel through: the byte is stored as it is,
    // and the table matters only when colours are read.
    if (!fTableSet && !fReportedTable) {
        faults->Add(cycle, "pixel data before the colour table was set");
        fReportedTable = true;
    }
    // Mirroring is about the whole RAM, not the window, so x = 0 lands in column dxyRam - 1. It is
    // applied on writing, so a later change of direction doesn't move pixels already stored.
    const int xRam = fMirrorX ? dxyRam - 1 - x : x, yRam = fMirrorY ? dxyRam - 1 - y : y;
    ram[static_cast<size_t>(yRam) * dxyRam + static_cast<size_t>(xRam)] = b;
    ++cpxWritten;
    // The next address, wrapping round the window as the controller does.
    if (fColumnFirst) {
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

// Copies a dxyScreen square, row by row, from the RAM. The caller must choose x0 and y0 so that
// the square fits in dxyRam, as no range is checked here.
std::vector<uint8_t> Controller::ScreenBytes(int x0, int y0) const
{
    std::vector<uint8_t> bytes;
    for (int yScreen = 0; yScreen < dxyScreen; ++yScreen)
        for (int xScreen = 0; xScreen < dxyScreen; ++xScreen)
            bytes.push_back(ram[static_cast<size_t>(y0 + yScreen) * dxyRam + static_cast<size_t>(x0 + xScreen)]);
    return bytes;
}

std::vector<uint8_t> Controller::ScreenColours(int x0, int y0) const
{
    std::vector<uint8_t> rgb;
    for (uint8_t b : ScreenBytes(x0, y0)) {
        // Byte 0xE3 is 111 000 11 in binary, so it picks levels[7], levels[8] and levels[19].
        uint8_t shown[3] = {levels[b >> 5], levels[8 + (b >> 2 & 7)], levels[16 + (b & 3)]};
        // The swap happens on reading, so unlike mirroring it affects pixels written earlier too.
        if (fBgr)
            std::swap(shown[0], shown[2]);
        for (uint8_t level : shown) {
            // The two inversions cancel out. On an S1D15G00 with inversion off, level 12 becomes
            // 3; with inversion on it stays 12.
            const uint8_t v = fInverted != fGlassInverted ? static_cast<uint8_t>(15 - level) : level;
            // Multiplying by 17 spreads 0 to 15 evenly over 0 to 255, so 3 gives 51. With the
            // display off each byte is 0, but the result keeps its full size.
            rgb.push_back(fDisplayOn ? static_cast<uint8_t>(v * 17) : 0);
        }
    }
    return rgb;
}
