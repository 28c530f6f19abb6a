// The status of an open file, with its size in 64 bits on every system (on
// Windows, long, and so struct stat's size, is 32 bits).
#pragma once

#include <sys/stat.h>

#include <cstdio>

#ifdef _WIN32
using FileStatus = struct _stat64;
inline int StatusOf(FILE *file, FileStatus *status)
{
    return _fstat64(_fileno(file), status);
}
#else
using FileStatus = struct stat;
inline int StatusOf(FILE *file, FileStatus *status)
{
    return fstat(fileno(file), status);
}
#endif
