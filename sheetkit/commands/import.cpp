// sheetkit import: the font read once through FreeType into a font model,
// its glyphs laid out in cells, and every output written from them.
#include "sheetkit/commands/import.h"

#include <cstdint>
#include <new>

#include "sheetkit/font/font_layout.h"
#include "sheetkit/font/font_model.h"
#include "sheetkit/font/font_opening.h"
#include "sheetkit/font/glyph_rendering.h"
#include "sheetkit/help_texts.h"
#include "sheetkit/import/compact_output.h"
#include "sheetkit/import/import_options.h"
#include "sheetkit/import/import_output.h"
#include "sheetkit/import/import_summary.h"
#include "sheetkit/support/reporter.h"

// Runs the import as a chain: parse the options, open the font, render it into a model, lay the
// model out, write the output and report it. Each step fills what the next one reads, and a
// nonzero status ends the run at once. The compact form writes from the model alone, using the
// layout just for its report.
int RunImport(const std::vector<std::string> &args)
{
    ImportOptions options;
    try {
        if (int status = ParseImportOptions(args, &options))
            return status;
        if (options.help)
            return PrintHelp(kImportHelp);
        OpenedFont font;
        if (int status = OpenFont(options.font, &font))
            return status;
        FontModel model;
        if (int status = RenderFontModel(options.font, &font, &model))
            return status;
        FontLayout layout;
        if (int status = LayOutFont(model, options.fInkSpacing, options.perBand, &layout))
            return status;
        if (options.fCompact) {
            size_t cbTable = 0;
            if (int status = WriteCompactImport(options, model, &cbTable))
                return status;
            // A copy, because options has to keep its font set flag for the compact report that
            // follows.
            ImportOptions font = options;  // the font's own line, without a set's pages
            font.font.fFontset = false;
            ReportImport(font, model, layout, 0);
            ReportCompactImport(options, model, cbTable);
            return exitClean;
        }
        uint64_t cbFlashSet = 0;
        if (int status = WriteImport(options, model, layout, &cbFlashSet))
            return status;
        ReportImport(options, model, layout, cbFlashSet);
        return exitClean;
    } catch (const std::bad_alloc &) {
        // The path is still empty if memory ran out before parsing set it, so the command's name
        // stands in.
        return InputError(options.font.path.empty() ? "import" : options.font.path, "out of memory");
    }
}
