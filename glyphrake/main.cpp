// glyphrake: turns a framed font sheet into font source text for the LCD
// firmware.
#include "glyphrake/cell_walk.h"
#include "glyphrake/command_line.h"
#include "common/finish_output.h"
#include "glyphrake/font_source_output.h"
#include "common/report.h"
#include "glyphrake/sheet_loading.h"
#include "common/platform/utf8_arguments.h"

namespace {

// The order matters: the command line sets fMono before the walk reads it, the walk fills the
// metrics the writer needs, and the pixels are released only after writing.
int Run(int argc, char **argv)
{
    FontMetrics fm;
    const char *path = ReadFontCommandLine(argc, argv, &fm);
    LoadedSheet loaded = LoadSheet(path);
    Fault fault;
    // Passing the message through "%s" keeps a quoted '%' character from being read as a
    // conversion.
    if (!WalkCells(loaded.sheet, &fm, &fault))
        FailWithUsage("%s", fault.message);
    WriteFontSource(fm, loaded.sheet);
    ReleaseSheet(&loaded);
    return FinishOutput("glyphrake");
}

}  // namespace

#ifdef _WIN32
extern "C" int wmain(int argc, wchar_t **argv)
{
    char **utf8 = Utf8Arguments(argc, argv, "glyphrake");
    return utf8 ? Run(argc, utf8) : 255;
}
#else
int main(int argc, char **argv)
{
    return Run(argc, argv);
}
#endif
