/*
 * A plain font becomes one ASCII sheet, drawn and written by WriteFont; a font set goes through
 * WriteFontset, which has DrawFontset draw all its sheets and fill its tables before any output is
 * opened. The sheets and the set's pages are parallel lists with the ASCII page at index 0, and
 * the writing steps pair them by index. Font text is made from the drawn sheet rather than from
 * the model. A failure at any step returns the status InputError gives, and the steps after it do
 * not run.
 */
#include "sheetkit/import/import_output.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "glyphrake/cell_walk.h"
#include "sheetkit/font/font_layout.h"
#include "sheetkit/font/font_sheets.h"
#include "sheetkit/formats/font_header_file.h"
#include "sheetkit/formats/font_source_file.h"
#include "sheetkit/formats/fontset_source.h"
#include "sheetkit/formats/sheet_file.h"
#include "sheetkit/import/output_names.h"
#include "sheetkit/support/output_file.h"
#include "sheetkit/support/output_group.h"
#include "sheetkit/support/reporter.h"

namespace {

// The first page has no suffix and the others count from 2: index 1 gives "-2", index 2 gives
// "-3". Font names and file paths both come through here, so they stay in step.
std::string PageSuffix(size_t ipage)
{
    return ipage == 0 ? "" : "-" + std::to_string(ipage + 1);
}

// The sheet walked by glyphrake's rules in proportional mode.
bool WalkSheet(const SheetImage &image, FontMetrics *fm, Fault *fault)
{
    *fm = FontMetrics{};
    return WalkCells(SheetView(image), fm, fault);
}

int WriteFont(const ImportOptions &options, const FontModel &model, const FontLayout &layout)
{
    SheetImage image;
    DrawAsciiSheet(model, layout, &image);
    Fault fault;
    // The sheet drawn is what glyphrake is given.
    // glyphrake's refusal of the sheet is the font's; a failed write is OUT's.
    if (options.output == ImportOutput::converterText || options.output == ImportOutput::header) {
        std::string text;
        if (!FontSourceText(options.out, image, options.fMono, &text, &fault))
            return InputError(options.font.path, fault.message);
        if (options.output == ImportOutput::header)
            text = FontHeaderText(FontSourceName(options.out, options.fMono), false, text);
        // Done after the header wrapping, so that the lines it adds are converted too.
        ToPlatformLineEnds(&text);
        if (!WriteFileAtomically(options.out, text, &fault))
            return InputError(options.out, fault.message);
    } else if (!WriteSheetFile(options.out, image, &fault)) {
        return InputError(options.out, fault.message);
    }
    return exitClean;
}

// Every page's sheet, and the set's tables: the first page's line measures
// are those glyphrake takes from its sheet.
int DrawFontset(const ImportOptions &options, const FontModel &model, const FontLayout &layout,
                std::vector<SheetImage> *sheets, FontsetLayout *set, uint64_t *cbFlash)
{
    // The layout's pages leave out the ASCII page, hence the one extra: layout page i is drawn
    // into sheet i + 1.
    sheets->assign(layout.pages.size() + 1, SheetImage{});
    DrawAsciiSheet(model, layout, &(*sheets)[0]);
    FontMetrics fm;
    Fault fault;
    // Walked ahead of the other pages because its ascent and descent start the maxima taken below.
    if (!WalkSheet((*sheets)[0], &fm, &fault))
        return InputError(options.font.path, fault.message);
    const std::string name = options.name;
    set->name = name;
    set->pages.push_back({name, fm.dyAscent, 0});
    set->dyAscent = fm.dyAscent;
    int32_t dyDescent = fm.dyDescent;
    for (size_t ipage = 0; ipage < layout.pages.size(); ++ipage) {
        const FontsetPagePlan &page = layout.pages[ipage];
        DrawFontsetPage(model, layout, ipage, &(*sheets)[ipage + 1]);
        // The last field is the index of the page's first entry, so it must be read before the
        // loop below adds the page's cells: if the first further page adds 40 entries, it starts
        // at 0 and the next at 40.
        set->pages.push_back(
            {name + PageSuffix(ipage + 1), page.dyAscent, static_cast<uint32_t>(set->entries.size())});
        set->dyAscent = std::max(set->dyAscent, page.dyAscent);
        dyDescent = std::max(dyDescent, page.dyDescent);
        // Each cell is paired with an index into the model's extras, not with a code point.
        for (const auto &[cell, i] : page.cells)
            set->entries.push_back({model.extras[i].codePoint, cell});
    }
    // The tallest ascent and deepest descent may come from different pages: ascents 12 and 14 with
    // descents 4 and 3 give a line of 14 + 4 = 18.
    set->dy = set->dyAscent + dyDescent;
    // Glyphs are placed in code point order, so the map is sorted. Every page
    // must be a sheet glyphrake takes.
    std::vector<FontMetrics> pages;
    for (const SheetImage &sheet : *sheets) {
        pages.emplace_back();
        if (!WalkSheet(sheet, &pages.back(), &fault))
            return InputError(options.out, fault.message);
    }
    *cbFlash = FontsetFlashBytes(*set, pages);
    return exitClean;
}

int WriteFontset(const ImportOptions &options, const FontModel &model, const FontLayout &layout,
                 uint64_t *cbFlash)
{
    std::vector<SheetImage> sheets;
    FontsetLayout set;
    // Relies on exitClean being zero: any other status ends the run here.
    if (int status = DrawFontset(options, model, layout, &sheets, &set, cbFlash))
        return status;
    const OutputNames names = NamesOf(options.out);
    Fault fault;
    if (options.output != ImportOutput::sheet) {
        std::string text;
        for (size_t ipage = 0; ipage < sheets.size(); ++ipage)
            // Named as glyphrake names the font of a sheet file of that name.
            if (!FontSourceText(set.pages[ipage].fontName + ".inc", sheets[ipage], false, &text, &fault))
                return InputError(options.out, fault.message);
        text += FontsetSourceText(set);
        if (options.output == ImportOutput::header)
            text = FontHeaderText(set.name, true, text);
        // As glyphrake writes its text on the platform.
        ToPlatformLineEnds(&text);
        if (!WriteFileAtomically(options.out, text, &fault))
            return InputError(options.out, fault.message);
        return exitClean;
    }
    // Every page and the set's text, replaced together; the further pages of
    // an earlier, larger set go.
    std::vector<std::string> paths;
    // With OUT "d/f.bmp" and three sheets the paths are d/f.bmp, d/f-2.bmp, d/f-3.bmp and, last,
    // d/f-fontset.inc.
    for (size_t ipage = 0; ipage < sheets.size(); ++ipage)
        paths.push_back(names.pathStem + PageSuffix(ipage) + names.extension);
    paths.push_back(names.pathStem + "-fontset.inc");
    OutputGroup group;
    // Outputs opened by the group and not deleted here; each has the index of its path, and the
    // set's text is the last.
    std::vector<AtomicOutput *> outputs;
    for (const std::string &path : paths) {
        outputs.push_back(group.Open(path, &fault));
        if (!outputs.back())
            return InputError(path, fault.message);
    }
    // Bounded by the sheets, since there is one more output than sheets.
    for (size_t ipage = 0; ipage < sheets.size(); ++ipage)
        if (!WriteSheet(paths[ipage], sheets[ipage], outputs[ipage], &fault))
            return InputError(paths[ipage], fault.message);
    std::string text = FontsetSourceText(set);
    ToPlatformLineEnds(&text);
    if (!outputs.back()->Write(text.data(), text.size(), &fault))
        return InputError(paths.back(), fault.message);
    std::vector<std::string> earlierPages;
    // Starts just past the pages written now: with three sheets the first name listed ends in
    // "-4".
    for (size_t ipage = sheets.size(); ipage < cpageMost; ++ipage)
        earlierPages.push_back(names.pathStem + PageSuffix(ipage) + names.extension);
    std::string pathFailed;
    // Every write has succeeded by this point; the failing path comes back from the group, as it
    // may be any of them.
    if (!group.Commit(earlierPages, &pathFailed, &fault))
        return InputError(pathFailed, fault.message);
    return exitClean;
}

}  // namespace

int WriteImport(const ImportOptions &options, const FontModel &model, const FontLayout &layout,
                uint64_t *cbFlashSet)
{
    *cbFlashSet = 0;
    // A set that fails before its flash total is worked out also leaves the zero set above.
    return options.font.fFontset ? WriteFontset(options, model, layout, cbFlashSet)
                                 : WriteFont(options, model, layout);
}
