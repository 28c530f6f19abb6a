#include "tests/support/run_tool.h"
#include "tests/windows/wine_support.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

const std::string kWindowsBuild = WINDOWS_BUILD_DIR;
const std::string kSheetkitExe = WINDOWS_BUILD_DIR "/sheetkit/sheetkit.exe";

bool WindowsProgramsAreThere()
{
    for (const char *exe : {"/glyphrake/glyphrake.exe", "/pixbake/pixbake.exe", "/sheetkit/sheetkit.exe"})
        if (!ToolIsThere(kWindowsBuild + exe))
            return false;
    return true;
}

// The prefix is made once, by whichever test comes first; the others wait on
// the lock. Its marker holds the wine version that made it: a prefix without
// one is a broken attempt, and one from another wine would be updated by the
// next run, with messages; either is made anew.
bool WinePrefixIsReady()
{
    static const bool ready = [] {
        setenv("WINEPREFIX", WINE_PREFIX, 1);
        setenv("WINEDEBUG", "-all", 1);
        // No prompts to install .NET or a browser engine.
        setenv("WINEDLLOVERRIDES", "mscoree,mshtml=", 1);
        const std::string prefix = WINE_PREFIX;
        const std::string marker = prefix + "/made-for-tests";
        const int lock = open((prefix + ".lock").c_str(), O_CREAT | O_RDWR, 0644);
        if (lock < 0 || flock(lock, LOCK_EX) != 0)
            return false;
        const std::string version = RunTool(WINE64, {"--version"}).out;
        bool made = !version.empty() && ReadFile(marker) == version;
        if (!made) {
            std::error_code ignored;
            std::filesystem::remove_all(prefix, ignored);
            ToolRun boot = RunTool(WINE64, {"wineboot", "--init"});
            // The server keeps the registry until it ends.
            ToolRun wait = RunTool(WINESERVER, {"--wait"});
            made = boot.status == 0 && wait.status == 0 && !version.empty() &&
                   static_cast<bool>(std::ofstream(marker) << version);
            if (!made)
                fprintf(stderr, "wineboot: %d %s%s\n", boot.status, boot.out.c_str(), boot.err.c_str());
        }
        close(lock);
        return made;
    }();
    return ready;
}

ToolRun RunExe(const std::string &exe, std::vector<std::string> args)
{
    args.insert(args.begin(), exe);
    return RunTool(WINE64, args);
}

std::string WindowsPath(const std::string &linuxPath)
{
    std::string path = "Z:";
    for (char c : linuxPath)
        path += c == '/' ? '\\' : c;
    return path;
}

std::string WineDriveC()
{
    return std::string(WINE_PREFIX) + "/drive_c";
}
