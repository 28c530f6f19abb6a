/*
 * Hands import's arguments to the font-set or the single-sheet path, by their options.
 */
#include "commands/import.h"

#include "commands/import_pages.h"
#include "commands/import_sheet.h"

int RunImport(const std::vector<std::string> &args)
{
    return IsFontsetRequest(args) ? RunImportFontset(args) : RunImportSheet(args);
}
