#include "tests/support/avr_firmware.h"

#include <sstream>

#include "tests/support/run_tool.h"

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
    use.cbFlash = cbText + cbData;
    use.cbRam = cbData + cbBss + cbNoinit;
    return use;
}

std::vector<std::string> UartLines(const std::string &log)
{
    std::string plain;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == '\x1b') {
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
        if (line.rfind("Loaded ", 0) == 0 || line.empty())
            continue;     // simavr's own notes
        line.pop_back();  // the line end
        lines.push_back(line);
    }
    return lines;
}
