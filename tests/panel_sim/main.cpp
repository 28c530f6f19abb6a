// panel_sim: runs a linked ATmega328P firmware on simavr with the 130 x 130
// colour panel on its pins, and writes what the panel shows.
//
//     panel_sim FIRMWARE.elf SCREEN.png [--bytes SCREEN.bin]
//               [--controller pcf8833|s1d15g00] [--origin X,Y] [--scale N]
//               [--sck B5] [--mosi B3] [--cs B1] [--reset B0]
//               [--glass inverted|normal] [--seed N] [--frequency HZ] [--seconds N]
//
// What the firmware sends over its UART goes to standard output. Every
// command stream that the real controller would not take is named on
// standard error; the status is then 1 (2 when the firmware cannot run).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board.h"
#include "controller.h"
#include "screen_files.h"
#include "serial_wire.h"

namespace {

// Command-line options are gathered first, into the board's settings and the panel's. The firmware
// then runs to its end or its time limit inside RunBoard, with the SerialWire passing what arrives
// on to the Controller. Wire, controller and main all record into one Faults object, which decides
// the exit status. Only after the run is the visible part of the controller's RAM written out, as
// a PNG and, if asked for, as raw bytes.
const char kUsage[] =
    "usage: panel_sim FIRMWARE.elf SCREEN.png [--bytes SCREEN.bin] [--controller pcf8833|s1d15g00]\n"
    "                 [--origin X,Y] [--scale N] [--sck B5] [--mosi B3] [--cs B1] [--reset B0]\n"
    "                 [--frequency HZ] [--seconds N]\n";

// Returns the exit status 2, so main can end with "return Usage(...)" in one step.
int Usage(const std::string &message)
{
    fprintf(stderr, "panel_sim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

bool ParsePin(const char *sz, PIN *pin)
{
    // The length is tested first, so both characters exist when they are read. "D6" gives port 'D'
    // and bit 6; "B10" fails on length and "B8" on its digit, and *pin then keeps its value.
    if (strlen(sz) != 2 || sz[0] < 'B' || sz[0] > 'D' || sz[1] < '0' || sz[1] > '7')
        return false;
    *pin = {sz[0], sz[1] - '0'};
    return true;
}

// Takes a whole decimal number from least to most, both included; *value is written only on
// success, so a default survives a refusal.
bool ParseNumber(const char *sz, long least, long most, long *value)
{
    char *end = nullptr;
    // strtol sets errno on overflow but never clears it, so an older error would otherwise look
    // like one of its own.
    errno = 0;
    const long n = strtol(sz, &end, 10);
    // In order: no digits at all, text left over as in "12x", overflow, out of range.
    if (end == sz || *end || errno || n < least || n > most)
        return false;
    *value = n;
    return true;
}

}  // namespace

int main(int argc, char **argv)
{
    BOARD board;
    Chip chip = Chip::pcf8833;
    std::string png, bytes;
    long x0 = 0, y0 = 0, scale = 1;
    long seed = 1;
    int glass = -1;  // the controller's own: inverted for the S1D15G00
    int cPositional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // A bare "--" or a single-dash word is not an option here and counts as a file name.
        if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            // Every option takes a value, so the next argument is consumed whatever it looks like,
            // even another option's name.
            if (i + 1 >= argc)
                return Usage(arg + " needs a value");
            const char *value = argv[++i];
            long n = 0;
            if (arg == "--bytes") {
                bytes = value;
            } else if (arg == "--controller") {
                if (strcmp(value, "pcf8833") == 0)
                    chip = Chip::pcf8833;
                else if (strcmp(value, "s1d15g00") == 0)
                    chip = Chip::s1d15g00;
                else
                    return Usage("--controller is pcf8833 or s1d15g00, not " + std::string(value));
            } else if (arg == "--glass") {
                if (strcmp(value, "inverted") == 0)
                    glass = 1;
                else if (strcmp(value, "normal") == 0)
                    glass = 0;
                else
                    return Usage("--glass is inverted or normal, not " + std::string(value));
            } else if (arg == "--seed") {
                if (!ParseNumber(value, 0, 4294967295L, &seed))
                    return Usage("--seed is 0 to 4294967295");
            } else if (arg == "--origin") {
                const char *comma = strchr(value, ',');
                // The text before the comma is copied to end in a null for ParseNumber; the copy
                // lives until the whole condition is done. With a RAM of 132 and a screen of 130,
                // each offset is 0 to 2.
                if (!comma || !ParseNumber(std::string(value, comma).c_str(), 0, dxyRam - dxyScreen, &x0) ||
                    !ParseNumber(comma + 1, 0, dxyRam - dxyScreen, &y0))
                    return Usage("--origin is X,Y, each 0 to " + std::to_string(dxyRam - dxyScreen));
            } else if (arg == "--scale") {
                if (!ParseNumber(value, 1, 16, &scale))
                    return Usage("--scale is 1 to 16");
            } else if (arg == "--sck" || arg == "--mosi" || arg == "--cs" || arg == "--reset") {
                // A reference into board, so ParsePin sets the chosen pin directly; the last
                // branch can only be --reset.
                PIN &pin = arg == "--sck" ? board.sck : arg == "--mosi" ? board.mosi : arg == "--cs" ? board.cs : board.reset;
                if (!ParsePin(value, &pin))
                    return Usage(arg + " is a port letter B to D and a bit 0 to 7, as B5");
            } else if (arg == "--frequency") {
                if (!ParseNumber(value, 1000, 32000000, &n))
                    return Usage("--frequency is 1000 to 32000000 Hz");
                board.hz = static_cast<uint32_t>(n);
            } else if (arg == "--seconds") {
                if (!ParseNumber(value, 1, 3600, &n))
                    return Usage("--seconds is 1 to 3600");
                board.secondsMost = static_cast<double>(n);
            } else {
                return Usage("unknown option " + arg);
            }
        } else if (cPositional == 0) {
            board.elf = arg;
            ++cPositional;
        } else if (cPositional == 1) {
            png = arg;
            ++cPositional;
        } else {
            return Usage("one firmware and one PNG file");
        }
    }
    if (cPositional != 2)
        return Usage("name the firmware and the PNG file to write");
    // The size test must come first: for a shorter name size() - 4 would wrap round and compare
    // would throw.
    if (png.size() < 4 || png.compare(png.size() - 4, 4, ".png") != 0)
        return Usage("the screen file " + png + " must end in .png");

    Faults faults;
    // Copied only after the options are read, so that --frequency counts here too.
    faults.hz = board.hz;
    Controller controller(chip, &faults, static_cast<uint32_t>(seed));
    // Without --glass the controller keeps the setting it chose for its chip.
    if (glass >= 0)
        controller.SetGlassInverted(glass == 1);
    // The wire keeps both pointers, so it is declared after the objects they point to and
    // destroyed before them.
    SerialWire wire(&controller, &faults);
    std::string error;
    // False means the firmware could not be run, and no screen file is written. Reaching the time
    // limit is a fault instead: the screen is still written and the status is 1.
    if (!RunBoard(board, &wire, &controller, &faults, &error)) {
        fprintf(stderr, "panel_sim: %s\n", error.c_str());
        return 2;
    }
    // Checked after the run, since only the final state matters, and before the messages are
    // printed and the status is chosen.
    if (!controller.FDisplayOn())
        faults.AddAtEnd("the display is off at the end (no DISPON or DISON): the screen shows black");
    const int x = static_cast<int>(x0), y = static_cast<int>(y0);
    // The scale applies to the PNG alone. If the PNG fails, the bytes file is not tried.
    if (!WriteScreenPng(png, controller.ScreenColours(x, y), dxyScreen, static_cast<int>(scale), &error) ||
        (!bytes.empty() && !WriteScreenBytes(bytes, controller.ScreenBytes(x, y), &error))) {
        fprintf(stderr, "panel_sim: %s\n", error.c_str());
        return 2;
    }
    for (const std::string &message : faults.messages)
        fprintf(stderr, "panel_sim: %s\n", message.c_str());
    // cFault can exceed the number of messages kept: 25 faults with 20 messages would print "and 5
    // more".
    if (faults.cFault > static_cast<long>(faults.messages.size()))
        fprintf(stderr, "panel_sim: ... and %ld more\n", faults.cFault - static_cast<long>(faults.messages.size()));
    // Printed after a faultless run too, so output on standard error does not by itself mean
    // failure.
    fprintf(stderr, "panel_sim: %ld words, %ld pixels written\n", wire.CWord(), controller.CpxWritten());
    return faults.cFault == 0 ? 0 : 1;
}
