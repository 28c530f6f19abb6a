// The C tokens of the converters' output text: enough to read their
// constants and brace-enclosed lists the way a compiler would. Comments are
// dropped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fault.h"

struct CToken {
    enum Kind { identifier, number, character, punctuation } kind;
    std::string text;    // as written
    uint64_t value = 0;  // a number's value or a character's code
    int32_t line = 0;    // counted from 1
};

// Numbers are decimal or 0x hexadecimal, at most 0xFFFFFFFF; a character
// constant is one plain character or \' or \\.
bool TokenizeC(const std::string &text, std::vector<CToken> *tokens, Fault *fault);
