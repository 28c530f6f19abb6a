/*
 * Opens and names files from UTF-8 strings. On Windows, OpenFile and WideFileName convert through
 * Utf16 and free the memory it returns; elsewhere OpenFile passes the bytes on unchanged.
 */
#include "common/platform/utf8_files.h"

#include <cerrno>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <windows.h>

namespace {

// The UTF-16 form of a UTF-8 string in memory from malloc, or nullptr.
wchar_t *Utf16(const char *text)
{
    // The length -1 makes count include the terminating null, so the converted string comes out
    // already terminated.
    const int count = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    wchar_t *wide =
        count > 0 ? static_cast<wchar_t *>(malloc(sizeof(wchar_t) * static_cast<size_t>(count))) : nullptr;
    if (wide && MultiByteToWideChar(CP_UTF8, 0, text, -1, wide, count) != count) {
        free(wide);
        wide = nullptr;
    }
    return wide;
}

}  // namespace

std::wstring WideFileName(const std::string &path)
{
    wchar_t *wide = Utf16(path.c_str());
    if (!wide)
        throw std::bad_alloc();
    std::wstring name(wide);
    free(wide);
    return name;
}

FILE *OpenFile(const char *path, const char *mode)
{
    wchar_t *widePath = Utf16(path);
    wchar_t *wideMode = Utf16(mode);
    FILE *file = widePath && wideMode ? _wfopen(widePath, wideMode) : nullptr;
    // When a conversion failed, _wfopen was never called and set no reason, so errno is set here;
    // a failed _wfopen keeps its own.
    if (!widePath || !wideMode)
        errno = ENOMEM;
    // free accepts null, which covers the case where only one of the two conversions succeeded.
    free(widePath);
    free(wideMode);
    return file;
}
#else
FILE *OpenFile(const char *path, const char *mode)
{
    return fopen(path, mode);
}
#endif

std::filesystem::path FilePath(const char *path)
{
    return std::filesystem::u8path(path);
}
