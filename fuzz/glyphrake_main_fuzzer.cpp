// glyphrake's whole run, from its main(): the first input byte picks the mode,
// the rest is the sheet file it opens, reads, checks, walks and writes. The
// sheet rules run on the same bytes tell what the run must end with.
#include <cstdint>
#include <cstdio>

#include "glyphrake/cell_walk.h"
#include "glyphrake/sheet_check.h"
#include "fuzz/tool_exit.h"
#include "fuzz/tool_process.h"

int GlyphrakeMain(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static MemoryFile sheetFile;
    sheetFile.Fill(data + 1, size - 1);
    const bool fMono = (data[0] & 1) != 0;

    ToolEnd end =
        RunToolMain(GlyphrakeMain, {"glyphrake", sheetFile.Path(), fMono ? "mono" : "proportional"});

    Sheet sheet;
    Fault fault;
    FontMetrics fm{};
    fm.fMono = fMono;
    const bool valid =
        CheckSheet(data + 1, static_cast<int32_t>(size - 1), &sheet, &fault) && WalkCells(sheet, &fm, &fault);
    if (valid) {
        if (end.reported)
            FuzzFinding("a sheet the rules accept was rejected", end.message.c_str());
        Require(end.status == 0, "a converted sheet did not end with status 0");
        Require(end.out.find("\nFONT g_font") != std::string::npos, "font source ends early");
    } else {
        if (!end.reported)
            FuzzFinding("a sheet the rules reject was converted", fault.message);
        if (end.message != fault.message)
            FuzzFinding("the run's message differs from the rules' fault", end.message.c_str());
        Require(end.out.empty(), "output written before a sheet was rejected");
    }
    return 0;
}
