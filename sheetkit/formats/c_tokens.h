// The C tokens of the converters' output text: enough to read their
// constants and brace-enclosed lists the way a compiler would. Comments are
// dropped. Tokens are read one at a time and point into the text, so reading
// costs no memory beyond the text itself.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/fault.h"

struct CToken {
    enum Kind { identifier, number, character, punctuation, end } kind = end;
    std::string_view text;  // as written, within the text read
    uint64_t value = 0;     // a number's value or a character's code
    int32_t line = 0;       // counted from 1
};

// Where reading stands in a text; a copy is a place to come back to.
struct CCursor {
    std::string_view text;
    size_t offset = 0;
    int32_t line = 1;
};

// The start of text, past a UTF-8 byte order mark.
CCursor StartOfText(std::string_view text);

// The next token, of kind end at the end of the text. Numbers are integer
// literals as C++14 writes them (decimal, octal with a leading 0, 0x hex, 0b
// binary, ' between digits, a u, l or ll suffix) up to 0xFFFFFFFF; a
// character constant is one plain character or \' or \\.
bool NextToken(CCursor *cursor, CToken *token, Fault *fault);

// True for a punctuation token spelled as punctuation.
bool IsPunctuation(const CToken &token, const char *punctuation);

// Past an element of a brace-enclosed list: its comma and the next element's
// token, or the closing brace itself. list names the list in the message.
bool NextListToken(CCursor *cursor, CToken element, CToken *next, const char *list, Fault *fault);
