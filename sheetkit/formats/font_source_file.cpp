#include "sheetkit/formats/font_source_file.h"

#include "glyphrake/cell_walk.h"
#include "common/platform/file_names.h"
#include "glyphrake/font_name.h"
#include "glyphrake/font_source_writer.h"
#include "glyphrake/sheet_check.h"
#include "sheetkit/platform/memory_file.h"

std::string FontSourceName(const std::string &path, bool fMono)
{
    // glyphrake.exe keeps what a name holds after its last "/"; a Windows
    // user's folders end in "\\" or a drive's ":", which name no font.
    return DeriveFontName(path.c_str() + FileNameStart(path), fMono);
}

bool FontSourceText(const std::string &path, const SheetImage &image, bool fMono, std::string *text,
                    Fault *fault)
{
    Sheet sheet;
    if (!CheckSheet(image.pixels.data(), static_cast<int32_t>(image.pixels.size()), &sheet, fault))
        return false;
    // As glyphrake's command line leaves them with no leading values given.
    FontMetrics fm{};
    fm.fMono = fMono;
    fm.vleading = 1;
    fm.hleading = 1;
    fm.fontName = FontSourceName(path, fMono);
    if (!WalkCells(sheet, &fm, fault))
        return false;

    TextSink sink;
    if (!sink.Open())
        return SetFault(fault, "out of memory for the font source text");
    if (!WriteFontSourceTo(FileSink(sink.File()), fm, sheet, fault))
        return false;
    std::string contents;
    if (!sink.Close(&contents))
        return SetFault(fault, "out of memory for the font source text");
    text->append(contents);
    return true;
}
