// sheetkit import, in whole runs from its main(): the first input byte picks
// the pixel size (0: none, for a bitmap font's own strike), the second the
// hinting and the spacing, the rest is the font file. Whatever FreeType makes
// of it, a sheet that import writes must be one glyphrake takes, in mono mode
// too when the summary says mono fits; a failed run writes nothing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "cell_walk.h"
#include "sheet_check.h"
#include "tool_exit.h"
#include "tool_process.h"

int SheetkitMain(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static MemoryFile fontFile("in.font");
    fontFile.Fill(data + 2, size - 2);
    const std::string out = ScratchFolder() + "/out.raw";
    static const char *const hintings[] = {"auto", "font", "none"};
    const int dyPixels = data[0] == 0 ? 0 : 4 + data[0] % 61;

    std::vector<std::string> args{"sheetkit", "import", fontFile.Path(), out,
                                  "--hinting", hintings[data[1] % 3], "--spacing", data[1] & 4 ? "ink" : "advance"};
    if (dyPixels)
        args.insert(args.end(), {"--size", std::to_string(dyPixels)});
    ToolEnd end = RunToolMain(SheetkitMain, args);
    Require(!end.reported, "sheetkit reached the converters' reporter");
    Require(end.status == 0 || end.status == 2 || (end.status == 1 && !dyPixels), "import ended with a wrong status");
    Require(!end.err.empty() && end.err.back() == '\n', "import did not end its messages with a line end");

    const bool wrote = std::filesystem::exists(out);
    for (const auto &entry : std::filesystem::directory_iterator(ScratchFolder())) {
        const std::string name = entry.path().filename();
        if (name != "in.font" && name != "out.raw")
            FuzzFinding("a file was left behind", name.c_str());
    }
    if (end.status != 0) {
        Require(!wrote, "a failed import wrote its output");
        return 0;
    }
    Require(wrote, "import succeeded without writing");
    const std::string sheetBytes = ReadWholeFileOrEmpty(out);
    std::filesystem::remove(out);
    const uint8_t *pixels = reinterpret_cast<const uint8_t *>(sheetBytes.data());
    Sheet sheet;
    Fault fault;
    Require(CheckSheet(pixels, static_cast<int32_t>(sheetBytes.size()), &sheet, &fault),
            "glyphrake's sheet check refuses the imported sheet");
    for (bool fMono : {false, true}) {
        if (fMono && end.err.find(", mono fits\n") == std::string::npos)
            continue;
        FontMetrics fm{};
        fm.fMono = fMono;
        Require(WalkCells(sheet, &fm, &fault), fMono ? "glyphrake mono refuses a sheet import says fits"
                                                     : "glyphrake refuses the imported sheet");
    }
    return 0;
}
