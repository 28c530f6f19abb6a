#include "formats/font_source_file.h"

#include <cstdio>
#include <cstdlib>

#include "cell_walk.h"
#include "font_name.h"
#include "font_source_writer.h"
#include "sheet_check.h"
#include "support/output_file.h"

bool WriteFontSourceFile(const std::string &path, const SheetImage &image, bool fMono, Fault *fault)
{
    Sheet sheet;
    if (!CheckSheet(image.pixels.data(), static_cast<int32_t>(image.pixels.size()), &sheet, fault))
        return false;
    // As glyphrake's command line leaves them with no leading values given.
    FontMetrics fm{};
    fm.fMono = fMono;
    fm.vleading = 1;
    fm.hleading = 1;
    fm.fontName = DeriveFontName(path.c_str(), fMono);
    if (!WalkCells(sheet, &fm, fault))
        return false;

    char *buffer = nullptr;
    size_t size = 0;
    FILE *text = open_memstream(&buffer, &size);
    if (!text)
        return SetFault(fault, "out of memory for the font source text");
    const bool fWritten = WriteFontSourceTo(text, fm, sheet, fault);
    const bool fClosed = fclose(text) == 0;
    std::string contents = fWritten && fClosed && buffer ? std::string(buffer, size) : std::string();
    free(buffer);
    if (!fWritten)
        return false;
    if (!fClosed)
        return SetFault(fault, "out of memory for the font source text");
    return WriteFileAtomically(path, contents, fault);
}
