// The Arduino library lcdfont under the Arduino IDE's own builder (Debian's
// arduino-builder and arduino-core-avr, run by .ci/arduino-build): each
// example and the tests' sketch build for the Uno, the Nano and the Mega, and
// each Uno build shows on the simulated panel, pixel for pixel, what the same
// drawing shows when built with the installed CMake rules from the same font
// and picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/build_rules/installed_tools.h"

namespace {

// make cannot take a folder whose name holds a space apart.
const std::string kInstallFolder = "prefix";

namespace fs = std::filesystem;

const std::string kLibraries = BUILD_DIR "/arduino";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBuilderPackages = "arduino-builder arduino-core-avr";
const std::string kTestSketch = "PanelSettings";

// A sketch: its name, the CMake rules that make its headers for the same
// drawing in a CMake project (${SKETCH} is the sketch's source), and the
// simulated panel's settings for its wiring.
struct Sketch {
    std::string name;
    std::string rules;
    std::vector<std::string> panel;
    bool fS1d15g00Line = true;  // the "//#define LCDFONT_CONTROLLER" line to uncomment
};

const std::string kFontRule = "lcd_add_font(twin.elf " + kDejaVu + " SIZE 11 OUTPUT DejaVuSans11.h)\n";
const std::string kSetRule =
    "lcd_add_font(twin.elf " + kDejaVu + " SIZE 11 CHARS_FILE ${SKETCH} OUTPUT Text11.h)\n";

const Sketch kSketches[] = {
    {"HelloPanel", kFontRule, {}},
    {"Photo",
     kFontRule + "lcd_add_photo(twin.elf " SOURCE_DIR
                 "/examples/firmware/photo.jpg FIT 128x96 OUTPUT Rose.h)\n",
     {}},
    {"Unicode", kSetRule, {}},
    {kTestSketch,
     kFontRule + kSetRule +
         "lcd_add_photo(twin.elf " SOURCE_DIR "/examples/rose.png FIT 40x40 OUTPUT Rose.h)\n",
     {"--controller", "s1d15g00", "--cs", "D4", "--reset", "D5", "--origin", "1,2"},
     false},
};

const char *const kBoards[] = {"arduino:avr:uno", "arduino:avr:nano:cpu=atmega328",
                               "arduino:avr:mega:cpu=atmega2560"};

std::string SketchSource(const Sketch &sketch)
{
    if (sketch.name == kTestSketch)
        return SOURCE_DIR "/tests/firmware/arduino/" + kTestSketch + "/" + kTestSketch + ".ino";
    return SOURCE_DIR "/firmware/arduino/examples/" + sketch.name + "/" + sketch.name + ".ino";
}

// The sketch folder as its user has it, in dir/NAME: an example as the
// library holds it; the tests' sketch with headers sheetkit makes for it.
::testing::AssertionResult MakeSketchFolder(const Sketch &sketch, const ScratchDir &dir,
                                            const std::string &text = "")
{
    const std::string folder = dir.Path(sketch.name);
    fs::create_directories(folder);
    const std::string ino = folder + "/" + sketch.name + ".ino";
    if (sketch.name != kTestSketch) {
        fs::copy(kLibraries + "/lcdfont/examples/" + sketch.name, folder, fs::copy_options::recursive);
    } else {
        fs::copy_file(SketchSource(sketch), ino);
        const ToolRun photo = RunTool(
            SHEETKIT_PATH, {"photo", SOURCE_DIR "/examples/rose.png", folder + "/Rose.h", "--fit", "40x40"});
        const ToolRun font =
            RunTool(SHEETKIT_PATH, {"import", kDejaVu, folder + "/DejaVuSans11.h", "--size", "11"});
        const ToolRun set = RunTool(SHEETKIT_PATH, {"import", kDejaVu, folder + "/Text11.h", "--size", "11",
                                                    "--chars-file", SketchSource(sketch)});
        if (photo.status != 0 || font.status != 0 || set.status != 0)
            return ::testing::AssertionFailure() << "sheetkit: " << photo.err << font.err << set.err;
    }
    if (!text.empty())
        dir.Write(sketch.name + "/" + sketch.name + ".ino", text);
    return ::testing::AssertionSuccess();
}

ToolRun BuildWithArduino(const std::string &folder, const std::string &board, const std::string &build)
{
    return RunTool(SOURCE_DIR "/.ci/arduino-build", {folder, board, build, kLibraries});
}

struct BoardCase {
    Sketch sketch;
    std::string board;
};

void PrintTo(const BoardCase &c, std::ostream *os)
{
    *os << c.sketch.name << " for " << c.board;
}

class ArduinoBoards : public ::testing::TestWithParam<BoardCase> {};

// The builder finds the library from #include <lcdfont.h> alone, compiles
// the sketch with the core's flags (C++11, LTO, every warning on) and links
// it for the board.
TEST_P(ArduinoBoards, SketchBuildsWithTheLibrary)
{
    REQUIRE_TOOL(ARDUINO_BUILDER, kBuilderPackages);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    REQUIRE_FONT(kDejaVu);
    const BoardCase &c = GetParam();
    ScratchDir dir;
    ASSERT_TRUE(MakeSketchFolder(c.sketch, dir));
    const ToolRun run = BuildWithArduino(dir.Path(c.sketch.name), c.board, dir.Path("build"));
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("Sketch uses "), std::string::npos) << run.out;
    EXPECT_TRUE(fs::is_regular_file(dir.Path("build/" + c.sketch.name + ".ino.elf")));
    // Nothing of the library's own code draws a warning.
    EXPECT_EQ((run.out + run.err).find("lcdfont/"), std::string::npos) << run.out << run.err;
}

std::vector<BoardCase> BoardCases()
{
    std::vector<BoardCase> cases;
    for (const Sketch &sketch : kSketches)
        for (const char *board : kBoards)
            cases.push_back({sketch, board});
    return cases;
}

std::string BoardCaseName(const ::testing::TestParamInfo<BoardCase> &info)
{
    std::string board = info.param.board.substr(info.param.board.rfind(':', info.param.board.find('=')) + 1);
    for (char &ch : board)
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return info.param.sketch.name + "_" + board;
}

INSTANTIATE_TEST_SUITE_P(, ArduinoBoards, ::testing::ValuesIn(BoardCases()), BoardCaseName);

// The same drawing as a CMake project: main() calls the sketch's setup(),
// which includes <lcdfont.h> from the installed library, its headers made by
// lcd_add_font and lcd_add_photo, its F() strings in flash as the core keeps
// them.
ToolRun BuildWithCmake(const Sketch &sketch, const std::string &ino, const ScratchDir &dir)
{
    const std::string source = dir.Path("twin"), build = dir.Path("twin-build");
    fs::create_directories(source);
    fs::copy_file(ino, source + "/sketch.ino");
    // F() as the Arduino core defines it (WString.h).
    dir.Write("twin/main.cpp",
              "class __FlashStringHelper;\n"
              "#define F(s) (reinterpret_cast<const __FlashStringHelper *>(PSTR(s)))\n"
              "#include \"sketch.ino\"\nint main() { setup(); }\n");
    std::string rules = sketch.rules;
    for (size_t at; (at = rules.find("${SKETCH}")) != std::string::npos;)
        rules.replace(at, 9, ino);
    dir.Write("twin/CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.18)\nproject(twin LANGUAGES CXX)\n"
              "set(CMAKE_CXX_STANDARD 11)\nset(CMAKE_CXX_EXTENSIONS ON)\n"
              "find_package(LcdConverters REQUIRED)\nadd_executable(twin.elf main.cpp)\n"
              "target_include_directories(twin.elf PRIVATE "
              "${LcdConverters_INCLUDE_DIR}/../arduino/lcdfont/src)\n" +
                  rules);
    const std::string prefix = Installation(kInstallFolder).prefix;
    const ToolRun configure =
        RunTool(CMAKE_COMMAND, {"-S", source, "-B", build, "-G", "Ninja",
                                "-DCMAKE_TOOLCHAIN_FILE=" + prefix + "/share/lcd-converters/avr.cmake",
                                "-DCMAKE_CXX_COMPILER=" AVR_GXX, "-DCMAKE_BUILD_TYPE=MinSizeRel",
                                "-DCMAKE_PREFIX_PATH=" + prefix});
    if (configure.status != 0)
        return configure;
    return RunTool(CMAKE_COMMAND, {"--build", build});
}

// The panel_sim lines that name a fault: all but the closing count.
std::vector<std::string> Faults(const std::string &err)
{
    std::vector<std::string> faults;
    for (size_t start = 0, end; start < err.size(); start = end + 1) {
        end = err.find('\n', start);
        if (end == std::string::npos)
            end = err.size();
        const std::string line = err.substr(start, end - start);
        if (line.empty() || line.find(" pixels written") != std::string::npos)
            continue;
        faults.push_back(line);
    }
    return faults;
}

struct PanelCase {
    Sketch sketch;
    bool fS1d15g00;  // built for the S1D15G00 by uncommenting the sketch's one line
};

void PrintTo(const PanelCase &c, std::ostream *os)
{
    *os << c.sketch.name << (c.fS1d15g00 ? " S1D15G00" : "");
}

class ArduinoOnPanel : public ::testing::TestWithParam<PanelCase> {};

TEST_P(ArduinoOnPanel, UnoBuildShowsWhatTheCmakeBuildShows)
{
    REQUIRE_TOOL(ARDUINO_BUILDER, kBuilderPackages);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    REQUIRE_TOOL(NINJA_PROGRAM, "ninja-build");
    REQUIRE_FONT(kDejaVu);
    const PanelCase &c = GetParam();
    ScratchDir dir;
    std::string text = ReadFile(SketchSource(c.sketch));
    std::vector<std::string> panel = c.sketch.panel;
    if (c.fS1d15g00) {
        const std::string line = "//#define LCDFONT_CONTROLLER LCDFONT_S1D15G00\n";
        const size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << "no line " << line;
        text.erase(at, 2);
        panel = {"--controller", "s1d15g00"};
    }
    ASSERT_TRUE(MakeSketchFolder(c.sketch, dir, text));
    const std::string folder = dir.Path(c.sketch.name);
    const ToolRun arduino = BuildWithArduino(folder, "arduino:avr:uno", dir.Path("build"));
    ASSERT_EQ(arduino.status, 0) << arduino.out << arduino.err;

    ASSERT_TRUE(Installation(kInstallFolder).run.status == 0)
        << Installation(kInstallFolder).run.out << Installation(kInstallFolder).run.err;
    const ToolRun cmake = BuildWithCmake(c.sketch, folder + "/" + c.sketch.name + ".ino", dir);
    ASSERT_EQ(cmake.status, 0) << cmake.out << cmake.err;

    // The sketch never ends (loop() runs for ever): the run ends once setup()
    // has drawn and the panel has been sent nothing for a while.
    const ToolRun onPanel =
        RunTool(TIMEOUT_PROGRAM, Join({"60", PANEL_SIM, dir.Path("build/" + c.sketch.name + ".ino.elf"),
                                       dir.Path("arduino.png"), "--bytes", dir.Path("arduino.bin")},
                                      panel));
    EXPECT_EQ(onPanel.status, 0) << onPanel.err;
    EXPECT_EQ(Faults(onPanel.err), std::vector<std::string>()) << onPanel.err;
    const ToolRun twin =
        RunTool(TIMEOUT_PROGRAM, Join({"60", PANEL_SIM, dir.Path("twin-build/twin.elf"),
                                       dir.Path("cmake.png"), "--bytes", dir.Path("cmake.bin")},
                                      panel));
    EXPECT_EQ(twin.status, 0) << twin.err;
    EXPECT_EQ(Faults(twin.err), std::vector<std::string>()) << twin.err;

    const std::string shown = ReadFile(dir.Path("arduino.bin")), expected = ReadFile(dir.Path("cmake.bin"));
    ASSERT_EQ(shown.size(), 130u * 130u);
    const size_t at =
        std::mismatch(shown.begin(), shown.end(), expected.begin(), expected.end()).first - shown.begin();
    EXPECT_EQ(at, shown.size()) << "the Arduino build's screen differs from the CMake build's first at ("
                                << at % 130 << ", " << at / 130 << ")";
    // Something was drawn: more than the background's one colour.
    EXPECT_NE(expected.find_first_not_of(expected[0]), std::string::npos);
}

std::vector<PanelCase> PanelCases()
{
    std::vector<PanelCase> cases;
    for (const Sketch &sketch : kSketches) {
        cases.push_back({sketch, false});
        if (sketch.fS1d15g00Line)
            cases.push_back({sketch, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, ArduinoOnPanel, ::testing::ValuesIn(PanelCases()),
                         [](const ::testing::TestParamInfo<PanelCase> &info) {
                             return info.param.sketch.name + (info.param.fS1d15g00 ? "_S1D15G00" : "");
                         });

// The build rules write a sketch's headers as sheetkit does by hand: make
// with the installed lcd.mk, a font, a font set and a photo header; a sheet
// or a raw photo, whose output is the converters' text, is refused a header
// by make and by the CMake package.
TEST(ArduinoRules, HeadersAsSheetkitWritesThemAndNoneFromASheet)
{
    REQUIRE_TOOL(MAKE_PROGRAM, "make");
    REQUIRE_FONT(kDejaVu);
    ASSERT_TRUE(Installation(kInstallFolder).run.status == 0)
        << Installation(kInstallFolder).run.out << Installation(kInstallFolder).run.err;
    const std::string prefix = Installation(kInstallFolder).prefix;
    ScratchDir dir;
    fs::copy_file(SOURCE_DIR "/examples/rose.png", dir.Path("rose.png"));
    const std::string include = "include " + prefix + "/share/lcd-converters/lcd.mk\n";
    dir.Write("Makefile", include +
                              "all: DejaVuSans11.h Text11.h Rose.h\n"
                              "DejaVuSans11.h Text11.h: LCD_SIZE = 11\nText11.h: LCD_CHARS = Grüße, Привет\n"
                              "DejaVuSans11.h Text11.h: " +
                              kDejaVu +
                              " ; $(lcd-font)\n"
                              "Rose.h: LCD_FIT = 40x40\nRose.h: rose.png ; $(lcd-photo)\n"
                              "Sheet.h: " SOURCE_DIR
                              "/examples/Sans11.txt ; $(lcd-font)\n"
                              "Raw.h: LCD_PHOTO_SIZE = 128x96\nRaw.h: " SAMPLES_BUILT
                              "/photo.raw ; $(lcd-photo)\n");
    const ToolRun make = RunTool(MAKE_PROGRAM, {"-C", dir.path});
    ASSERT_EQ(make.status, 0) << make.out << make.err;
    fs::create_directory(dir.Path("by hand"));
    struct ByHand {
        std::string header;
        std::vector<std::string> args;
    } const byHand[] = {
        {"DejaVuSans11.h", {"import", kDejaVu, dir.Path("by hand/DejaVuSans11.h"), "--size", "11"}},
        {"Text11.h",
         {"import", kDejaVu, dir.Path("by hand/Text11.h"), "--size", "11", "--chars", "Grüße, Привет"}},
        {"Rose.h", {"photo", dir.Path("rose.png"), dir.Path("by hand/Rose.h"), "--fit", "40x40"}},
    };
    for (const ByHand &c : byHand) {
        ASSERT_EQ(RunTool(SHEETKIT_PATH, c.args).status, 0) << c.header;
        EXPECT_TRUE(ReadFile(dir.Path(c.header)) == ReadFile(dir.Path("by hand/" + c.header))) << c.header;
    }
    for (const std::string header : {"Sheet.h", "Raw.h"}) {
        const ToolRun refused = RunTool(MAKE_PROGRAM, {"-C", dir.path, header});
        EXPECT_NE(refused.status, 0) << header;
        EXPECT_NE(refused.err.find(header + ": a header is made from a"), std::string::npos) << refused.err;
        EXPECT_FALSE(fs::exists(dir.Path(header)));
    }

    for (const std::string rule : {"lcd_add_font(x " SOURCE_DIR "/examples/Sans11.txt OUTPUT Sheet.h)",
                                   "lcd_add_photo(x " SAMPLES_BUILT "/photo.raw 128 96 OUTPUT Raw.h)"}) {
        ScratchDir project;
        project.Write("main.cpp", "int main() {}\n");
        project.Write("CMakeLists.txt",
                      "cmake_minimum_required(VERSION 3.18)\nproject(p LANGUAGES CXX)\n"
                      "find_package(LcdConverters REQUIRED)\nadd_executable(x main.cpp)\n" +
                          rule + "\n");
        const ToolRun configure = RunTool(CMAKE_COMMAND, {"-S", project.path, "-B", project.Path("build"),
                                                          "-DCMAKE_PREFIX_PATH=" + prefix});
        EXPECT_NE(configure.status, 0) << rule;
        EXPECT_NE(configure.err.find(": a header is made from a"), std::string::npos) << configure.err;
    }
}

}  // namespace
