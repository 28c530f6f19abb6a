// sheetkit template: an empty, correctly framed sheet.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "arguments.h"
#include "commands.h"
#include "sheet_files.h"

namespace {

// The measures of the sheet to draw, in pixels apart from the two counts. RunTemplate fills it
// from the options, and the defaults of cells and perBand stand when their options are absent.
struct TemplateLayout {
    int32_t dxCell = 0;  // interior width of a cell
    int32_t dyCell = 0;  // interior height of a band
    int32_t cells = 96;
    int32_t perBand = 16;
    int32_t dxDigit = 0;  // 0: no extent pixel
    int32_t dyAscent = 0;
};

// Stores both sizes without reporting; the caller words the message. dxCell may be set even when
// the height is refused.
bool ParseCellSize(const std::string &text, TemplateLayout *layout)
{
    std::string::size_type cross = text.find_first_of("xX");
    return cross != std::string::npos && ParseCount(text.substr(0, cross), INT32_MAX, &layout->dxCell) &&
           ParseCount(text.substr(cross + 1), INT32_MAX, &layout->dyCell);
}

// Frame lines are shared between neighbours; the last cell of every band,
// also of a short last band, has its right frame on the sheet's last column.
void DrawTemplate(const TemplateLayout &layout, SheetImage *image)
{
    // Each cell takes its interior plus one frame line, and one more line closes the sheet. With
    // 5x8 cells, 96 of them and 16 per band, the sheet is 16 * 6 + 1 = 97 wide and 6 * 9 + 1 = 55
    // high. The image must already have these sizes, as the loops below do not check bounds.
    const int32_t width = image->width;
    image->pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(image->height), pxBlank);
    uint8_t *pixels = image->pixels.data();
    for (int32_t firstCell = 0, yTop = 0; firstCell < layout.cells; firstCell += layout.perBand) {
        const int32_t yBottom = yTop + layout.dyCell + 1;
        for (int32_t x = 0; x < width; ++x) {
            pixels[static_cast<size_t>(yTop) * width + x] = pxFrame;
            pixels[static_cast<size_t>(yBottom) * width + x] = pxFrame;
        }
        // With 20 cells and 16 per band, the second band has 4 cells; the space between the last
        // one's left frame and the sheet's edge stays blank.
        const int32_t cellsHere = std::min(layout.perBand, layout.cells - firstCell);
        for (int32_t y = yTop + 1; y < yBottom; ++y) {
            uint8_t *row = pixels + static_cast<size_t>(y) * width;
            for (int32_t cell = 0; cell < cellsHere; ++cell)
                row[static_cast<size_t>(cell) * (layout.dxCell + 1)] = pxFrame;
            row[width - 1] = pxFrame;
        }
        // The bottom line of this band is the top line of the next: with 8 rows inside, bands
        // start at 0, 9, 18.
        yTop = yBottom;
    }
    // The space cell's extent pixel sets the digit width and the baseline.
    if (layout.dxDigit > 0)
        pixels[static_cast<size_t>(layout.dyAscent) * width + layout.dxDigit] = pxExtent;
}

}  // namespace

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
    if (!ParseCellSize(options["cell"], &layout))
        return UsageError(command, "--cell takes WxH, two numbers from 1 up such as 5x8, not \"%s\"",
                          options["cell"].c_str());
    if (options.count("cells") && !ParseCount(options["cells"], 96, &layout.cells))
        return UsageError(command, "--cells takes a number from 1 to 96, not \"%s\"", options["cells"].c_str());
    if (options.count("per-band") && !ParseCountUpTo(options["per-band"], INT32_MAX, &layout.perBand))
        return UsageError(command, "--per-band takes a number from 1 up, not \"%s\"", options["per-band"].c_str());
    // A band wider than all the cells would only add blank width, so 1000 per band with 96 cells
    // becomes 96.
    layout.perBand = std::min(layout.perBand, layout.cells);
    // count is 0 or 1 here, so the two differ exactly when one option is given without the other.
    if (options.count("digit-width") != options.count("ascent"))
        return UsageError(command, "--digit-width and --ascent go together");
    if (options.count("digit-width")) {
        // The limits are the cell sizes read above, so --cell has to be parsed first.
        if (!ParseCount(options["digit-width"], layout.dxCell, &layout.dxDigit))
            return UsageError(command, "--digit-width takes a number from 1 to the cell width %d, not \"%s\"",
                              layout.dxCell, options["digit-width"].c_str());
        if (!ParseCount(options["ascent"], layout.dyCell, &layout.dyAscent))
            return UsageError(command, "--ascent takes a number from 1 to the cell height %d, not \"%s\"",
                              layout.dyCell, options["ascent"].c_str());
    }

    // Rounds up so that a short last band counts: 20 cells at 16 per band give (20 + 15) / 16 = 2.
    const int32_t bands = (layout.cells + layout.perBand - 1) / layout.perBand;
    // Computed in 64 bits, since a cell may be as wide as INT32_MAX. The check below tests each
    // side before the product, which then stays under 2^62 and can't overflow.
    const int64_t width = int64_t{layout.perBand} * (int64_t{layout.dxCell} + 1) + 1;
    const int64_t height = int64_t{bands} * (int64_t{layout.dyCell} + 1) + 1;
    if (width > INT32_MAX || height > INT32_MAX || width * height > INT32_MAX)
        return UsageError(command, "a sheet of %lld x %lld pixels is more than the %d pixels a sheet can hold",
                          static_cast<long long>(width), static_cast<long long>(height), INT32_MAX);

    // Noted before the pixels are allocated, so that an out-of-memory report can name this file.
    NoteFileInWork(out);
    SheetImage image;
    image.width = static_cast<int32_t>(width);
    image.height = static_cast<int32_t>(height);
    DrawTemplate(layout, &image);
    Fault fault;
    if (!WriteSheetFile(out, image, &fault))
        return InputError(out, fault.message);
    return exitClean;
}
