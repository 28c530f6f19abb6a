/*
 * Reads a whole sheet file into one heap buffer, has CheckSheet check it, and hands back the
 * sheet, the buffer and the open file together. The code goes straight on after FailWithUsage, so
 * it relies on that call not returning. ReleaseSheet ends the sheet's life too, since the sheet
 * points into the buffer.
 */
#include "glyphrake/sheet_loading.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/platform/file_size.h"
#include "common/report.h"
#include "glyphrake/sheet_check.h"
#include "common/platform/utf8_files.h"

LoadedSheet LoadSheet(const char *path)
{
    // A directory opens for reading here but holds no pixels.
    std::error_code ec;
    FILE *file = std::filesystem::is_directory(FilePath(path), ec) ? nullptr : OpenFile(path, "r");
    if (!file)
        FailWithUsage("can't open file \"%s\"\n", path);
    const int64_t size = SeekEndAndTell(file);
    fseek(file, 0, SEEK_SET);
    // A pipe has no size to tell.
    if (size < 0)
        FailWithUsage("error reading image file\n");
    if (size > INT32_MAX)
        FailWithUsage("image file is too large: %lld bytes", static_cast<long long>(size));

    // An empty file still gets one byte: malloc(0) may return null, which the next test would take
    // for out of memory.
    uint8_t *buffer = static_cast<uint8_t *>(malloc(size > 0 ? static_cast<size_t>(size) : 1));
    if (!buffer)
        FailWithUsage("out of memory for the %lld bytes of the image file", static_cast<long long>(size));
    if (fread(buffer, 1, static_cast<size_t>(size), file) != static_cast<size_t>(size))
        FailWithUsage("error reading image file\n");

    LoadedSheet loaded{{}, buffer, file};
    Fault fault;
    if (!CheckSheet(buffer, static_cast<int32_t>(size), &loaded.sheet, &fault))
        FailWithUsage("%s", fault.message);
    return loaded;
}

void ReleaseSheet(LoadedSheet *loaded)
{
    free(loaded->buffer);
    loaded->buffer = nullptr;
    fclose(loaded->file);
    loaded->file = nullptr;
}
