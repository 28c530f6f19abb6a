/*
 * Converts each argument in two calls, the first asking for the size and the second filling a
 * buffer of that size.
 */
#include "common/platform/utf8_arguments.h"

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#include <cstdlib>

char **Utf8Arguments(int argc, wchar_t **argv, const char *toolName)
{
    // Kept for the whole run, as the system's own argv is.
    char **utf8 = static_cast<char **>(calloc(static_cast<size_t>(argc) + 1, sizeof(char *)));
    // calloc leaves the entry after the last argument null. A null utf8, from calloc or from a
    // failed conversion below, ends the loop, so one bad argument fails the whole list.
    for (int i = 0; utf8 && i < argc; i++) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
        utf8[i] = size > 0 ? static_cast<char *>(malloc(static_cast<size_t>(size))) : nullptr;
        if (!utf8[i] || WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, utf8[i], size, nullptr, nullptr) != size)
            utf8 = nullptr;
    }
    if (!utf8)
        fprintf(stderr, "%s: out of memory for the command line\n", toolName);
    return utf8;
}
#endif
