// Linked into every fuzz target in place of common/report.cpp: a target that
// also linked the real reporter would fail to link on the duplicate symbol.
#include "fuzz/tool_exit.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "common/report.h"

void FailWithUsage(const char *format, ...)
{
    ToolExit exit;
    va_list args;
    va_start(args, format);
    vsnprintf(exit.message, sizeof exit.message, format, args);
    va_end(args);
    exit.message[sizeof exit.message - 1] = '\0';
    throw exit;
}

void FuzzFinding(const char *what, const char *detail)
{
    // Straight to descriptor 2: a run may have stderr pointing into memory.
    dprintf(2, "FUZZ FINDING: %s%s%s\n", what, *detail ? ": " : "", detail);
    abort();
}

void SilenceStandardOutput()
{
    if (!freopen("/dev/null", "w", stdout))
        FuzzFinding("cannot send standard output to /dev/null");
}
