#include "common/finish_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int FlushStandardOutputReason()
{
    // A write that failed earlier left its reason in errno; a failing flush
    // sets a fresh one.
    int reason = errno;
    if (fflush(stdout) != 0)
        reason = errno;
    else if (!ferror(stdout))
        return 0;
    return reason != 0 ? reason : EIO;
}

bool FlushStandardOutput(const char *toolName)
{
    const int reason = FlushStandardOutputReason();
    if (reason == 0)
        return true;
    fprintf(stderr, "%s: error writing standard output: %s\n", toolName, strerror(reason));
    return false;
}

int FinishOutput(const char *toolName)
{
    return FlushStandardOutput(toolName) ? 0 : 255;
}
