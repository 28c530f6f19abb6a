/*
 * Turns characters and counts into message text, taking only ASCII 0x20 to 0x7E as printable,
 * whatever the locale.
 */
#include "sheetkit/support/wording.h"

#include <cstdio>

namespace {

bool Prints(int ch)
{
    return ch >= 0x20 && ch < 0x7F;
}

}  // namespace

std::string ShownChar(int ch)
{
    char text[16];
    if (Prints(ch))
        snprintf(text, sizeof text, "'%c'", ch);
    else
        snprintf(text, sizeof text, "0x%02X", ch & 0xFF);
    return text;
}

std::string CodeAndChar(int ch)
{
    char code[8];
    // The mask keeps the code to two digits: -1 gives 0xFF.
    snprintf(code, sizeof code, "0x%02X", ch & 0xFF);
    return Prints(ch) ? code + (" " + ShownChar(ch)) : code;
}

std::string Counted(long long count, const char *one, const char *many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
