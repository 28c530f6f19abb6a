// Output files are written to a temporary file in the same folder that
// replaces the target, so a failed or killed run leaves no half file.
#pragma once

#include <string>

#include "fault.h"
#include "support/atomic_output.h"

bool WriteFileAtomically(const std::string &path, const std::string &contents, Fault *fault);

// Text for the user's own editor, as the converters' output is: LF line ends
// on Linux, CR LF on Windows.
void ToPlatformLineEnds(std::string *text);
