/*
 * Backs the converters' streams with open_memstream and fmemopen, or on Windows with scratch
 * files. A TextSink is opened, written through File() and closed once; Close resets file_, so the
 * destructor closes only a sink left open. OpenBytes goes the other way and turns bytes into a
 * stream to read.
 */
#include "sheetkit/platform/memory_file.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>

namespace {

// "T" keeps the file in the cache, "D" deletes it when it is closed.
FILE *OpenScratchFile()
{
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    if (length == 0 || length > MAX_PATH || GetTempFileNameW(folder, L"skt", 0, name) == 0)
        return nullptr;
    // GetTempFileNameW has already created the file, so a failed open has to delete it.
    FILE *file = _wfopen(name, L"w+bTD");
    if (!file)
        DeleteFileW(name);
    return file;
}

}  // namespace

TextSink::~TextSink()
{
    if (file_)
        fclose(file_);
}

bool TextSink::Open()
{
    file_ = OpenScratchFile();
    return file_ != nullptr;
}

bool TextSink::Close(std::string *text)
{
    bool ok = fflush(file_) == 0 && fseek(file_, 0, SEEK_END) == 0;
    const long size = ok ? ftell(file_) : -1;
    ok = ok && size >= 0 && fseek(file_, 0, SEEK_SET) == 0;
    if (ok) {
        text->resize(static_cast<size_t>(size));
        ok = size == 0 || fread(&(*text)[0], 1, text->size(), file_) == text->size();
    }
    // fclose stands first so that it runs even when an earlier step failed.
    ok = fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
}

FILE *OpenBytes(std::vector<uint8_t> *bytes)
{
    FILE *file = OpenScratchFile();
    if (!file)
        return nullptr;
    if ((!bytes->empty() && fwrite(bytes->data(), 1, bytes->size(), file) != bytes->size()) ||
        fseek(file, 0, SEEK_SET) != 0) {
        fclose(file);
        return nullptr;
    }
    return file;
}

#else

TextSink::~TextSink()
{
    if (file_)
        fclose(file_);
    free(buffer_);
}

bool TextSink::Open()
{
    file_ = open_memstream(&buffer_, &size_);
    return file_ != nullptr;
}

bool TextSink::Close(std::string *text)
{
    // Closing comes first because it brings buffer_ and size_ up to date.
    const bool ok = fclose(file_) == 0;
    file_ = nullptr;
    if (ok && buffer_)
        text->assign(buffer_, size_);
    free(buffer_);
    buffer_ = nullptr;
    return ok;
}

FILE *OpenBytes(std::vector<uint8_t> *bytes)
{
    // The stream reads the vector's own storage, which must stay alive and unresized until fclose.
    return fmemopen(bytes->data(), bytes->size(), "rb");
}

#endif
