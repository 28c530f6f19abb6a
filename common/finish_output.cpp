#include "finish_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool FlushStandardOutput(const char *toolName)
{
    // A write that failed earlier left its reason in errno; a failing flush
    // sets a fresh one.
    int reason = errno;
    if (fflush(stdout) != 0)
        reason = errno;
    else if (!ferror(stdout))
        return true;
    if (reason == 0)
        reason = EIO;
    fprintf(stderr, "%s: error writing standard output: %s\n", toolName, strerror(reason));
    return false;
}

int FinishOutput(const char *toolName)
{
    return FlushStandardOutput(toolName) ? 0 : 255;
}
