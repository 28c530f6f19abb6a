/*
 * Turns text into a 32-bit number in one pass, computing unsigned so that overflow wraps.
 */
#include "common/decimal_argument.h"

#include <cstring>

int32_t ReadDecimalArgument(const char *text)
{
    // strchr also matches the terminating null, so the first test is what stops the loop at the
    // end.
    while (*text != '\0' && strchr(" \t\n\v\f\r", *text))
        ++text;
    bool negative = false;
    if (*text == '+' || *text == '-')
        negative = *text++ == '-';
    uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + static_cast<uint32_t>(*text - '0');
    if (negative)
        value = 0u - value;
    return static_cast<int32_t>(value);
}
