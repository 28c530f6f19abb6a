/*
 * Measures firmware images and checks that one firmware source behaves alike on the host and on
 * the AVR. Each check that needs an outside program starts it through RunTool and looks at its
 * exit status before using its output; the log reader works on a string alone. The panel
 * comparison runs as a chain of host build, host run, AVR build, simulated run and byte
 * comparison, and the first step that fails ends it with a message of its own.
 */
#include "tests/support/avr_firmware.h"

#include <algorithm>
#include <sstream>

#include "tests/support/run_tool.h"

const std::vector<std::string> kAvrImageFlags = {
    "-mmcu=atmega328p", "-Os",     "-std=gnu++11",        "-Wall",
    "-Wextra",          "-Werror", "-ffunction-sections", "-fdata-sections",
    "-Wl,--gc-sections"};

AvrUse MeasureAvrImage(const std::string &avrSize, const std::string &elf)
{
    const ToolRun run = RunTool(avrSize, {"-A", elf});
    AvrUse use;
    if (run.status != 0)
        return use;
    long cbText = 0, cbData = 0, cbBss = 0, cbNoinit = 0;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string name;
        long size = 0;
        // Title and heading rows have no number in second place and drop out here; a total row
        // parses but matches none of the names below.
        if (!(fields >> name >> size))
            continue;
        if (name == ".text")
            cbText = size;
        else if (name == ".data")
            cbData = size;
        else if (name == ".bss")
            cbBss = size;
        else if (name == ".noinit")
            cbNoinit = size;
    }
    // .data counts twice because its initial values lie in flash and are copied to RAM at
    // start-up: .text 1000, .data 20 and .bss 100 give 1020 of flash and 120 of RAM.
    use.cbFlash = cbText + cbData;
    use.cbRam = cbData + cbBss + cbNoinit;
    return use;
}

std::vector<std::string> UartLines(const std::string &log)
{
    std::string plain;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == '\x1b') {
            // A colour code runs from the escape to its "m". Setting i to that "m" lets the loop's
            // ++i step past it; a code cut off by the end of the log ends the text.
            const size_t end = log.find('m', i);
            if (end == std::string::npos)
                break;
            i = end;
        } else {
            plain += log[i];
        }
    }
    std::vector<std::string> lines;
    std::istringstream in(plain);
    for (std::string line; std::getline(in, line);) {
        // rfind from position 0 tests only the start of the line. Empty lines must go here, since
        // pop_back needs at least one character.
        if (line.rfind("Loaded ", 0) == 0 || line.empty())
            continue;     // simavr's own notes
        // The colour codes are already gone, so the last character is the line end's mark: "ok."
        // gives "ok", and a lone "." stays as an empty line.
        line.pop_back();  // the line end
        lines.push_back(line);
    }
    return lines;
}

::testing::AssertionResult PanelShowsWhatTheHostDraws(const std::string &panelSim, const std::string &source,
                                                      const std::vector<std::string> &defines,
                                                      const std::string &dir)
{
    const std::string firmware = FIRMWARE_SOURCES, headers = FIRMWARE_INCLUDE;
    // With recovery off, a sanitizer finding ends the host program with a non-zero status, which
    // the check after its run reports.
    const ToolRun host = RunTool(
        HOST_CXX, Join(defines, {"-std=c++11", "-Wall", "-Wextra", "-Werror", "-fsanitize=address,undefined",
                                 "-fno-sanitize-recover=all", "-I", firmware + "/host_panel", "-I", firmware,
                                 "-I", headers, "-I", dir, source, "-o", dir + "/host"}));
    if (host.status != 0)
        return ::testing::AssertionFailure() << "the host build failed: " << host.err;
    const ToolRun drawn = RunTool(dir + "/host", {});
    if (drawn.status != 0 || drawn.out.size() != 130u * 130u)
        return ::testing::AssertionFailure() << "the host build drew no screen: " << drawn.err;
    const ToolRun build =
        RunTool(AVR_GXX, Join(Join(kAvrImageFlags, defines),
                              {"-I", headers, "-I", dir, source, "-o", dir + "/panel.elf"}));
    if (build.status != 0)
        return ::testing::AssertionFailure() << "the AVR build failed: " << build.err;
    const ToolRun sim = RunTool(TIMEOUT_PROGRAM, {"60", panelSim, dir + "/panel.elf", dir + "/screen.png",
                                                  "--bytes", dir + "/screen.bin"});
    if (sim.status != 0)
        return ::testing::AssertionFailure() << "the simulated panel refused the firmware: " << sim.err;
    const std::string shown = ReadFile(dir + "/screen.bin");
    // The loop below indexes both screens by this one size, so unequal sizes must stop here.
    if (shown.size() != drawn.out.size())
        return ::testing::AssertionFailure() << "the panel's screen has " << shown.size() << " bytes";
    size_t cDiffer = 0;
    for (size_t i = 0; i < shown.size(); ++i)
        cDiffer += shown[i] != drawn.out[i];
    if (cDiffer != 0)
        return ::testing::AssertionFailure() << cDiffer << " pixels differ between the panel and the host";
    // Two blank screens would match as well, so at least 101 bytes of 0xFF are required too.
    if (std::count(shown.begin(), shown.end(), '\xFF') <= 100)
        return ::testing::AssertionFailure() << "little white ink on the panel";
    return ::testing::AssertionSuccess();
}
