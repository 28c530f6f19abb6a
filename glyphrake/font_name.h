#pragma once

#include <string>

// The sheet's base name up to its last ".", cut to 1024 characters first,
// with "Mono" appended in mono mode.
std::string DeriveFontName(const char *path, bool fMono);
