/*
 * Formats a failure message over the Fault's earlier one, so no argument may point into that
 * buffer.
 */
#include "common/fault.h"

#include <cstdarg>
#include <cstdio>

bool SetFault(Fault *fault, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(fault->message, sizeof fault->message, format, args);
    va_end(args);
    return false;
}
