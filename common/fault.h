// How the sheet rules hand a failure back: the message formatted once, as the
// reporter would show it, so each tool decides how to report it.
#pragma once

#include "common/printf_format.h"

struct Fault {
    char message[1024] = "";
};

// Formats the message into fault (at most 1023 characters) and returns false,
// so a check can end with `return SetFault(...)`.
bool SetFault(Fault *fault, const char *format, ...) PRINTF_FORMAT(2, 3);
