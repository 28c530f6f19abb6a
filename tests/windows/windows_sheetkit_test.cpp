// The Windows build's sheetkit.exe under wine: every run of the shared table
// writes the files of the Linux run (raw sheets byte for byte, text art with
// CR LF, PNGs pixel for pixel), says the same with CR LF and ends with the
// same status, its paths typed as on Windows (drive letter, backslashes);
// fonts import from C:\windows\Fonts, names outside ASCII and with spaces
// work, and a target open in another program is reported and kept.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "tests/sheetkit/sheetkit_runs.h"
#include "tests/sheetkit/sheetkit_support.h"
#include "tests/windows/wine_support.h"

namespace {

bool EndsWith(const std::string &text, const std::string &end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

void ReplaceAll(std::string *text, const std::string &from, const std::string &to)
{
    for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
        text->replace(at, from.size(), to);
}

// The arguments of a row as a Windows user types them.
std::vector<std::string> WindowsArgs(const std::vector<std::string> &linuxArgs)
{
    std::vector<std::string> args;
    for (const std::string &arg : linuxArgs)
        args.push_back(arg.rfind('/', 0) == 0 ? WindowsPath(arg) : arg);
    return args;
}

// A message of the Linux run as the Windows run words it: its paths in the
// Windows form, its lines ended with CR LF.
std::string AsOnWindows(std::string text, const std::vector<std::string> &linuxArgs,
                        const std::string &linuxDir, const std::string &windowsDir)
{
    std::vector<std::string> paths;
    for (const std::string &arg : linuxArgs)
        if (arg.rfind('/', 0) == 0)
            paths.push_back(arg);
    std::sort(paths.begin(), paths.end(),
              [](const std::string &a, const std::string &b) { return a.size() > b.size(); });
    const std::string marker = "\x01";
    for (const std::string &path : paths) {
        std::string windows = WindowsPath(path);
        if (path.rfind(linuxDir + "/", 0) == 0)
            windows = WindowsPath(windowsDir + path.substr(linuxDir.size()));
        // Marked, so that a shorter path is not found inside a replaced one.
        ReplaceAll(&text, path, marker + windows + marker);
    }
    ReplaceAll(&text, linuxDir + "/", WindowsPath(windowsDir) + "\\");
    ReplaceAll(&text, marker, "");
    return WithCrLf(text);
}

// The same output file from both runs, by the line-end and pixel rules.
void ExpectSameOutput(const std::string &name, const std::string &linuxFile, const std::string &windowsFile)
{
    SCOPED_TRACE(name);
    ASSERT_TRUE(std::filesystem::exists(windowsFile));
    if (EndsWith(name, ".png")) {
        const DecodedPng onLinux = DecodeTestPng(linuxFile);
        const DecodedPng onWindows = DecodeTestPng(windowsFile);
        EXPECT_EQ(onWindows.width, onLinux.width);
        EXPECT_EQ(onWindows.height, onLinux.height);
        EXPECT_EQ(onWindows.colourType, onLinux.colourType);
        EXPECT_EQ(onWindows.bitDepth, onLinux.bitDepth);
        EXPECT_EQ(onWindows.palette, onLinux.palette);
        EXPECT_TRUE(onWindows.samples == onLinux.samples) << "the pixels differ";
    } else if (EndsWith(name, ".txt") || EndsWith(name, ".inc")) {
        EXPECT_EQ(ReadFile(windowsFile), WithCrLf(ReadFile(linuxFile)));
    } else {
        EXPECT_TRUE(ReadFile(windowsFile) == ReadFile(linuxFile)) << "the bytes differ";
    }
}

class WindowsSheetkitRunTest : public testing::TestWithParam<SheetkitRun> {};

TEST_P(WindowsSheetkitRunTest, GivesTheLinuxFilesAndMessages)
{
    REQUIRE_WINDOWS_BUILD();
    const SheetkitRun &run = GetParam();
    SheetkitRunFolder linuxFolder(run);
    SheetkitRunFolder windowsFolder(run);
    const std::vector<std::string> linuxArgs = linuxFolder.Args(run.args);
    ToolRun onLinux = Sheetkit(linuxArgs);
    ASSERT_EQ(onLinux.status, run.status) << onLinux.err;
    ToolRun onWindows = RunExe(kSheetkitExe, WindowsArgs(windowsFolder.Args(run.args)));
    EXPECT_EQ(onWindows.status, onLinux.status);
    EXPECT_EQ(onWindows.out,
              AsOnWindows(onLinux.out, linuxArgs, linuxFolder.dir.path, windowsFolder.dir.path));
    EXPECT_EQ(onWindows.err,
              AsOnWindows(onLinux.err, linuxArgs, linuxFolder.dir.path, windowsFolder.dir.path));
    EXPECT_EQ(windowsFolder.dir.Names(), linuxFolder.dir.Names());
    for (const std::string &name : run.outputs)
        ExpectSameOutput(name, linuxFolder.dir.Path(name), windowsFolder.dir.Path(name));
}

INSTANTIATE_TEST_SUITE_P(Table, WindowsSheetkitRunTest, testing::ValuesIn(SheetkitRuns()),
                         [](const testing::TestParamInfo<SheetkitRun> &info) {
                             return SheetkitRunName(info.param, info.index);
                         });

const std::string kWineTahoma = "/usr/share/wine/fonts/tahoma.ttf";

// A Windows machine has its fonts in C:\windows\Fonts; wine keeps its own
// elsewhere, so the tests put wine's Tahoma there, as Windows has it. Its
// path on Linux.
std::string TahomaInWindowsFonts()
{
    const std::string fonts = WineDriveC() + "/windows/Fonts";
    std::filesystem::create_directories(fonts);
    std::error_code ignored;
    std::filesystem::copy_file(kWineTahoma, fonts + "/tahoma.ttf",
                               std::filesystem::copy_options::skip_existing, ignored);
    return fonts + "/tahoma.ttf";
}

TEST(WindowsSheetkit, ImportsAFontFromTheWindowsFontsFolder)
{
    REQUIRE_WINDOWS_BUILD();
    const std::string wineTahoma = kWineTahoma;
    ASSERT_TRUE(std::filesystem::exists(wineTahoma)) << "no " << wineTahoma << " (Debian package fonts-wine)";
    TahomaInWindowsFonts();
    ScratchDir dir;
    ToolRun onLinux = Sheetkit({"import", wineTahoma, dir.Path("linux.raw"), "--size", "11"});
    ASSERT_EQ(onLinux.status, 0) << onLinux.err;
    ToolRun onWindows = RunExe(kSheetkitExe, {"import", "C:\\windows\\Fonts\\tahoma.ttf",
                                              WindowsPath(dir.Path("windows.raw")), "--size", "11"});
    EXPECT_EQ(onWindows.status, 0) << onWindows.err;
    EXPECT_NE(onWindows.err.find("imported 95 glyphs from Tahoma"), std::string::npos) << onWindows.err;
    EXPECT_TRUE(ReadFile(dir.Path("windows.raw")) == ReadFile(dir.Path("linux.raw")));
}

// File names in Greek, CJK and Latin-1, with spaces, in and out: the files
// they name are read and written, and messages hold their UTF-8 bytes.
TEST(WindowsSheetkit, ReadsAndWritesFilesOfNonAsciiNames)
{
    REQUIRE_WINDOWS_BUILD();
    ScratchDir dir;
    const std::string sheet = ReadFile(EXAMPLES_DIR "/Fixed5x7.txt");
    for (const std::string name : {"\u03A9 greek", "\u5B57\u4F53 cjk", "\u00E9 latin"}) {
        SCOPED_TRACE(name);
        const std::string in = dir.Write(name + ".txt", sheet);
        ToolRun convert =
            RunExe(kSheetkitExe, {"convert", WindowsPath(in), WindowsPath(dir.Path(name + ".png"))});
        EXPECT_EQ(convert.status, 0) << convert.err;
        ToolRun back = Sheetkit({"convert", dir.Path(name + ".png"), dir.Path(name + " back.txt")});
        EXPECT_EQ(back.status, 0) << back.err;
        EXPECT_EQ(ReadFile(dir.Path(name + " back.txt")), sheet);
        ToolRun missing = RunExe(kSheetkitExe, {"lint", name + " missing.raw"});
        EXPECT_EQ(missing.status, 2);
        EXPECT_EQ(missing.err,
                  "sheetkit: " + name + " missing.raw: can't open file: No such file or directory\r\n");
    }
}

// A name Windows keeps for a device (NUL, AUX, CON, COM1 ..., with any
// extension) is refused as an output with the reason, and as an input at once,
// where reading the device would wait for ever.
TEST(WindowsSheetkit, RefusesDeviceNamesAsFiles)
{
    REQUIRE_WINDOWS_BUILD();
    ScratchDir dir;
    const std::string sheet = WindowsPath(dir.Write("Sans11.txt", ReadFile(EXAMPLES_DIR "/Sans11.txt")));
    const std::string font = WindowsPath(TahomaInWindowsFonts());
    const std::string charsFile = WindowsPath(dir.Write("aux.txt", "\u00E4\n"));
    struct Refusal {
        std::vector<std::string> args;
        std::string path, message;  // the path named by the message
    };
    const std::string outputRefused = " is a device on Windows, not a file: give the output another name";
    const Refusal refusals[] = {
        {{"import", font, WindowsPath(dir.Path("NUL.inc")), "--size", "11"},
         "NUL.inc",
         "can't write file: NUL" + outputRefused},
        {{"import", font, WindowsPath(dir.Path("aux.inc")), "--size", "11", "--chars", "\u00E4"},
         "aux.inc",
         "can't write file: AUX" + outputRefused},
        {{"convert", sheet, WindowsPath(dir.Path("CON.png"))},
         "CON.png",
         "can't write file: CON" + outputRefused},
        {{"convert", sheet, WindowsPath(dir.Path("com1.txt"))},
         "com1.txt",
         "can't write file: COM1" + outputRefused},
        {{"import", font, WindowsPath(dir.Path("set.inc")), "--size", "11", "--chars-file", charsFile},
         "aux.txt",
         "can't open file: AUX is a device on Windows, not a file"},
        {{"import", WindowsPath(dir.Path("Con.ttf")), WindowsPath(dir.Path("font.inc")), "--size", "11"},
         "Con.ttf",
         "can't open file: CON is a device on Windows, not a file"},
        {{"preview", WindowsPath(dir.Path("nul.inc"))},
         "nul.inc",
         "can't open file: NUL is a device on Windows, not a file"},
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.path);
        const ToolRun run = RunExe(kSheetkitExe, refusal.args);
        EXPECT_EQ(run.status, 2);
        // The message's last line; import names the font file and gives its summary first.
        const std::string line = ": " + refusal.message + "\r\n";
        EXPECT_TRUE(EndsWith(run.err, line)) << run.err;
        if (refusal.args[0] != "import" || refusal.message.rfind("can't open", 0) == 0) {
            EXPECT_EQ(run.err, "sheetkit: " + WindowsPath(dir.Path(refusal.path)) + line);
        }
    }
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Sans11.txt", "aux.txt"}));
}

// Another program holds the target open, as an image viewer may: the run
// says so and fails, and the target keeps its bytes; no temporary file stays.
TEST(WindowsSheetkit, ReportsATargetOpenInAnotherProgram)
{
    REQUIRE_WINDOWS_BUILD();
    ScratchDir dir;
    const std::string target = dir.Write("shown.png", "the picture the viewer shows");
    dir.Write("Sans11.txt", ReadFile(EXAMPLES_DIR "/Sans11.txt"));
    // cmd.exe holds the file open for its redirection while ping waits (wine
    // has no timeout command).
    const pid_t holder = fork();
    if (holder == 0) {
        // The scratch path has no spaces: no quotes, which wine would escape.
        const std::string redirect = "ping -n 7 127.0.0.1 >> " + WindowsPath(target);
        execl(WINE64, WINE64, "cmd", "/c", redirect.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    ASSERT_GT(holder, 0);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ToolRun run = RunExe(kSheetkitExe, {"convert", WindowsPath(dir.Path("Sans11.txt")), WindowsPath(target)});
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "sheetkit: " + WindowsPath(target) +
                           ": can't write file: the file is open in another program; close it there and run "
                           "again\r\n");
    EXPECT_EQ(ReadFile(target).rfind("the picture the viewer shows", 0), 0u);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Sans11.txt", "shown.png"}));
}

// A page of an earlier font set held open: the run fails before it
// replaces any file, so the earlier set stays whole.
TEST(WindowsSheetkit, AFontSetWithAPageOpenElsewhereReplacesNothing)
{
    REQUIRE_WINDOWS_BUILD();
    const std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    ScratchDir dir;
    ASSERT_EQ(Sheetkit({"import", font, dir.Path("Set.txt"), "--size", "8", "--chars", "\u00E4"}).status, 0);
    const std::string first = ReadFile(dir.Path("Set.txt")), set = ReadFile(dir.Path("Set-fontset.inc"));
    const std::string page = dir.Path("Set-2.txt");
    const std::string earlierPage = ReadFile(page);
    const pid_t holder = fork();
    if (holder == 0) {
        const std::string redirect = "ping -n 7 127.0.0.1 >> " + WindowsPath(page);
        execl(WINE64, WINE64, "cmd", "/c", redirect.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    ASSERT_GT(holder, 0);
    std::this_thread::sleep_for(std::chrono::seconds(3));
    ToolRun run = RunExe(kSheetkitExe, {"import", WindowsPath(font), WindowsPath(dir.Path("Set.txt")),
                                        "--size", "11", "--chars", "\u00E4\u00F6"});
    int status = 0;
    waitpid(holder, &status, 0);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("sheetkit: " + WindowsPath(page) +
                           ": can't write file: the file is open in another "
                           "program; close it there and run again\r\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile(dir.Path("Set.txt")), first);
    EXPECT_EQ(ReadFile(dir.Path("Set-fontset.inc")), set);
    EXPECT_EQ(ReadFile(page).rfind(earlierPage, 0), 0u);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"Set-2.txt", "Set-fontset.inc", "Set.txt"}));
}

}  // namespace
