#pragma once

// Marks a function that takes a printf format and its arguments, for the
// compiler to check them. MinGW's printf (with __USE_MINGW_ANSI_STDIO) is
// GNU's, which takes %zu and %lld, not msvcrt's that "printf" means there.
#ifdef __MINGW32__
#define PRINTF_FORMAT(formatIndex, firstArgument)                                                            \
    __attribute__((format(gnu_printf, formatIndex, firstArgument)))
#else
#define PRINTF_FORMAT(formatIndex, firstArgument) __attribute__((format(printf, formatIndex, firstArgument)))
#endif
