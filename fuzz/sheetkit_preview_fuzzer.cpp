// sheetkit's reader of the converters' output, in whole runs of "preview"
// from its main(). The first input byte picks the options: a PNG to draw
// into or text art on standard output, a sample text and a gap, a scale.
// The rest is the file read as glyphrake's or pixbake's output.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/tool_exit.h"
#include "fuzz/tool_process.h"

int SheetkitMain(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static MemoryFile textFile("in.inc");
    textFile.Fill(data + 1, size - 1);
    const std::string out = ScratchFolder() + "/out.png";
    static const char *const samples[] = {"!", " \"!", "0123456789", "~\x7F", "\t", "\x80"};
    const uint8_t flags = data[0];

    std::vector<std::string> args{"sheetkit", "preview", textFile.Path()};
    const bool toPng = (flags & 1) != 0;
    if (toPng)
        args.push_back(out);
    if (flags & 2) {
        args.insert(args.end(), {"--text", samples[(flags >> 4) % 6]});
        if ((flags >> 4) >= 6)
            args.insert(args.end(), {"--gap", (flags >> 4) >= 12 ? "255" : "1"});
    }
    if (flags & 4)
        args.insert(args.end(), {"--scale", (flags & 8) ? "2" : "1"});
    ToolEnd end = RunToolMain(SheetkitMain, args);

    Require(!end.reported, "sheetkit reached the converters' reporter");
    Require(end.status == 0 || end.status == 1 || end.status == 2, "preview ended with an unknown status");
    Require(end.status == 0 || !end.err.empty(), "preview failed without saying why");
    // Success speaks only to name the sample's characters that draw nothing,
    // or, for a font set or a compact font, those it lacks and the malformed
    // UTF-8, which it draws as its fallback.
    const bool named = end.err.find("draws nothing") != std::string::npos ||
                       end.err.find("draw nothing") != std::string::npos ||
                       end.err.find(": the set lacks ") != std::string::npos ||
                       end.err.find(": the font lacks ") != std::string::npos ||
                       end.err.find(" malformed UTF-8 ") != std::string::npos;
    Require(end.status != 0 || end.err.empty() || named, "preview succeeded but wrote to standard error");
    const bool wrote = std::filesystem::exists(out);
    Require(wrote == (end.status == 0 && toPng), "the preview PNG is there after a failure, or missing");
    if (wrote) {
        Require(ReadWholeFileOrEmpty(out).compare(0, 8, "\x89PNG\r\n\x1a\n") == 0, "the preview is no PNG");
        std::filesystem::remove(out);
    }
    for (const auto &entry : std::filesystem::directory_iterator(ScratchFolder()))
        Require(entry.path().filename() == "in.inc", "preview left a file behind");
    return 0;
}
