// sheetkit template: an empty, correctly framed sheet.
#include "sheetkit/commands/template.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "sheetkit/formats/sheet_file.h"
#include "sheetkit/help_texts.h"
#include "sheetkit/sheet/cell_grid.h"
#include "sheetkit/support/options.h"
#include "sheetkit/support/reporter.h"

namespace {

// Holds the options once they are checked. dyAscent counts only when dxDigit is above 0, because
// RunTemplate refuses either of the two options without the other.
struct TemplateLayout {
    CellGrid grid;
    int32_t dxDigit = 0;  // 0: no extent pixel
    int32_t dyAscent = 0;
};

}  // namespace

// Checks all the options before it draws or writes, so a usage error leaves OUT as it was. The
// cell size is read first because the digit width and ascent are bounded by it.
int RunTemplate(const std::vector<std::string> &args)
{
    const char *command = "template";
    CommandArgs parsed;
    if (!SplitArguments(command, args, {"cell", "per-band", "cells", "digit-width", "ascent"}, &parsed))
        return exitUsage;
    if (parsed.help)
        return PrintHelp(kTemplateHelp);
    if (parsed.positional.size() != 1)
        return UsageError(command, "needs one OUT file, got %zu arguments", parsed.positional.size());
    const std::string &out = parsed.positional[0];
    SheetForm form;
    if (!SheetFormOf(out, &form))
        return UsageError(command, "can't tell the file type of \"%s\": use .raw, .png or .txt", out.c_str());

    TemplateLayout layout;
    auto &options = parsed.options;
    if (!options.count("cell"))
        return UsageError(command, "needs --cell WxH, the interior size of a cell");
    CellGrid &grid = layout.grid;
    if (!TakeDimensions(command, "cell", options["cell"], INT32_MAX, "5x8", &grid.dxCell, &grid.dyCell))
        return exitUsage;
    if (options.count("cells") && !ParseCount(options["cells"], 96, &grid.cells))
        return UsageError(command, "--cells takes a number from 1 to 96, not \"%s\"",
                          options["cells"].c_str());
    if (options.count("per-band") && !TakePerBand(command, options["per-band"], &grid.perBand))
        return exitUsage;
    // Needs the final cell count, so it follows both options. With 5 cells and 16 a band, the band
    // becomes 5 and the sheet gets no columns without a cell.
    grid.perBand = std::min(grid.perBand, grid.cells);
    // Each count is 0 or 1, so they differ exactly when one option came alone.
    if (options.count("digit-width") != options.count("ascent"))
        return UsageError(command, "--digit-width and --ascent go together");
    if (options.count("digit-width")) {
        if (!ParseCount(options["digit-width"], grid.dxCell, &layout.dxDigit))
            return UsageError(command, "--digit-width takes a number from 1 to the cell width %d, not \"%s\"",
                              grid.dxCell, options["digit-width"].c_str());
        if (!ParseCount(options["ascent"], grid.dyCell, &layout.dyAscent))
            return UsageError(command, "--ascent takes a number from 1 to the cell height %d, not \"%s\"",
                              grid.dyCell, options["ascent"].c_str());
    }

    const int64_t width = grid.Width(), height = grid.Height();
    // The sides are tested first, so their product fits in 64 bits. A sheet of 50000 x 50000
    // passes on its sides but fails on its 2,500,000,000 pixels.
    if (width > INT32_MAX || height > INT32_MAX || width * height > INT32_MAX)
        return UsageError(command,
                          "a sheet of %lld x %lld pixels is more than the %d pixels a sheet can hold",
                          static_cast<long long>(width), static_cast<long long>(height), INT32_MAX);

    NoteFileInWork(out);
    SheetImage image;
    // Comes before the extent pixel, which is written into the picture made here. Sizes count from
    // 1 and pixels from 0: digit width 4 and ascent 7 mark column 3, row 6.
    DrawCellGrid(grid, &image);
    // The space cell's extent pixel sets the digit width and the baseline.
    if (layout.dxDigit > 0)
        *CellPixel(grid, &image, 0, layout.dxDigit - 1, layout.dyAscent - 1) = pxExtent;
    Fault fault;
    if (!WriteSheetFile(out, image, &fault))
        return InputError(out, fault.message);
    return exitClean;
}
