// lcd-panel-sim: runs a linked ATmega328P firmware on simavr with the 130 x 130
// colour panel on its pins, and writes what the panel's glass shows (kHelp
// below says how).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "panel_sim/board.h"
#include "panel_sim/controller.h"
#include "panel_sim/screen_files.h"
#include "panel_sim/serial_wire.h"

namespace {

// Goes to standard error after an option error, so it is kept short. An option added to main's
// loop needs adding both here and in kHelp.
const char kUsage[] =
    "usage: lcd-panel-sim FIRMWARE.elf SCREEN.png [--controller pcf8833|s1d15g00] [--glass inverted|normal]\n"
    "                     [--origin X,Y] [--scale N] [--bytes SCREEN.bin] [--cs-per-word] [--seed N]\n"
    "                     [--sck B5] [--mosi B3] [--cs B1] [--reset B0] [--sck-least NS]\n"
    "                     [--frequency HZ] [--seconds N] [--idle MS] [--help]\n";

// The defaults and ranges in this text are written by hand. They repeat those in BOARD, in
// Controller and in main's own variables and ParseNumber calls, so a change there needs one here.
const char kHelp[] =
    "usage: lcd-panel-sim FIRMWARE.elf SCREEN.png [options]\n"
    "\n"
    "Runs a linked ATmega328P firmware on simavr with the 130 x 130 colour panel on its pins,\n"
    "and writes the screen the panel's glass shows as SCREEN.png. The run ends when the firmware\n"
    "stops (main returns, or it sleeps), when it has sent the panel nothing for --idle ms with the\n"
    "display on (its drawing done: a sketch's loop() never returns), or after --seconds of\n"
    "simulated time, which a line of standard error says (a firmware may animate for ever).\n"
    "What the firmware sends over its UART goes to standard output.\n"
    "\n"
    "  --controller pcf8833|s1d15g00  the panel's controller (default pcf8833)\n"
    "  --glass inverted|normal        glass that shows colours inverted unless the controller\n"
    "                                 inverts them (default: inverted for the s1d15g00)\n"
    "  --origin X,Y                   the RAM column and row of the visible area (default 0,0)\n"
    "  --scale N                      each pixel N x N times in the PNG (1 to 16, default 1)\n"
    "  --bytes FILE                   also the 3-3-2 bytes written, one a pixel, rows from the top\n"
    "  --cs-per-word                  a controller that takes a 9-bit word only when chip select\n"
    "                                 rises right after it\n"
    "  --seed N                       the random contents the RAM starts with (default 1)\n"
    "  --sck, --mosi, --cs, --reset   the pins, as B5 (default SCK B5, MOSI B3, CS B1, RESET B0:\n"
    "                                 the SparkFun Color LCD Shield's)\n"
    "  --sck-least NS                 the shortest SCK period the controller takes (default 150)\n"
    "  --frequency HZ                 the CPU clock (default 16000000)\n"
    "  --seconds N                    the longest simulated run (1 to 3600, default 20)\n"
    "  --idle MS                      with the display on, the simulated time without a word to\n"
    "                                 the panel that ends the run (0 to 3600000, default 500;\n"
    "                                 0: the run goes on)\n"
    "  --help                         this text\n"
    "\n"
    "Exit status: 0 when the screen shows what the firmware drew; 1 when the controller or the\n"
    "glass would not show it right (each reason on a line of standard error, with its time;\n"
    "the PNG then shows what the glass would: blank, negative or garbled); 2 when the firmware\n"
    "cannot be run or an option is wrong.\n";

// Returns the exit status for a wrong option, so that main can report and leave in one statement.
int Usage(const std::string &message)
{
    fprintf(stderr, "lcd-panel-sim: %s\n%s", message.c_str(), kUsage);
    return 2;
}

// Takes a pin such as "B5", which gives port 'B' and bit 5. "b5", "B8" and "B10" are refused, and
// *pin is then left as it was.
bool ParsePin(const char *sz, PIN *pin)
{
    // The length is tested first, so both characters read after it exist.
    if (strlen(sz) != 2 || sz[0] < 'B' || sz[0] > 'D' || sz[1] < '0' || sz[1] > '7')
        return false;
    *pin = {sz[0], sz[1] - '0'};
    return true;
}

// Accepts a decimal number only if the whole string is used and it lies in least to most, both
// included; otherwise *value keeps its default.
bool ParseNumber(const char *sz, long least, long most, long *value)
{
    char *end = nullptr;
    // strtol sets errno when the number overflows but never clears it, so an old error would make
    // a good number fail.
    errno = 0;
    const long n = strtol(sz, &end, 10);
    // end == sz catches an empty string or one without digits, and *end catches text left over, as
    // in "12x".
    if (end == sz || *end || errno || n < least || n > most)
        return false;
    *value = n;
    return true;
}

}  // namespace

// Reads the options, runs the firmware, writes the screen files and only then prints the faults.
// Problems with options, the firmware's loading or the output files end it early with 2; faults
// found in the run do not stop the files from being written.
int main(int argc, char **argv)
{
    BOARD board;
    Chip chip = Chip::pcf8833;
    std::string png, bytes;
    long x0 = 0, y0 = 0, scale = 1;
    long seed = 1;
    bool fCsPerWord = false;
    long nsSckLeast = 150;
    int glass = -1;  // the controller's own: inverted for the S1D15G00
    int cPositional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Arguments are taken from left to right, so a wrong option before --help is reported
        // instead of the help.
        if (arg == "--help") {
            fputs(kHelp, stdout);
            return 0;
        }
        if (arg == "--cs-per-word") {
            fCsPerWord = true;
        } else if (arg.size() > 2 && arg.compare(0, 2, "--") == 0) {
            // The options from here on take the next argument as their value, whatever it looks
            // like: "--bytes --help" names a file. An option without a value therefore has to be
            // handled above, as --cs-per-word is.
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
            } else if (arg == "--sck-least") {
                if (!ParseNumber(value, 1, 100000, &nsSckLeast))
                    return Usage("--sck-least is 1 to 100000 ns");
            } else if (arg == "--seed") {
                if (!ParseNumber(value, 0, 4294967295L, &seed))
                    return Usage("--seed is 0 to 4294967295");
            } else if (arg == "--origin") {
                const char *comma = strchr(value, ',');
                // ParseNumber needs a string that ends after X, hence the copy up to the comma.
                // The limit is 132 - 130 = 2, which keeps the visible area inside the RAM for
                // ScreenBytes.
                if (!comma || !ParseNumber(std::string(value, comma).c_str(), 0, dxyRam - dxyScreen, &x0) ||
                    !ParseNumber(comma + 1, 0, dxyRam - dxyScreen, &y0))
                    return Usage("--origin is X,Y, each 0 to " + std::to_string(dxyRam - dxyScreen));
            } else if (arg == "--scale") {
                if (!ParseNumber(value, 1, 16, &scale))
                    return Usage("--scale is 1 to 16");
            } else if (arg == "--sck" || arg == "--mosi" || arg == "--cs" || arg == "--reset") {
                // A reference, so that the one ParsePin call below sets the chosen pin in board.
                // RESET is what remains when the other three names do not match, so a further pin
                // option needs its own case here.
                PIN &pin = arg == "--sck"    ? board.sck
                           : arg == "--mosi" ? board.mosi
                           : arg == "--cs"   ? board.cs
                                             : board.reset;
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
            } else if (arg == "--idle") {
                if (!ParseNumber(value, 0, 3600000, &n))
                    return Usage("--idle is 0 to 3600000 ms");
                board.msIdleMost = static_cast<double>(n);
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
    // The size test must come first: for a shorter name, size() - 4 would wrap round and compare
    // would throw. Testing the name here also spares a long run whose result could not be written.
    if (png.size() < 4 || png.compare(png.size() - 4, 4, ".png") != 0)
        return Usage("the screen file " + png + " must end in .png");

    Faults faults;
    // The controller's waits and the times in messages are worked out from faults.hz, so it must
    // equal the CPU clock. If it stayed at 16 MHz for an 8 MHz part, a 5 ms reset pulse would
    // count as 2.5 ms and be a fault.
    faults.hz = board.hz;
    Controller controller(chip, &faults, static_cast<uint32_t>(seed));
    // While glass is still -1, the choice the constructor made for the chip stands.
    if (glass >= 0)
        controller.SetGlassInverted(glass == 1);
    SerialWire wire(&controller, &faults, static_cast<double>(nsSckLeast), fCsPerWord);
    std::string note, error;
    if (!RunBoard(board, &wire, &controller, &faults, &note, &error)) {
        fprintf(stderr, "lcd-panel-sim: %s\n", error.c_str());
        return 2;
    }
    // Both checks at the end must come before the messages are printed and cFault decides the exit
    // status.
    controller.CheckAtEnd();
    // CheckAtEnd says nothing when the display is off, so a run gets this fault or the one about
    // negatives, not both.
    if (!controller.FDisplayOn())
        faults.AddAtEnd("the display is off at the end (no DISPON or DISON): the screen shows black");
    const int x = static_cast<int>(x0), y = static_cast<int>(y0);
    // The PNG comes first, and the bytes follow only if --bytes was given and the PNG was written.
    // A failure here returns before any fault of the run is printed.
    if (!WriteScreenPng(png, controller.ScreenColours(x, y), dxyScreen, static_cast<int>(scale), &error) ||
        (!bytes.empty() && !WriteScreenBytes(bytes, controller.ScreenBytes(x, y), &error))) {
        fprintf(stderr, "lcd-panel-sim: %s\n", error.c_str());
        return 2;
    }
    for (const std::string &message : faults.messages)
        fprintf(stderr, "lcd-panel-sim: %s\n", message.c_str());
    // With 25 faults and 20 messages kept, this prints "and 5 more".
    if (faults.cFault > static_cast<long>(faults.messages.size()))
        fprintf(stderr, "lcd-panel-sim: ... and %ld more%s\n",
                faults.cFault - static_cast<long>(faults.messages.size()),
                faults.fGarbled ? " from the garbled words" : "");
    if (!note.empty())
        fprintf(stderr, "lcd-panel-sim: %s\n", note.c_str());
    fprintf(stderr, "lcd-panel-sim: %ld words, %ld pixels written\n", wire.CWord(), controller.CpxWritten());
    // Only faults make the status 1. A run ended by the time limit sets note, which is printed but
    // does not count against the firmware.
    return faults.cFault == 0 ? 0 : 1;
}
