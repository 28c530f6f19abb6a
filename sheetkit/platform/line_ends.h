// Text for the user's own editor, as the converters' output is.
#pragma once

#include <string>

// LF line ends on Linux, CR LF on Windows.
void ToPlatformLineEnds(std::string *text);
