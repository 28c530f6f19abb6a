// The fuzz targets' stand-in for the shared reporter. Instead of printing the
// banner and ending the process, FailWithUsage throws ToolExit with the
// message formatted as the reporter formats it, so that a target can tell a
// failure the rules expect from one that must never happen.
#pragma once

struct ToolExit {
    char message[1024];
};

// Ends the run as a finding: names the target's broken promise and the
// message, then aborts so that libFuzzer keeps the input.
[[noreturn]] void FuzzFinding(const char *what, const char *detail = "");

// Aborts with what as the finding unless condition holds.
inline void Require(bool condition, const char *what)
{
    if (!condition)
        FuzzFinding(what);
}

// Sends standard output, which the tools write their text to, into /dev/null.
void SilenceStandardOutput();
