// sheetkit: draws, converts, previews and checks font sheets and the
// converters' output, so a sheet can be made in an editor and checked before
// a firmware build; starts a sheet from a font and makes pixbake's input
// from a photo.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "sheetkit/commands/chart.h"
#include "sheetkit/commands/convert.h"
#include "sheetkit/commands/import.h"
#include "sheetkit/commands/lint.h"
#include "sheetkit/commands/photo.h"
#include "sheetkit/commands/preview.h"
#include "sheetkit/commands/template.h"
#include "sheetkit/help_texts.h"
#include "sheetkit/support/input_file.h"
#include "sheetkit/support/reporter.h"
#include "common/platform/utf8_arguments.h"

namespace {

int RunCommand(const std::string &command, const std::vector<std::string> &args)
{
    CommandRunInputs inputs;
    if (command == "--help")
        return PrintHelp(kOverviewHelp);
    if (command == "template")
        return RunTemplate(args);
    if (command == "convert")
        return RunConvert(args);
    if (command == "preview")
        return RunPreview(args);
    if (command == "lint")
        return RunLint(args);
    if (command == "chart")
        return RunChart(args);
    if (command == "import")
        return RunImport(args);
    if (command == "photo")
        return RunPhoto(args);
    fprintf(stderr, "sheetkit: unknown command \"%s\"\nTry \"sheetkit --help\".\n", command.c_str());
    return exitUsage;
}

int Run(int argc, char **argv)
{
    if (argc < 2) {
        fputs(kOverviewHelp, stderr);
        return exitUsage;
    }
    try {
        return RunCommand(argv[1], std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::bad_alloc &) {
        return OutOfMemoryError();
    }
}

}  // namespace

#ifdef _WIN32
extern "C" int wmain(int argc, wchar_t **argv)
{
    char **utf8 = Utf8Arguments(argc, argv, "sheetkit");
    return utf8 ? Run(argc, utf8) : exitBadInput;
}
#else
int main(int argc, char **argv)
{
    return Run(argc, argv);
}
#endif
