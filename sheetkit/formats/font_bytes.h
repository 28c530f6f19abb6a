// A font file's bytes, read only when its first bytes are those of a font
// that FreeType may read, and no more of them than any font takes.
#pragma once

#include <cstdint>
#include <string>

#include "common/fault.h"

// Larger than any font of Debian's font packages, CJK collections included.
constexpr int64_t cbFontMost = 256 << 20;

// Whether the first bytes begin a TrueType or OpenType font or collection,
// a WOFF font, a BDF font, a PCF font or a gzip or compress stream (a
// compressed PCF font).
bool StartsLikeFont(const std::string &head);

bool ReadFontFile(const std::string &path, std::string *contents, Fault *fault);
