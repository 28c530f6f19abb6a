#pragma once

#include <cstdlib>
#include <string>

// The tools a test needs from outside the build (a cross compiler, man):
// a test that lacks one is skipped on a developer's machine and fails in CI,
// where .ci/run installs them.
#define REQUIRE_TOOL(path, package)                                                                          \
    do {                                                                                                     \
        if (!ToolIsThere(path)) {                                                                            \
            if (getenv("CI"))                                                                                \
                FAIL() << (path) << " is missing: install " << (package);                                    \
            GTEST_SKIP() << (path) << " is missing: install " << (package);                                  \
        }                                                                                                    \
    } while (0)

bool ToolIsThere(const std::string &path);
bool FileIsThere(const std::string &path);  // readable

// The same for the Debian fonts the tests read (.ci/packages/test).
#define REQUIRE_FONT(path)                                                                                   \
    do {                                                                                                     \
        if (!FileIsThere(path)) {                                                                            \
            if (getenv("CI"))                                                                                \
                FAIL() << (path) << " is missing: install the fonts in .ci/packages/test";                   \
            GTEST_SKIP() << (path) << " is missing: install the fonts in .ci/packages/test";                 \
        }                                                                                                    \
    } while (0)
