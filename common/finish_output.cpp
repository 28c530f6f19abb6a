#include "finish_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

int FinishOutput(const char *toolName)
{
    // A write that failed earlier left its reason in errno; a failing flush
    // sets a fresh one.
    int reason = errno;
    if (fflush(stdout) != 0)
        reason = errno;
    else if (!ferror(stdout))
        return 0;
    if (reason == 0)
        reason = EIO;
    fprintf(stderr, "%s: error writing standard output: %s\n", toolName, strerror(reason));
    return 255;
}
