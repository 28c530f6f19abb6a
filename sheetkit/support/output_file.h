// Output files are written to a temporary file in the same folder that
// replaces the target, so a failed or killed run leaves no half file.
#pragma once

#include <string>

#include "common/fault.h"
#include "sheetkit/platform/atomic_output.h"
#include "sheetkit/platform/line_ends.h"  // ToPlatformLineEnds, for the text written here

bool WriteFileAtomically(const std::string &path, const std::string &contents, Fault *fault);
