// What import writes to OUT from the font model and its layout, in the form
// OUT's extension names: the ASCII sheet or glyphrake's text for it, or a
// font set's sheets and its text, that text as a header.
#pragma once

#include <cstdint>
#include <string>

#include "sheetkit/font/font_layout.h"
#include "sheetkit/font/font_model.h"
#include "sheetkit/import/import_options.h"

// Writes every output file, or reports why not; the exit status.
// *cbFlashSet: the bytes of flash a font set's tables take (0 for a font).
int WriteImport(const ImportOptions &options, const FontModel &model, const FontLayout &layout,
                uint64_t *cbFlashSet);
