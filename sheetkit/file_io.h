// Whole files in and out. Output goes to a temporary file in the same folder
// that is renamed over the target, so a failed run leaves no half file.
#pragma once

#include <string>

#include "fault.h"

bool ReadWholeFile(const std::string &path, std::string *contents, Fault *fault);
bool WriteFileAtomically(const std::string &path, const std::string &contents, Fault *fault);

// Flushes standard output and tells whether every write to it went through.
bool FlushStandardOutput(Fault *fault);
