// sheetkit import --compact: the font model's glyphs as a compact font, its
// table and the text that holds it (lcdfont/compact.h draws it).
#pragma once

#include <cstddef>

#include "sheetkit/font/font_model.h"
#include "sheetkit/import/import_options.h"

// Writes OUT.inc or OUT.h, or reports why not; the exit status. *cbTable:
// the bytes of flash the font's table takes.
int WriteCompactImport(const ImportOptions &options, const FontModel &model, size_t *cbTable);

// What import says after the font's own line: a set's characters the font
// lacks, and the font's size.
void ReportCompactImport(const ImportOptions &options, const FontModel &model, size_t cbTable);
