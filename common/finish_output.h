#pragma once

// Flushes standard output at the end of a successful run. Returns 0, or, when
// any write to standard output failed, names the system's reason on standard
// error after toolName and returns 255.
int FinishOutput(const char *toolName);
