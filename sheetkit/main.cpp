// sheetkit: draws, converts, previews and checks font sheets and the
// converters' output, so a sheet can be made in an editor and checked before
// a firmware build.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "arguments.h"
#include "commands.h"

int main(int argc, char **argv)
{
    if (argc < 2) {
        fputs(kOverviewHelp, stderr);
        return exitUsage;
    }
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    if (command == "--help") {
        fputs(kOverviewHelp, stdout);
        return exitClean;
    }
    if (command == "template")
        return RunTemplate(args);
    if (command == "convert")
        return RunConvert(args);
    if (command == "preview")
        return RunPreview(args);
    if (command == "lint")
        return RunLint(args);
    if (command == "photo")
        return RunPhoto(args);
    fprintf(stderr, "sheetkit: unknown command \"%s\"\nTry \"sheetkit --help\".\n", command.c_str());
    return exitUsage;
}
