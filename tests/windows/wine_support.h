// Running the Windows build's programs under wine, for the Windows tests.
// WINDOWS_BUILD_DIR names the cross build (cmake/mingw-w64-x86_64.cmake);
// its wine prefix is made on first use inside this build tree.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"

extern const std::string kWindowsBuild;
extern const std::string kSheetkitExe;

// Whether glyphrake.exe, pixbake.exe and sheetkit.exe are all there.
bool WindowsProgramsAreThere();

// Makes the wine prefix once, by whichever test comes first; the others wait.
bool WinePrefixIsReady();

// Skipped with the reason on a developer's machine, a failure in CI.
#define REQUIRE_WINDOWS_BUILD()                                                                              \
    do {                                                                                                     \
        REQUIRE_TOOL(WINE64, "wine64");                                                                      \
        if (!WindowsProgramsAreThere()) {                                                                    \
            const std::string why = kWindowsBuild.empty()                                                    \
                                        ? "no Windows build: configure with -DWINDOWS_BUILD_DIR=DIR"         \
                                        : "no .exe files in " + kWindowsBuild + ": build it first";          \
            if (getenv("CI"))                                                                                \
                FAIL() << why;                                                                               \
            GTEST_SKIP() << why;                                                                             \
        }                                                                                                    \
        ASSERT_TRUE(WinePrefixIsReady()) << "making the wine prefix " WINE_PREFIX " failed";                 \
    } while (0)

ToolRun RunExe(const std::string &exe, std::vector<std::string> args);

// A Linux path as a Windows user types it: drive Z: (wine's view of "/")
// and backslashes.
std::string WindowsPath(const std::string &linuxPath);

// The wine prefix's C: drive as a Linux folder.
std::string WineDriveC();
