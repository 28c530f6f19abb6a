#pragma once

// Flushes standard output. Returns 0 when every write to it went through,
// else the system's reason (EIO when none was left).
int FlushStandardOutputReason();

// Flushes standard output. Returns true, or, when that or any earlier write
// to standard output failed, names the system's reason on standard error
// after toolName and returns false.
bool FlushStandardOutput(const char *toolName);

// Flushes standard output at the end of a successful run. Returns 0, or 255
// when any write to standard output failed (said on standard error).
int FinishOutput(const char *toolName);
