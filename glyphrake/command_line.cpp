#include "glyphrake/command_line.h"

#include <cstring>

#include "common/decimal_argument.h"
#include "glyphrake/font_name.h"
#include "common/report.h"

const char *ReadFontCommandLine(int argc, char **argv, FontMetrics *fm)
{
    if (argc < 2)
        FailWithUsage("got %d arguments, need at least %d", argc, 2);
    if (argc > 5)
        FailWithUsage("got %d arguments, need at most %d", argc, 5);

    *fm = FontMetrics{};
    const char *path = argv[1];
    fm->fMono = false;
    if (argc > 2) {
        const char *mode = argv[2];
        if (strcmp(mode, "mono") == 0)
            fm->fMono = true;
        else if (strncmp(mode, "pro", 3) != 0)
            FailWithUsage("unknown mode \"%s\", valid modes are \"mono\" and \"proportional\"", mode);
    }

    // Some messages end in a line end of their own and some do not: users
    // match these texts byte for byte, so the difference stays (the
    // converter runs table, tests/converter_runs.cpp, pins it).
    // Both leading values are checked and then have no further effect.
    fm->vleading = argc > 3 ? ReadDecimalArgument(argv[3]) : 1;
    if (fm->vleading < 1)
        FailWithUsage("specified vleading is %d, but needs to be > 0\n", fm->vleading);
    fm->hleading = argc > 4 ? ReadDecimalArgument(argv[4]) : 1;
    if (fm->hleading < 1)
        FailWithUsage("specified hleading is %d, but needs to be > 0\n", fm->hleading);

    fm->fontName = DeriveFontName(path, fm->fMono);
    return path;
}
