// Stands in for <lcdfont/panel.h> when a panel firmware is built for the
// host: PANEL is a SCREEN in memory, and at the program's end its 130 x 130
// bytes are written to standard output, rows from the top.
#pragma once

#include <lcdfont/font.h>

#include "screen_host.h"

struct PANEL : SCREEN {
    void Begin() {}
    ~PANEL() { fwrite(apx.data(), 1, apx.size(), stdout); }
};
