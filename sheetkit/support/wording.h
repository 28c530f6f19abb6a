// How messages show a character and a count.
#pragma once

#include <string>

// 'A' between quotes when the character prints, else its code: 0x7F.
std::string ShownChar(int ch);

// A character's code, then the character itself when it prints:
// "0x41 'A'", "0x7F".
std::string CodeAndChar(int ch);

// The count and its noun, the plural unless the count is 1: "1 entry",
// "2 entries".
std::string Counted(long long count, const char *one, const char *many);
