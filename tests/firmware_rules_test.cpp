// The build rules for firmware projects: the example firmware built with the
// installed CMake package (lcd_add_font, lcd_add_photo) and with the shipped
// Makefile. A broken sheet must fail the build with glyphrake's error line in
// the log and leave no font text behind, however often the build is run; the
// mended sheet must then build.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "required_tool.h"
#include "run_tool.h"
#include "sheet_art.h"

namespace {

const std::string kExample = SOURCE_DIR "/examples/firmware";
const char *const kAvrPackages = "gcc-avr avr-libc binutils-avr";

// Splits the sample sheet's text at its newlines, dropping them. A newline at the very end adds no
// empty last row, because the loop stops once start reaches the text's size. Without one, end is
// npos, and substr cuts the huge count down to what is left.
std::vector<std::string> SampleArt()
{
    std::vector<std::string> art;
    const std::string text = ReadFile(SOURCE_DIR "/examples/Sans11.txt");
    for (size_t start = 0; start < text.size();) {
        const size_t end = text.find('\n', start);
        art.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return art;
}

// Writes the sheet at path in the form its extension names: .txt, .raw, or
// .png (drawn from the text art by sheetkit convert).
::testing::AssertionResult WriteSheet(const std::vector<std::string> &art, const std::string &path)
{
    const std::string extension = std::filesystem::path(path).extension();
    std::string text;
    for (const std::string &row : art)
        text += row + "\n";
    // For .png this holds the plain text only until the converter's output replaces it below; for
    // .txt it is already the final content.
    std::string bytes = extension == ".raw" ? SheetFromArt(art) : text;
    if (extension == ".png") {
        ScratchDir scratch;
        const ToolRun run = RunTool(SHEETKIT_PATH, {"convert", scratch.Write("sheet.txt", text), scratch.Path("sheet.png")});
        if (run.status != 0)
            return ::testing::AssertionFailure() << "sheetkit convert: " << run.err;
        bytes = ReadFile(scratch.Path("sheet.png"));
    }
    FILE *file = fopen(path.c_str(), "wb");
    // The operands run left to right, so nothing is written through a null file. The result of
    // fclose counts too, since buffered bytes may fail to reach the disk only when the file is
    // closed.
    if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || fclose(file) != 0)
        return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
}

// One of the two build systems: CMake with the installed package when fCmake is set, otherwise the
// shipped Makefile.
struct Way {
    std::string label;
    bool fCmake;
};

// One run of the rule test. The label becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores. The extension includes its dot, since it is appended
// straight to the sheet's name.
struct RuleCase {
    std::string label;
    Way way;
    std::string extension;
};

// GoogleTest finds this by argument lookup and shows the label; otherwise it would print the
// parameter as raw bytes.
void PrintTo(const RuleCase &c, std::ostream *os) { *os << c.label; }

// The installed package is shared by the whole suite, while the sheet and the build directory
// belong to one test, so each case starts with nothing configured or built.
class FirmwareRules : public ::testing::TestWithParam<RuleCase> {
protected:
    static void SetUpTestSuite()
    {
        prefix = new ScratchDir;
        // The result is only stored here; SetUp() asserts on it, so a failed install shows its log
        // in each case that gets that far.
        installRun = RunTool(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", prefix->path});
    }
    static void TearDownTestSuite() { delete prefix; }

    void SetUp() override
    {
        REQUIRE_TOOL(AVR_GXX, kAvrPackages);
        if (!GetParam().way.fCmake)
            REQUIRE_TOOL(MAKE_PROGRAM, "make");
        ASSERT_EQ(installRun.status, 0) << installRun.out << installRun.err;
        // The sheet lies beside the build directory, and its extension later tells WriteSheet()
        // which form to write.
        sheet = dir.Path("Sans11" + GetParam().extension);
        // make -C needs the directory to exist before it starts.
        std::filesystem::create_directory(dir.Path("build"));
    }

    // Runs the build as its user would; the first CMake build configures.
    ToolRun Build()
    {
        const std::string build = dir.Path("build");
        // Because of -C the outputs land in the build directory, which is where Output() looks for
        // them in both ways.
        if (!GetParam().way.fCmake)
            return RunTool(MAKE_PROGRAM, {"-f", kExample + "/Makefile", "-C", build, "LCD_PREFIX=" + prefix->path,
                                          "SHEET=" + sheet, "PHOTO=" SOURCE_DIR "/examples/photo-4x3.raw"});
        // The cache file marks a configured tree. Later calls go straight to the build, so a
        // changed sheet has to be noticed by the build rules themselves and not by a new
        // configuration.
        if (!std::filesystem::exists(build + "/CMakeCache.txt")) {
            ToolRun configure = RunTool(
                CMAKE_COMMAND, {"-S", kExample, "-B", build, "-G", CMAKE_GENERATOR,
                                "-DCMAKE_MAKE_PROGRAM=" CMAKE_MAKE_PROGRAM,
                                "-DCMAKE_TOOLCHAIN_FILE=" + kExample + "/atmega328p.cmake",
                                "-DCMAKE_CXX_COMPILER=" AVR_GXX, "-DCMAKE_BUILD_TYPE=MinSizeRel",
                                "-DCMAKE_PREFIX_PATH=" + prefix->path, "-DLCD_SHEET=" + sheet});
            // A failed configuration is handed back in place of the build, so the caller checks
            // its status and log in the same way.
            if (configure.status != 0)
                return configure;
        }
        return RunTool(CMAKE_COMMAND, {"--build", build});
    }

    std::string Output(const std::string &name) const { return dir.Path("build/" + name); }

    static ScratchDir *prefix;
    static ToolRun installRun;
    ScratchDir dir;
    std::string sheet;
};

ScratchDir *FirmwareRules::prefix;
ToolRun FirmwareRules::installRun;

TEST_P(FirmwareRules, BrokenSheetNeverLeavesFontTextAndMendedSheetBuilds)
{
    const std::vector<std::string> good = SampleArt();
    std::vector<std::string> broken = good;
    // Guards the edit below: if the sample changed so that this pixel was no longer blank, the
    // expected error would no longer fit.
    ASSERT_EQ(broken.at(2).at(3), '.');
    broken[2][3] = '+';  // a frame pixel inside the space cell
    // The message gives column before row, so broken[2][3] is reported as (3, 2).
    const std::string error = "ERROR: stray frame pixel in cell at (3, 2)";

    ASSERT_TRUE(WriteSheet(broken, sheet));
    // The second build matters because an output left by the first could look up to date and let
    // the build pass without converting the sheet again.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("broken sheet, build " + std::to_string(attempt));
        const ToolRun run = Build();
        const std::string log = run.out + run.err;
        EXPECT_NE(run.status, 0) << log;
        EXPECT_NE(log.find(error), std::string::npos) << log;
        EXPECT_FALSE(std::filesystem::exists(Output("Sans11.inc")));
        EXPECT_FALSE(std::filesystem::exists(Output("Sans11.inc.part")));
        EXPECT_FALSE(std::filesystem::exists(Output("firmware.elf")));
    }

    // Rewrites the same path in the same build tree, so the rules must recover from the failure
    // without being cleaned or configured again.
    ASSERT_TRUE(WriteSheet(good, sheet));
    {
        const ToolRun run = Build();
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        // The yardstick is glyphrake run directly on the raw sample. All three sheet forms and
        // both build systems must give this same text, byte for byte.
        const ToolRun glyphrake = RunTool(GLYPHRAKE_PATH,
                                          {SAMPLES_BUILT "/Sans11.raw", "proportional"});
        EXPECT_EQ(ReadFile(Output("Sans11.inc")), glyphrake.out);
        EXPECT_TRUE(std::filesystem::exists(Output("photo.inc")));
        EXPECT_TRUE(std::filesystem::exists(Output("firmware.elf")));
    }

    // Broken again after a good build: the older text goes too.
    ASSERT_TRUE(WriteSheet(broken, sheet));
    {
        const ToolRun run = Build();
        EXPECT_NE(run.status, 0);
        EXPECT_NE((run.out + run.err).find(error), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(std::filesystem::exists(Output("Sans11.inc")));
    }
}

// A project of its own that sets no language standard: avr-g++ 5.4 would
// compile C++98, which the drawing header refuses, so the package's target
// asks for C++11.
TEST(FirmwarePackage, GivesTheHeaderTheLanguageItNeeds)
{
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    ScratchDir dir;
    // Installs into a prefix of its own, since the one above exists only while the FirmwareRules
    // suite runs.
    const ToolRun install = RunTool(CMAKE_COMMAND, {"--install", BUILD_DIR, "--prefix", dir.Path("prefix")});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    dir.Write("main.cpp", "#include <lcdfont/font.h>\n#include \"Sans11.inc\"\n"
                          "int main() { return g_fontSans11.DxChar('A'); }\n");
    // Nothing here names a language standard or links a package target by hand, so the setting has
    // to arrive through find_package and lcd_add_font alone.
    dir.Write("CMakeLists.txt", "cmake_minimum_required(VERSION 3.18)\nproject(plain LANGUAGES CXX)\n"
                                "find_package(LcdConverters REQUIRED)\nadd_executable(firmware.elf main.cpp)\n"
                                "lcd_add_font(firmware.elf " SOURCE_DIR "/examples/Sans11.txt OUTPUT Sans11.inc)\n");
    const ToolRun configure =
        RunTool(CMAKE_COMMAND, {"-S", dir.path, "-B", dir.Path("build"), "-G", CMAKE_GENERATOR,
                                "-DCMAKE_MAKE_PROGRAM=" CMAKE_MAKE_PROGRAM,
                                "-DCMAKE_TOOLCHAIN_FILE=" + kExample + "/atmega328p.cmake",
                                "-DCMAKE_CXX_COMPILER=" AVR_GXX, "-DCMAKE_PREFIX_PATH=" + dir.Path("prefix")});
    ASSERT_EQ(configure.status, 0) << configure.out << configure.err;
    const ToolRun build = RunTool(CMAKE_COMMAND, {"--build", dir.Path("build")});
    EXPECT_EQ(build.status, 0) << build.out << build.err;
}

// Crosses two build systems with three sheet forms, giving six cases from CmakeTextArt to MakeRaw.
std::vector<RuleCase> RuleCases()
{
    std::vector<RuleCase> cases;
    for (const Way &way : {Way{"Cmake", true}, Way{"Make", false}})
        for (const auto &[extension, form] : {std::pair{".txt", "TextArt"}, {".png", "Png"}, {".raw", "Raw"}})
            cases.push_back({way.label + form, way, extension});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, FirmwareRules, ::testing::ValuesIn(RuleCases()),
                         [](const ::testing::TestParamInfo<RuleCase> &info) { return info.param.label; });

}  // namespace
