// glyphrake's command line: the input, split at NUL bytes, is the argument
// vector after the program's name. A rejected line ends in the reporter; an
// accepted one must give a font name within its 1028 characters.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "glyphrake/command_line.h"
#include "fuzz/tool_exit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    std::vector<std::string> words{"glyphrake"};
    const char *text = reinterpret_cast<const char *>(data);
    size_t start = 0;
    for (size_t i = 0; i <= size && words.size() < 8; ++i) {
        if (i == size || data[i] == '\0') {
            words.emplace_back(text + start, i - start);
            start = i + 1;
        }
    }
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    try {
        FontMetrics fm;
        const char *path = ReadFontCommandLine(argc, argv.data(), &fm);
        Require(argc >= 2 && argc <= 5, "accepted a wrong argument count");
        Require(path == argv[1], "sheet path is not argument 1");
        Require(fm.vleading >= 1 && fm.hleading >= 1, "accepted a leading value below 1");
        Require(fm.fontName.size() <= 1028, "font name longer than 1028 characters");
        Require(fm.fontName.find('/') == std::string::npos, "font name holds a \"/\"");
        Require(fm.fMono == (argc > 2 && strcmp(argv[2], "mono") == 0), "mode read wrongly");
    } catch (const ToolExit &exit) {
        Require(strlen(exit.message) < sizeof exit.message, "message not terminated");
    }
    return 0;
}
