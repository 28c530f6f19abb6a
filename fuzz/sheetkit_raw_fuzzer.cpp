// sheetkit's raw sheet reader, in whole runs from its main(): the first input
// byte picks "lint" (with no mode, mono or proportional) or "convert" to text
// art, the rest is the .raw sheet. glyphrake's rules, run on the same bytes,
// tell how the run must end; a conversion must give the sheet back.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "glyphrake/cell_walk.h"
#include "sheetkit/formats/text_art.h"
#include "glyphrake/sheet_check.h"
#include "fuzz/tool_exit.h"
#include "fuzz/tool_process.h"

int SheetkitMain(int argc, char **argv);

namespace {

// Only the files the target made itself may stay in its folder: a failed run
// must leave no half-written output behind.
void RequireNoStrayFiles(const std::string &keep)
{
    for (const auto &entry : std::filesystem::directory_iterator(ScratchFolder())) {
        const std::string name = entry.path().filename();
        if (name != "in.raw" && name != keep)
            FuzzFinding("a file was left behind", name.c_str());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static MemoryFile sheetFile("in.raw");
    sheetFile.Fill(data + 1, size - 1);
    const std::string out = ScratchFolder() + "/out.txt";
    const int command = data[0] & 3;

    std::vector<std::string> args{"sheetkit", command == 3 ? "convert" : "lint", sheetFile.Path()};
    if (command == 1)
        args.push_back("mono");
    if (command == 2)
        args.push_back("proportional");
    if (command == 3)
        args.push_back(out);
    ToolEnd end = RunToolMain(SheetkitMain, args);
    Require(!end.reported, "sheetkit reached the converters' reporter");

    Sheet sheet;
    Fault fault;
    const bool checked = CheckSheet(data + 1, static_cast<int32_t>(size - 1), &sheet, &fault);
    if (command == 3) {
        if (!checked) {
            Require(end.status == 2, "a sheet glyphrake rejects was converted");
            RequireNoStrayFiles("");
            return 0;
        }
        Require(end.status == 0, "a sheet glyphrake takes was not converted");
        std::vector<uint8_t> pixels;
        int32_t width = 0, height = 0;
        Require(ParseTextArt(ReadWholeFileOrEmpty(out), &pixels, &width, &height, &fault),
                "converted text art does not read back");
        Require(width == sheet.width && height == sheet.height &&
                    std::equal(pixels.begin(), pixels.end(), data + 1, data + size),
                "text art is not the sheet");
        RequireNoStrayFiles("out.txt");
        std::filesystem::remove(out);
        return 0;
    }

    FontMetrics fm{};
    fm.fMono = command == 1;
    const bool walked = checked && WalkCells(sheet, &fm, &fault);
    if (!walked) {
        Require(end.status == 2, "lint passed a sheet glyphrake rejects");
        const std::string message(fault.message, strcspn(fault.message, "\n"));
        Require(end.err == "sheetkit: " + sheetFile.Path() + ": " + message + "\n",
                "lint does not give glyphrake's error text");
        return 0;
    }
    Require(end.status == 0 || end.status == 1, "lint rejected a sheet glyphrake takes");
    const bool saysClean =
        end.out.size() >= 12 && end.out.compare(end.out.size() - 12, 12, "no warnings\n") == 0;
    Require(saysClean == (end.status == 0), "lint's summary and exit status disagree");
    return 0;
}
