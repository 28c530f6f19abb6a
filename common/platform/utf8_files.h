#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

// File names are UTF-8 strings on every system, as the programs get their
// arguments (see utf8_arguments.h). On Linux they are the bytes as they
// stand; on Windows they go to the system as UTF-16, so that a name outside
// the ANSI code page opens the file it names.

// fopen of a UTF-8 file name; nullptr, with errno set, when it fails.
FILE *OpenFile(const char *path, const char *mode);

// The file system path of a UTF-8 file name.
std::filesystem::path FilePath(const char *path);

#ifdef _WIN32
// The UTF-16 form of a UTF-8 file name, for the system's wide functions;
// throws std::bad_alloc when memory runs out.
std::wstring WideFileName(const std::string &path);
#endif
