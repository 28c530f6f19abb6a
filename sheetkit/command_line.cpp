/*
 * Runs one sheetkit command: the first argument selects it, the remaining ones are passed to it,
 * and its result is returned as the exit status. RunCommand compares the names in turn and reports
 * one that matches none.
 */
#include "sheetkit/command_line.h"

#include <new>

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
#include "sheetkit/support/run_output.h"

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
    RunMessages().Printf("sheetkit: unknown command \"%s\"\nTry \"sheetkit --help\".\n", command.c_str());
    return exitUsage;
}

}  // namespace

int RunSheetkitCommand(const std::vector<std::string> &args)
{
    // A bare call shows the same help as --help, but as a message and with exitUsage. Returning
    // here also guarantees that args[0] exists below.
    if (args.empty()) {
        RunMessages().Write(kOverviewHelp);
        return exitUsage;
    }
    // Memory running out anywhere in a command, or while its arguments are copied, ends here as an
    // ordinary error status instead of an uncaught exception.
    try {
        return RunCommand(args[0], std::vector<std::string>(args.begin() + 1, args.end()));
    } catch (const std::bad_alloc &) {
        return OutOfMemoryError();
    }
}
