// The lines import ends with on standard error: what was drawn from the
// font, whether mono mode fits it, and a font set's missing characters and
// pages.
#pragma once

#include <cstdint>

#include "sheetkit/font/font_layout.h"
#include "sheetkit/font/font_model.h"
#include "sheetkit/import/import_options.h"

// cbFlashSet: what WriteImport gives.
void ReportImport(const ImportOptions &options, const FontModel &model, const FontLayout &layout,
                  uint64_t cbFlashSet);
