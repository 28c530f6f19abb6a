// The Windows build's glyphrake.exe and pixbake.exe under wine: every run of
// the shared table gives the Linux text with CR LF line ends and the same
// exit status; the sheet is read in text mode, the photo in binary mode;
// file sizes past 2 GiB, backslashes in a font name and the build banner
// come out as on Linux; the zip's programs run from an unpacked copy.
//
// WINDOWS_BUILD_DIR names the cross build (cmake/mingw-w64-x86_64.cmake);
// its wine prefix is made on first use inside this build tree.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/converters/converter_runs.h"
#include "tests/support/glyphrake_run.h"
#include "tests/support/pixbake_fixtures.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"
#include "tests/windows/wine_support.h"

namespace {

// SOURCE_DATE_EPOCH as the compilers read it; empty counts as unset.
const char *SourceDateEpoch()
{
    const char *epoch = getenv("SOURCE_DATE_EPOCH");
    return epoch && *epoch ? epoch : nullptr;
}

// From the macro, not kWindowsBuild, which another file initialises.
const std::string kGlyphrakeExe = WINDOWS_BUILD_DIR "/glyphrake/glyphrake.exe";
const std::string kPixbakeExe = WINDOWS_BUILD_DIR "/pixbake/pixbake.exe";
const std::string kZip = WINDOWS_BUILD_DIR "/lcd-converters-windows-x86_64.zip";

// The "Built on" line of a program's banner, line end included.
std::string BannerLine(const std::string &out)
{
    const size_t begin = out.find("Built on ");
    const size_t end = out.find('\n', begin);
    return begin == std::string::npos || end == std::string::npos ? "" : out.substr(begin, end - begin + 1);
}

// The Linux text with CR LF line ends. Two builds show the same build date
// and time when both had the same SOURCE_DATE_EPOCH, as .ci/run gives them;
// without it, the .exe's own banner line stands in for the Linux one.
std::string AsOnWindows(const std::string &linuxText, Converter tool)
{
    std::string text = WithCrLf(linuxText);
    if (SourceDateEpoch())
        return text;
    const std::string linuxLine =
        WithCrLf(BannerLine(RunTool(tool == Converter::Glyphrake ? GLYPHRAKE_PATH : PIXBAKE_PATH, {}).out));
    const std::string exeLine =
        BannerLine(RunExe(tool == Converter::Glyphrake ? kGlyphrakeExe : kPixbakeExe, {}).out);
    const size_t at = text.find(linuxLine);
    if (!linuxLine.empty() && at != std::string::npos)
        text.replace(at, linuxLine.size(), exeLine);
    return text;
}

class WindowsRunTest : public testing::TestWithParam<ConverterRun> {};

TEST_P(WindowsRunTest, GivesTheLinuxTextWithCrLf)
{
    REQUIRE_WINDOWS_BUILD();
    const ConverterRun &run = GetParam();
    ConverterRunFiles files(run);
    ToolRun result = RunExe(run.tool == Converter::Glyphrake ? kGlyphrakeExe : kPixbakeExe, files.args);
    EXPECT_EQ(result.out, AsOnWindows(files.expectedOut, run.tool));
    EXPECT_EQ(result.status, run.status);
    EXPECT_EQ(result.err, "");
}

INSTANTIATE_TEST_SUITE_P(Table, WindowsRunTest, testing::ValuesIn(ConverterRuns()),
                         [](const testing::TestParamInfo<ConverterRun> &info) {
                             return ConverterRunName(info.param, info.index);
                         });

// A sheet is read in text mode: a CR LF pair reads as one byte and 0x1A ends
// the file, so such a sheet reads short. A lone CR passes as it is.
TEST(WindowsBuild, ReadsTheSheetInTextMode)
{
    REQUIRE_WINDOWS_BUILD();
    const std::string tiny = SheetFromArt(kTinyArt);
    struct Case {
        const char *what;
        std::string sheet;
        std::string linuxMessage;
        std::string windowsMessage;
    } const cases[] = {
        {"CR LF in a cell", tiny.substr(0, 20) + "\r\n" + tiny.substr(22),
         "unknown pixel value 13 at offset 20", "error reading image file\n"},
        {"0x1A in a cell", tiny.substr(0, 20) + "\x1A" + tiny.substr(21),
         "unknown pixel value 26 at offset 20", "error reading image file\n"},
        {"0x1A as the last byte", tiny.substr(0, tiny.size() - 1) + "\x1A",
         "unknown pixel value 26 at offset " + std::to_string(tiny.size() - 1), "error reading image file\n"},
        {"lone CR", tiny.substr(0, 20) + "\r" + tiny.substr(21), "unknown pixel value 13 at offset 20",
         "unknown pixel value 13 at offset 20"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TempFile sheet(c.sheet, "Tiny.raw");
        ToolRun onLinux = Glyphrake({sheet.path});
        EXPECT_EQ(onLinux.out, GlyphrakeFailure(c.linuxMessage));
        ToolRun onWindows = RunExe(kGlyphrakeExe, {sheet.path});
        EXPECT_EQ(onWindows.out, AsOnWindows(GlyphrakeFailure(c.windowsMessage), Converter::Glyphrake));
        EXPECT_EQ(onWindows.status, 255);
    }
}

// On Windows a backslash separates folders when the file is opened, but the
// font name keeps it, as it keeps every byte after the last "/". The Linux
// run reads a file whose name holds the backslash, from the same argument.
TEST(WindowsBuild, KeepsBackslashesInTheFontName)
{
    REQUIRE_WINDOWS_BUILD();
    ScratchDir dir;
    const std::string sheet = SheetFromArt(kTinyArt);
    std::filesystem::create_directory(dir.Path("fonts"));
    dir.Write("fonts/Tiny.raw", sheet);
    dir.Write("fonts\\Tiny.raw", sheet);
    const std::string path = dir.Path("fonts\\Tiny.raw");
    ToolRun onLinux = Glyphrake({path});
    ASSERT_EQ(onLinux.status, 0);
    EXPECT_EQ(onLinux.out.rfind("/* font base name is \"fonts\\Tiny\" */\n", 0), 0u) << onLinux.out;
    EXPECT_NE(onLinux.out.find("FONT g_fontfonts_Tiny("), std::string::npos) << onLinux.out;
    ToolRun onWindows = RunExe(kGlyphrakeExe, {path});
    EXPECT_EQ(onWindows.out, WithCrLf(onLinux.out));
    EXPECT_EQ(onWindows.status, 0);
}

// A file name outside ASCII names the same file as on Linux, and the font
// name in the text holds the same UTF-8 bytes. A name that the ANSI code
// page cannot hold would be changed to its best fit there (Omega to "O"), so
// a file of that name stands beside each, for the wrong one to be taken.
TEST(WindowsBuild, OpensFilesOfNonAsciiNamesAsOnLinux)
{
    REQUIRE_WINDOWS_BUILD();
    ScratchDir dir;
    const std::string tiny = SheetFromArt(kTinyArt);
    const std::string photo = Photo({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    struct Case {
        const char *name;
        const char *bestFit;  // nullptr: none, the name cannot be opened at all
    } const cases[] = {
        {"\u03A9-greek", "O-greek"},
        {"\u5B57\u4F53-cjk", nullptr},
        {"\u00E9-latin", "e-latin"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string sheet = dir.Write(std::string(c.name) + ".raw", tiny);
        const std::string picture = dir.Write(std::string(c.name) + ".rgb", photo);
        if (c.bestFit) {
            dir.Write(std::string(c.bestFit) + ".raw", "not this one");
            dir.Write(std::string(c.bestFit) + ".rgb", "not this one");
        }
        ToolRun onLinux = Glyphrake({sheet});
        ASSERT_EQ(onLinux.status, 0) << onLinux.out;
        ASSERT_NE(onLinux.out.find(std::string("font base name is \"") + c.name + "\""), std::string::npos);
        ToolRun onWindows = RunExe(kGlyphrakeExe, {sheet});
        EXPECT_EQ(onWindows.out, AsOnWindows(onLinux.out, Converter::Glyphrake));
        EXPECT_EQ(onWindows.status, 0);
        ToolRun photoOnLinux = RunTool(PIXBAKE_PATH, {"2", "2", picture});
        ASSERT_EQ(photoOnLinux.status, 0) << photoOnLinux.out;
        ToolRun photoOnWindows = RunExe(kPixbakeExe, {"2", "2", picture});
        EXPECT_EQ(photoOnWindows.out, AsOnWindows(photoOnLinux.out, Converter::Pixbake));
        EXPECT_EQ(photoOnWindows.status, 0);
    }
}

// long is 32 bits on Windows; the sizes are measured in 64.
TEST(WindowsBuild, TellsTheSizeOfAFileOf3GiB)
{
    REQUIRE_WINDOWS_BUILD();
    TempFile huge("", "huge.raw");
    ASSERT_EQ(truncate(huge.path.c_str(), 3LL << 30), 0);
    ToolRun glyphrake = RunExe(kGlyphrakeExe, {huge.path});
    EXPECT_EQ(glyphrake.out, AsOnWindows(GlyphrakeFailure("image file is too large: 3221225472 bytes"),
                                         Converter::Glyphrake));
    EXPECT_EQ(glyphrake.status, 255);
    ToolRun pixbake = RunExe(kPixbakeExe, {"130", "130", huge.path});
    EXPECT_EQ(pixbake.out, AsOnWindows(PixbakeFailure("file size is 3221225472, but needs to be 50700\n"),
                                       Converter::Pixbake));
    EXPECT_EQ(pixbake.status, 255);
}

// __DATE__ and __TIME__ come from SOURCE_DATE_EPOCH in both compilers, as
// UTC; .ci/run sets it for every build.
TEST(WindowsBuild, BannerShowsTheBuildTimeOfSourceDateEpoch)
{
    REQUIRE_WINDOWS_BUILD();
    const char *epoch = SourceDateEpoch();
    if (!epoch) {
        if (getenv("CI"))
            FAIL() << "SOURCE_DATE_EPOCH is not set";
        GTEST_SKIP() << "SOURCE_DATE_EPOCH is not set: build both with it and run the tests with it";
    }
    const time_t seconds = static_cast<time_t>(strtoll(epoch, nullptr, 10));
    struct tm utc {};
    gmtime_r(&seconds, &utc);
    static const char *const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char line[64];
    snprintf(line, sizeof line, "Built on %s %2d %04d at %02d:%02d:%02d\n", months[utc.tm_mon], utc.tm_mday,
             utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
    EXPECT_EQ(BannerLine(Glyphrake({}).out), line);
    EXPECT_EQ(BannerLine(RunTool(PIXBAKE_PATH, {}).out), line);
    EXPECT_EQ(BannerLine(RunExe(kGlyphrakeExe, {}).out), WithCrLf(line));
    EXPECT_EQ(BannerLine(RunExe(kPixbakeExe, {}).out), WithCrLf(line));
}

// Linked statically: nothing but the system's own DLLs.
TEST(WindowsBuild, ProgramsNeedNoDllOfTheirOwn)
{
    REQUIRE_WINDOWS_BUILD();
    REQUIRE_TOOL(MINGW_OBJDUMP, "binutils-mingw-w64-x86-64");
    for (const std::string &exe : {kGlyphrakeExe, kPixbakeExe, kSheetkitExe}) {
        ToolRun dump = RunTool(MINGW_OBJDUMP, {"-p", exe});
        ASSERT_EQ(dump.status, 0) << exe;
        std::vector<std::string> dlls;
        for (size_t at = dump.out.find("DLL Name: "); at != std::string::npos;
             at = dump.out.find("DLL Name: ", at + 1)) {
            const size_t begin = at + 10;
            dlls.push_back(dump.out.substr(begin, dump.out.find('\n', begin) - begin));
        }
        EXPECT_EQ(dlls, (std::vector<std::string>{"KERNEL32.dll", "msvcrt.dll"})) << exe;
    }
}

// The zip, which the Windows build makes with its package target: a test
// without it is skipped on a developer's machine and fails in CI.
#define REQUIRE_ZIP()                                                                                        \
    do {                                                                                                     \
        if (access(kZip.c_str(), R_OK) != 0) {                                                               \
            const std::string why =                                                                          \
                "no " + kZip + ": make it with cmake --build " + kWindowsBuild + " --target package";        \
            if (getenv("CI"))                                                                                \
                FAIL() << why;                                                                               \
            GTEST_SKIP() << why;                                                                             \
        }                                                                                                    \
    } while (0)

// The zip unpacked into dir, as a user unpacks it; its top folder, or ""
// (with the failure said) when it would not unpack.
std::string UnpackedZip(const ScratchDir &dir)
{
    ToolRun unpack = RunTool(
        "/bin/sh", {"-c", "cd \"$1\" && exec \"$0\" -E tar xf \"$2\"", CMAKE_COMMAND, dir.path, kZip});
    EXPECT_EQ(unpack.status, 0) << unpack.out << unpack.err;
    return unpack.status == 0 ? dir.Path("lcd-converters-windows-x86_64") : "";
}

// The zip as a user gets it: unpacked, its programs convert the samples as
// the Linux ones do, and the README and the manuals are there.
TEST(WindowsZip, ProgramsRunFromAnUnpackedCopy)
{
    REQUIRE_WINDOWS_BUILD();
    REQUIRE_ZIP();
    ScratchDir dir;
    const std::string top = UnpackedZip(dir);
    ASSERT_FALSE(top.empty());
    for (const char *file : {"README.txt", "doc/glyphrake.txt", "doc/pixbake.txt", "doc/sheetkit.txt",
                             "samples/Sans11.txt", "samples/Fixed5x7.txt"}) {
        const std::string text = ReadFile(top + "/" + file);
        EXPECT_NE(text.find("\r\n"), std::string::npos) << file << " is missing or has no CR LF line ends";
        EXPECT_EQ(text.find("\x08"), std::string::npos) << file << " holds overstrike";
    }
    EXPECT_NE(ReadFile(top + "/doc/glyphrake.txt").find("ERROR: message"), std::string::npos);

    // Stripped: no symbol table and no debug information in the zip.
    REQUIRE_TOOL(MINGW_OBJDUMP, "binutils-mingw-w64-x86-64");
    for (const char *exe : {"glyphrake.exe", "pixbake.exe", "sheetkit.exe"}) {
        const ToolRun symbols = RunTool(MINGW_OBJDUMP, {"-t", top + "/bin/" + exe});
        EXPECT_NE(symbols.out.find("SYMBOL TABLE:\nno symbols"), std::string::npos) << exe;
        const ToolRun sections = RunTool(MINGW_OBJDUMP, {"-h", top + "/bin/" + exe});
        EXPECT_EQ(sections.out.find(".debug"), std::string::npos) << exe;
    }

    struct Case {
        std::string exe;
        std::vector<std::string> args;
    } const cases[] = {
        {"glyphrake.exe", {SAMPLES_BUILT "/Sans11.raw", "proportional"}},
        {"glyphrake.exe", {SAMPLES_BUILT "/Fixed5x7.raw", "mono"}},
        {"pixbake.exe", {"128", "96", SAMPLES_BUILT "/photo.raw"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.exe + " " + c.args[0]);
        ToolRun onLinux = RunTool(c.exe == "glyphrake.exe" ? GLYPHRAKE_PATH : PIXBAKE_PATH, c.args);
        ASSERT_EQ(onLinux.status, 0);
        ToolRun onWindows = RunExe(top + "/bin/" + c.exe, c.args);
        EXPECT_EQ(onWindows.out, WithCrLf(onLinux.out));
        EXPECT_EQ(onWindows.status, 0);
        EXPECT_EQ(onWindows.err, "");
    }
}

// The README's walk through in cmd.exe, as a user types it from the unpacked
// zip: every command runs and ends well, and the font text of the sample
// sheet is the Linux text with CR LF. Wine has no Arial; Tahoma, which it
// does have, stands in for it in C:\windows\Fonts.
TEST(WindowsZip, ReadmeWalkThroughRunsInCmd)
{
    REQUIRE_WINDOWS_BUILD();
    REQUIRE_ZIP();
    ScratchDir dir;
    const std::string top = UnpackedZip(dir);
    ASSERT_FALSE(top.empty());
    const std::string fonts = WineDriveC() + "/windows/Fonts";
    std::filesystem::create_directories(fonts);
    std::error_code ignored;
    std::filesystem::copy_file("/usr/share/wine/fonts/tahoma.ttf", fonts + "/tahoma.ttf",
                               std::filesystem::copy_options::skip_existing, ignored);

    // The commands of the cmd.exe part: its lines that start a program of bin\.
    const std::string readme = ReadFile(top + "/README.txt");
    const size_t begin = readme.find("in cmd.exe");
    const size_t end = readme.find("In PowerShell");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string batch = "@echo off\r\ncd /d " + WindowsPath(top) + "\r\n";
    int commands = 0;
    for (size_t at = begin; at < end;) {
        const size_t lineEnd = readme.find("\r\n", at);
        std::string line = readme.substr(at, lineEnd - at);
        at = lineEnd + 2;
        if (line.rfind("    bin\\", 0) != 0)
            continue;
        line = line.substr(4);
        const size_t arial = line.find("arial.ttf");
        if (arial != std::string::npos)
            line.replace(arial, 9, "tahoma.ttf");
        batch +=
            line + "\r\nif errorlevel 1 (echo failed: " + std::to_string(++commands) + "& exit /b 1)\r\n";
    }
    EXPECT_GE(commands, 14);
    // One step first, each sheetkit writing the firmware's text itself.
    const size_t first = batch.find("bin\\");
    EXPECT_EQ(batch.substr(first, batch.find("\r\n", first) - first),
              "bin\\sheetkit.exe import C:\\Windows\\Fonts\\tahoma.ttf Arial11.inc --size 11");
    EXPECT_NE(batch.find("if errorlevel 1 (echo failed: 1& exit /b 1)\r\nbin\\sheetkit.exe photo "
                         "samples\\rose-turned.jpg rose.inc --fit 128x96\r\n"),
              std::string::npos)
        << batch;
    const std::string script = dir.Write("walk.bat", batch);
    ToolRun walk = RunExe("cmd", {"/c", WindowsPath(script)});
    EXPECT_EQ(walk.status, 0) << walk.out << walk.err;
    EXPECT_EQ(walk.out.find("failed"), std::string::npos) << walk.out << walk.err;
    for (const char *file : {"Arial11.inc", "Arial11.h", "Rose.h", "Arial11-preview.png", "rose.inc",
                             "rose-preview.png", "Sans11-chart.png"})
        EXPECT_TRUE(std::filesystem::exists(top + "/" + file)) << file;
    EXPECT_EQ(ReadFile(top + "/Sans11.inc"), WithCrLf(ReadFile(SAMPLES_BUILT "/Sans11.inc")));
}

}  // namespace
