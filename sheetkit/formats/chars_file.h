// A chars file: UTF-8 text, such as a firmware's own strings, whose
// characters a font set is asked for.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/fault.h"

// More text than any firmware holds: a file past it is no chars file.
constexpr size_t cbCharsFileMost = 16 * 1024 * 1024;

// The characters the file's text asks a font set for, each once, sorted,
// and those of them that composing its text made (see CharactersAskedBy);
// a byte order mark at its start is no character of it. The bytes are
// decoded as they are read, so a file that is not text (a NUL byte,
// malformed UTF-8) or that runs past cbCharsFileMost is refused without
// reading on, whatever its size.
bool ReadCharsFile(const std::string &path, std::vector<uint32_t> *codePoints,
                   std::vector<uint32_t> *composedMade, Fault *fault);
