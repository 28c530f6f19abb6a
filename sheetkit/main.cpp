// sheetkit: draws, converts, previews and checks font sheets and the
// converters' output, so a sheet can be made in an editor and checked before
// a firmware build; starts a sheet from a font and makes pixbake's input
// from a photo.
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "common/finish_output.h"
#include "common/output_sink.h"
#include "common/platform/utf8_arguments.h"
#include "sheetkit/command_line.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/run_output.h"

namespace {

// The text goes to standard output, whose every write is checked when the
// text is done; the messages go to standard error.
int Run(int argc, char **argv)
{
    CommandRunOutputs outputs({FileSink(stdout), FileSink(stderr), FlushStandardOutputReason});
    try {
        const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
        return RunSheetkitCommand(args);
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
