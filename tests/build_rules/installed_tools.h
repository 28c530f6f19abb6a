// The project installed once for a test program, as a user installs it.
#pragma once

#include <string>

#include "tests/support/run_tool.h"

struct InstalledTools {
    explicit InstalledTools(const std::string &folder);
    ScratchDir dir;
    std::string prefix;
    ToolRun run;  // cmake --install's
};

// Made by the first test that needs it, in a scratch folder's folder of that
// call's name, and removed when the program ends: CTest runs each test in a
// program of its own.
const InstalledTools &Installation(const std::string &folder);
