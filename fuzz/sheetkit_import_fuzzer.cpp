// sheetkit import, in whole runs from its main(): the first input byte picks
// the pixel size (0: none, for a bitmap font's own strike), the second the
// hinting, the spacing and whether a font set of a few characters beyond
// ASCII is asked for; the rest is the font file. Whatever FreeType makes of
// it, every sheet that import writes must be one glyphrake takes, in mono
// mode too when the summary says mono fits; a failed run writes nothing.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "glyphrake/cell_walk.h"
#include "glyphrake/sheet_check.h"
#include "fuzz/tool_exit.h"
#include "fuzz/tool_process.h"

int SheetkitMain(int argc, char **argv);

namespace {

// A font set's further page: a sheet glyphrake takes in proportional mode.
void CheckPage(const std::string &path)
{
    const std::string bytes = ReadWholeFileOrEmpty(path);
    std::filesystem::remove(path);
    Sheet sheet;
    Fault fault;
    Require(CheckSheet(reinterpret_cast<const uint8_t *>(bytes.data()), static_cast<int32_t>(bytes.size()),
                       &sheet, &fault),
            "glyphrake's sheet check refuses a page of the set");
    FontMetrics fm{};
    Require(WalkCells(sheet, &fm, &fault), "glyphrake refuses a page of the set");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    static MemoryFile fontFile("in.font");
    fontFile.Fill(data + 2, size - 2);
    const std::string out = ScratchFolder() + "/out.raw";
    static const char *const hintings[] = {"auto", "font", "none"};
    const int dyPixels = data[0] == 0 ? 0 : 4 + data[0] % 61;

    std::vector<std::string> args{"sheetkit",      "import",
                                  fontFile.Path(), out,
                                  "--hinting",     hintings[data[1] % 3],
                                  "--spacing",     data[1] & 4 ? "ink" : "advance"};
    if (dyPixels)
        args.insert(args.end(), {"--size", std::to_string(dyPixels)});
    const bool fSet = (data[1] & 8) != 0;
    if (fSet)
        args.insert(args.end(),
                    {"--chars", "\xC3\xA4\xC3\x9F\xE2\x82\xAC\xCE\xA9\xD1\x8F\xC2\xB0"});  // äß€Ωя°
    ToolEnd end = RunToolMain(SheetkitMain, args);
    Require(!end.reported, "sheetkit reached the converters' reporter");
    Require(end.status == 0 || end.status == 2 || (end.status == 1 && !dyPixels),
            "import ended with a wrong status");
    Require(!end.err.empty() && end.err.back() == '\n', "import did not end its messages with a line end");

    // A set's pages are out.raw, out-2.raw, ..., and its map out-fontset.inc.
    std::vector<std::string> sheets;
    bool fSetText = false;
    for (const auto &entry : std::filesystem::directory_iterator(ScratchFolder())) {
        const std::string name = entry.path().filename();
        if (name == "out.raw" || (fSet && name.rfind("out-", 0) == 0 && name.size() > 8 &&
                                  name.compare(name.size() - 4, 4, ".raw") == 0))
            sheets.push_back(entry.path());
        else if (fSet && name == "out-fontset.inc")
            fSetText = true;
        else if (name != "in.font")
            FuzzFinding("a file was left behind", name.c_str());
    }
    if (end.status != 0) {
        Require(sheets.empty() && !fSetText, "a failed import wrote its output");
        return 0;
    }
    Require(std::filesystem::exists(out), "import succeeded without writing");
    Require(!fSet || fSetText, "a font set's import wrote no map");
    std::filesystem::remove(ScratchFolder() + "/out-fontset.inc");
    for (const std::string &page : sheets)
        if (page != out)
            CheckPage(page);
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
