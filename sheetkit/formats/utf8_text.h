// UTF-8 as sheetkit reads it from the command line and from text files, and
// writes it into messages and comments.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t codePointMost = 0x10FFFF;

// The code points of text in order. False, with the byte offset of the first
// malformed sequence (a stray continuation byte, an overlong form, a
// surrogate, a sequence cut short), when text is not well-formed UTF-8.
bool DecodeUtf8(const std::string &text, std::vector<uint32_t> *codePoints, size_t *offsetBad);

// The code point's UTF-8 bytes; it must be at most U+10FFFF.
std::string EncodeUtf8(uint32_t codePoint);

// "U+00E4 'ä'": the code point and, when it prints, its character (not for
// controls, format characters such as the bidi controls, the line and
// paragraph separators, surrogates and noncharacters).
std::string ShownCodePoint(uint32_t codePoint);
