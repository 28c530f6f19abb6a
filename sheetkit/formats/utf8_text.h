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

// Unicode's character data, from utf8proc:

// Well-formed UTF-8 text in its composed form (NFC): "e" and U+0301 become
// U+00E9. Throws std::bad_alloc when memory runs out.
std::string ComposedText(const std::string &text);

// The code points the character's canonical decomposition is made of, in
// order: U+1E09 gives "c", U+0327, U+0301; one that has none gives itself.
std::vector<uint32_t> CanonicalParts(uint32_t codePoint);

// The characters that well-formed text (its code points given too) asks a
// font set for: those that composing it (NFC) makes of several, so that "e"
// and U+0301 ask for U+00E9, and every character of its own but the
// combining marks that composing took in (one that composing only puts
// another in place of, such as U+2126 for U+03A9, stays as it is).
// *composedMade gets those that composing made. Each sorted, each once.
void CharactersAskedBy(const std::string &text, std::vector<uint32_t> codePoints,
                       std::vector<uint32_t> *asked, std::vector<uint32_t> *composedMade);

// A combining mark (U+0301, U+0307, ...), which text puts after the
// character it marks.
bool IsCombiningMark(uint32_t codePoint);

// A character of a right-to-left script (Hebrew, Arabic, ...), which text
// holds in reading order.
bool IsRightToLeft(uint32_t codePoint);
