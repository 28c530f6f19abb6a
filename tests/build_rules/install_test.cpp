// cmake --install: the three programs in bin/, a man page for each in
// share/man/man1/, the firmware side's files and pages, every page rendering
// cleanly, and glyphrake's and pixbake's pages listing every message that
// their sources can report.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"

namespace {

const char *const kTools[] = {"glyphrake", "pixbake", "sheetkit"};

class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        prefix = new ScratchDir;
        installRun = RunTool(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix->path});
        // Rendered as plain ASCII on one long line per paragraph, so that a
        // message is never broken or hyphenated.
        setenv("LC_ALL", "C", 1);
        setenv("MANWIDTH", "1000", 1);
    }
    static void TearDownTestSuite() { delete prefix; }

    void SetUp() override { ASSERT_EQ(installRun.status, 0) << installRun.out << installRun.err; }

    static std::string Page(const std::string &tool) { return prefix->Path("share/man/man1/" + tool + ".1"); }

    static ScratchDir *prefix;
    static ToolRun installRun;
};

ScratchDir *Install::prefix;
ToolRun Install::installRun;

TEST_F(Install, PutsEveryProgramInBinAndItsManPageInShareMan)
{
    for (const char *tool : kTools) {
        const std::string program = prefix->Path(std::string("bin/") + tool);
        EXPECT_EQ(access(program.c_str(), X_OK), 0) << program;
        EXPECT_TRUE(std::filesystem::is_regular_file(Page(tool))) << Page(tool);
    }
}

// The C string literal that starts at text[at], escapes undone.
std::string StringLiteral(const std::string &text, size_t at)
{
    std::string value;
    for (size_t i = at + 1; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\' && i + 1 < text.size())
            value += text[++i] == 'n' ? '\n' : text[i];
        else
            value += text[i];
    }
    return value;
}

// The formats that a folder's sources hand to the reporter or print on
// standard error, a closing line end left out. "%s" alone only passes on a
// message formatted elsewhere.
std::vector<std::string> ReportedMessages(const std::string &folder)
{
    std::vector<std::string> messages;
    for (const auto &entry : std::filesystem::directory_iterator(SOURCE_DIR "/" + folder)) {
        const std::string text = ReadFile(entry.path());
        for (const std::string call : {"FailWithUsage(\"", "SetFault(fault, \"", "fprintf(stderr, \""}) {
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                std::string message = StringLiteral(text, at + call.size() - 1);
                while (!message.empty() && message.back() == '\n')
                    message.pop_back();
                if (message != "%s")
                    messages.push_back(message);
            }
        }
    }
    return messages;
}

// The formats that sheetkit photo's sources report, as faults, usage
// mistakes, input errors or lines on standard error.
std::vector<std::string> PhotoMessages()
{
    std::vector<std::string> messages;
    for (const char *file :
         {"commands/photo.cpp", "formats/photo_file.cpp", "formats/png_session.cpp", "formats/png_photo.cpp",
          "formats/png_sheet.cpp", "formats/jpeg_photo.cpp", "picture/dither.cpp", "picture/resize.cpp"}) {
        const std::string text = ReadFile(SOURCE_DIR "/sheetkit/" + std::string(file));
        for (const std::string call : {"SetFault(fault, \"", "UsageError(command, \"",
                                       "InputError(request.in, \"", "fprintf(stderr, \""}) {
            for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1)) {
                std::string message = StringLiteral(text, at + call.size() - 1);
                while (!message.empty() && message.back() == '\n')
                    message.pop_back();
                messages.push_back(message);
            }
        }
    }
    return messages;
}

// The length of a printf conversion at format[at] ("%d", "%02X", "%lld"), or 0.
size_t ConversionLength(const std::string &format, size_t at)
{
    if (format[at] != '%')
        return 0;
    const size_t end = format.find_first_of("dscuX", at + 1);
    if (end == std::string::npos || format.find_first_not_of("02lz", at + 1) != end)
        return 0;
    return end - at + 1;
}

// Whether text at its position at shows format from its position f on, each
// conversion standing for a word such as N or FILE.
bool ShowsFrom(const std::string &text, size_t at, const std::string &format, size_t f)
{
    if (f == format.size())
        return true;
    if (const size_t n = ConversionLength(format, f)) {
        for (size_t end = at + 1; end <= text.size() && text[end - 1] != ' '; ++end)
            if (ShowsFrom(text, end, format, f + n))
                return true;
        return false;
    }
    return at < text.size() && text[at] == format[f] && ShowsFrom(text, at + 1, format, f + 1);
}

bool Shows(const std::string &text, const std::string &format)
{
    for (size_t at = 0; at < text.size(); ++at)
        if (ShowsFrom(text, at, format, 0))
            return true;
    return false;
}

// Runs of blanks and line ends as one blank.
std::string OneLine(const std::string &text)
{
    std::string line;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n';
        if (!space)
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    return line;
}

TEST_F(Install, ManRendersEveryPageWithoutWarnings)
{
    REQUIRE_TOOL(MAN_PROGRAM, "man-db groff-base");
    for (const char *tool : kTools) {
        ToolRun run = RunTool(MAN_PROGRAM, {"--warnings", "-l", Page(tool)});
        EXPECT_EQ(run.status, 0) << tool;
        EXPECT_EQ(run.err, "") << tool;
        EXPECT_NE(OneLine(run.out).find(std::string(tool) + " - "), std::string::npos)
            << "no NAME line in " << tool;
    }
}

// The simulated panel, where the build has it (libsimavr-dev): lcd-panel-sim
// in bin/ with its page, answering --help.
TEST_F(Install, PutsTheSimulatedPanelInBinWhenBuilt)
{
    if (!std::filesystem::exists(BUILD_DIR "/panel_sim/lcd-panel-sim"))
        GTEST_SKIP() << "lcd-panel-sim is not built (libsimavr-dev)";
    const std::string program = prefix->Path("bin/lcd-panel-sim");
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << program;
    EXPECT_TRUE(std::filesystem::is_regular_file(Page("lcd-panel-sim")));
    const ToolRun help = RunTool(program, {"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: lcd-panel-sim FIRMWARE.elf SCREEN.png [options]\n", 0), 0u) << help.out;
    REQUIRE_TOOL(MAN_PROGRAM, "man-db groff-base");
    const ToolRun page = RunTool(MAN_PROGRAM, {"--warnings", "-l", Page("lcd-panel-sim")});
    EXPECT_EQ(page.status, 0);
    EXPECT_EQ(page.err, "");
    EXPECT_NE(OneLine(page.out).find("lcd-panel-sim - "), std::string::npos);
}

// The firmware side's pages: the header's and the build rules', each with
// its NAME line, and the files they name where they say.
TEST_F(Install, FirmwarePagesRenderWithoutWarningsBesideTheFilesTheyName)
{
    REQUIRE_TOOL(MAN_PROGRAM, "man-db groff-base");
    for (const std::string page : {"man3/lcdfont.3", "man7/lcd-build-rules.7"}) {
        const std::string path = prefix->Path("share/man/" + page);
        ToolRun run = RunTool(MAN_PROGRAM, {"--warnings", "-l", path});
        EXPECT_EQ(run.status, 0) << page;
        EXPECT_EQ(run.err, "") << page;
        const std::string name = page.substr(5, page.rfind('.') - 5);
        EXPECT_NE(OneLine(run.out).find("NAME " + name + " - "), std::string::npos) << page;
    }
    for (const char *file :
         {"share/lcd-converters/include/lcdfont/font.h", "share/lcd-converters/lcd.mk",
          "share/lcd-converters/avr.cmake", "lib/cmake/LcdConverters/LcdConvertersConfig.cmake"})
        EXPECT_TRUE(std::filesystem::is_regular_file(prefix->Path(file))) << file;
    // Nothing in include/: a cross compile told to look there would find the
    // host's headers too when the prefix is /usr.
    EXPECT_FALSE(std::filesystem::exists(prefix->Path("include")));
    EXPECT_NE(
        ReadFile(prefix->Path("share/lcd-converters/lcd.mk")).find("LCD_PREFIX ?= " + prefix->path + "\n"),
        std::string::npos);
}

// The Arduino library: library.properties in the library format 1.5, the
// installed drawing headers each under src/lcdfont/ as they are, src/lcdfont.h
// bringing the panel, and each example a sketch folder of its name.
TEST_F(Install, ArduinoLibraryHoldsTheDrawingHeadersAndItsExamples)
{
    namespace fs = std::filesystem;
    const fs::path library = prefix->Path("share/lcd-converters/arduino/lcdfont");
    const std::string properties = ReadFile((library / "library.properties").string());
    for (const char *line :
         {"name=lcdfont\n", "category=Display\n", "architectures=avr\n", "includes=lcdfont.h\n"})
        EXPECT_NE(properties.find(line), std::string::npos) << line;
    for (const char *key : {"version=", "author=", "maintainer=", "sentence=", "paragraph=", "url="})
        EXPECT_NE(properties.find(std::string("\n") + key), std::string::npos) << key;

    const std::string umbrella = ReadFile((library / "src/lcdfont.h").string());
    int cHeader = 0;
    for (const auto &entry : fs::directory_iterator(prefix->Path("share/lcd-converters/include/lcdfont"))) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(ReadFile((library / "src/lcdfont" / name).string()), ReadFile(entry.path().string()))
            << name;
        ++cHeader;
    }
    EXPECT_GE(cHeader, 3);
    EXPECT_NE(umbrella.find("#include \"lcdfont/panel.h\""), std::string::npos) << umbrella;
    for (const char *example : {"HelloPanel", "Photo", "Unicode"}) {
        const fs::path sketch = library / "examples" / example / (std::string(example) + ".ino");
        EXPECT_TRUE(fs::is_regular_file(sketch)) << sketch;
    }
}

TEST_F(Install, ManPagesListEveryMessage)
{
    REQUIRE_TOOL(MAN_PROGRAM, "man-db groff-base");
    const std::vector<std::string> shared = ReportedMessages("common");
    ASSERT_FALSE(shared.empty());
    for (const char *tool : {"glyphrake", "pixbake"}) {
        std::vector<std::string> messages = ReportedMessages(tool);
        EXPECT_GE(messages.size(), 5u) << tool;
        messages.insert(messages.end(), shared.begin(), shared.end());
        ToolRun run = RunTool(MAN_PROGRAM, {"-l", Page(tool)});
        const std::string text = OneLine(run.out);
        for (const std::string &message : messages)
            EXPECT_TRUE(Shows(text, message)) << tool << ".1 lacks \"" << message << '"';
    }
}

TEST_F(Install, SheetkitManPageListsEveryPhotoMessage)
{
    REQUIRE_TOOL(MAN_PROGRAM, "man-db groff-base");
    const std::vector<std::string> messages = PhotoMessages();
    EXPECT_GE(messages.size(), 15u);
    ToolRun run = RunTool(MAN_PROGRAM, {"-l", Page("sheetkit")});
    const std::string text = OneLine(run.out);
    for (const std::string &message : messages)
        EXPECT_TRUE(Shows(text, message)) << "sheetkit.1 lacks \"" << message << '"';
}

}  // namespace
