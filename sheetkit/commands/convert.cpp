// sheetkit convert: a sheet from one file form into another.
#include "sheetkit/commands/convert.h"

#include <cstdio>

#include "sheetkit/formats/sheet_file.h"
#include "sheetkit/help_texts.h"
#include "sheetkit/support/options.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/wording.h"

// Converts by reading IN into a SheetImage and writing that image to OUT, with each file's form
// going by its name; the first step that fails ends the run with its own status.
int RunConvert(const std::vector<std::string> &args)
{
    const char *command = "convert";
    CommandArgs parsed;
    if (!SplitArguments(command, args, {}, &parsed))
        return exitUsage;
    if (parsed.help)
        return PrintHelp(kConvertHelp);
    if (parsed.positional.size() != 2)
        return UsageError(
            command, "needs IN and OUT, got %s",
            Counted(static_cast<long long>(parsed.positional.size()), "argument", "arguments").c_str());
    // Both names are checked before either file is opened, so an unusable OUT is reported without
    // reading IN. The form found is dropped, as the reader and the writer take the path.
    for (const std::string &path : parsed.positional) {
        SheetForm form;
        if (!SheetFormOf(path, &form))
            return UsageError(command, "can't tell the file type of \"%s\": use .raw, .png or .txt",
                              path.c_str());
    }

    const std::string &in = parsed.positional[0];
    const std::string &out = parsed.positional[1];
    SheetImage image;
    Fault fault;
    if (!ReadSheetFile(in, &image, &fault))
        return InputError(in, fault.message);
    if (!WriteSheetFile(out, image, &fault))
        return InputError(out, fault.message);
    return exitClean;
}
