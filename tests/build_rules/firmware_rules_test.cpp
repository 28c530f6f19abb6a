// The build rules for firmware projects: the example firmware built with the
// installed CMake package (lcd_add_font, lcd_add_photo) under Ninja and Unix
// Makefiles, and with its Makefile and the installed lcd.mk, all from an
// installation whose prefix holds a space. From a sheet, a font file and a
// picture the outputs must equal what the tools write when run by hand; a
// broken input must fail the build with the tool's own error line in the log
// and leave none of the step's output behind, however often the build is
// run; the mended input must then build.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/support/sheet_art.h"
#include "tests/build_rules/installed_tools.h"

namespace {

// The tools are installed in a folder whose name holds a space.
const std::string kInstallFolder = "lcd tools";

const std::string kExample = SOURCE_DIR "/examples/firmware";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kFixed = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";

enum class Driver { kNinja, kMakefiles, kMake };

struct Way {
    std::string label;
    Driver driver;
};

void PrintTo(const Way &way, std::ostream *os)
{
    *os << way.label;
}

const Way kWays[] = {{"Ninja", Driver::kNinja}, {"Makefiles", Driver::kMakefiles}, {"Make", Driver::kMake}};
const Way kCmakeWays[] = {{"Ninja", Driver::kNinja}, {"Makefiles", Driver::kMakefiles}};

::testing::AssertionResult InstallSucceeded()
{
    const InstalledTools &installed = Installation(kInstallFolder);
    if (installed.run.status != 0)
        return ::testing::AssertionFailure() << "cmake --install: " << installed.run.out << installed.run.err;
    return ::testing::AssertionSuccess();
}

// Skips or fails a test that lacks the AVR toolchain or the way's build
// program, and checks the installation.
#define REQUIRE_WAY(way)                                                                                     \
    do {                                                                                                     \
        REQUIRE_TOOL(AVR_GXX, kAvrPackages);                                                                 \
        if ((way).driver == Driver::kNinja)                                                                  \
            REQUIRE_TOOL(NINJA_PROGRAM, "ninja-build");                                                      \
        else                                                                                                 \
            REQUIRE_TOOL(MAKE_PROGRAM, "make");                                                              \
        ASSERT_TRUE(InstallSucceeded());                                                                     \
    } while (0)

// Builds the project in source (a CMake project or a folder with a
// Makefile) into build as its user would: the first CMake build
// configures, with settings as -D definitions; make gets them as variables.
ToolRun Build(const Way &way, const std::string &source, const std::string &build,
              const std::vector<std::string> &settings = {})
{
    const std::string prefix = Installation(kInstallFolder).prefix;
    std::filesystem::create_directories(build);
    if (way.driver == Driver::kMake) {
        std::vector<std::string> args = {"-f", source + "/Makefile", "-C", build, "LCD_PREFIX=" + prefix};
        args.insert(args.end(), settings.begin(), settings.end());
        return RunTool(MAKE_PROGRAM, args);
    }
    if (!std::filesystem::exists(build + "/CMakeCache.txt")) {
        const bool fNinja = way.driver == Driver::kNinja;
        std::vector<std::string> args = {
            "-S",
            source,
            "-B",
            build,
            "-G",
            fNinja ? "Ninja" : "Unix Makefiles",
            std::string("-DCMAKE_MAKE_PROGRAM=") + (fNinja ? NINJA_PROGRAM : MAKE_PROGRAM),
            "-DCMAKE_TOOLCHAIN_FILE=" + prefix + "/share/lcd-converters/avr.cmake",
            "-DCMAKE_CXX_COMPILER=" AVR_GXX,
            "-DCMAKE_BUILD_TYPE=MinSizeRel",
            "-DCMAKE_PREFIX_PATH=" + prefix};
        for (const std::string &setting : settings)
            args.push_back("-D" + setting);
        ToolRun configure = RunTool(CMAKE_COMMAND, args);
        if (configure.status != 0)
            return configure;
    }
    return RunTool(CMAKE_COMMAND, {"--build", build, "-j", "4"});
}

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

::testing::AssertionResult WriteBytes(const std::string &path, const std::string &bytes)
{
    FILE *file = fopen(path.c_str(), "wb");
    if (!file || fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() || fclose(file) != 0)
        return ::testing::AssertionFailure() << "cannot write " << path;
    return ::testing::AssertionSuccess();
}

// Writes the sheet at path in the form its extension names: .txt, .raw, or
// .png (drawn from the text art by sheetkit convert), cut to its first
// keep bytes when keep is not 0.
::testing::AssertionResult WriteSheet(const std::vector<std::string> &art, const std::string &path,
                                      size_t keep = 0)
{
    const std::string extension = std::filesystem::path(path).extension();
    std::string text;
    for (const std::string &row : art)
        text += row + "\n";
    std::string bytes = extension == ".raw" ? SheetFromArt(art) : text;
    if (extension == ".png") {
        ScratchDir scratch;
        const ToolRun run =
            RunTool(SHEETKIT_PATH, {"convert", scratch.Write("sheet.txt", text), scratch.Path("sheet.png")});
        if (run.status != 0)
            return ::testing::AssertionFailure() << "sheetkit convert: " << run.err;
        bytes = ReadFile(scratch.Path("sheet.png"));
    }
    if (keep != 0)
        bytes.resize(keep);
    return WriteBytes(path, bytes);
}

bool Exists(const std::string &path)
{
    return std::filesystem::exists(path);
}

// The example firmware's settings for its font and picture, named as each
// way names them.
std::vector<std::string> Inputs(const Way &way, const std::string &font, const std::string &photo)
{
    const bool fMake = way.driver == Driver::kMake;
    std::vector<std::string> settings;
    if (!font.empty())
        settings.push_back((fMake ? "FONT=" : "LCD_FONT=") + font);
    if (!photo.empty())
        settings.push_back((fMake ? "PHOTO=" : "LCD_PHOTO=") + photo);
    return settings;
}

struct RuleCase {
    std::string label;
    Way way;
    std::string extension;
};

void PrintTo(const RuleCase &c, std::ostream *os)
{
    *os << c.label;
}

class FirmwareRules : public ::testing::TestWithParam<RuleCase> {
protected:
    void SetUp() override
    {
        REQUIRE_WAY(GetParam().way);
        sheet = dir.Path("Sans11" + GetParam().extension);
    }

    ToolRun Build()
    {
        return ::Build(GetParam().way, kExample, dir.Path("build"), Inputs(GetParam().way, sheet, ""));
    }
    std::string Output(const std::string &name) const { return dir.Path("build/" + name); }

    ScratchDir dir;
    std::string sheet;
};

TEST_P(FirmwareRules, BrokenSheetNeverLeavesFontTextAndMendedSheetBuilds)
{
    const std::vector<std::string> good = SampleArt();
    std::vector<std::string> broken = good;
    ASSERT_EQ(broken.at(2).at(3), '.');
    broken[2][3] = '+';  // a frame pixel inside the space cell
    const std::string error = "ERROR: stray frame pixel in cell at (3, 2)";

    ASSERT_TRUE(WriteSheet(broken, sheet));
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("broken sheet, build " + std::to_string(attempt));
        const ToolRun run = Build();
        const std::string log = run.out + run.err;
        EXPECT_NE(run.status, 0) << log;
        EXPECT_NE(log.find(error), std::string::npos) << log;
        EXPECT_FALSE(Exists(Output("Sans11.inc")));
        EXPECT_FALSE(Exists(Output("Sans11.inc.part")));
        EXPECT_FALSE(Exists(Output("firmware.elf")));
    }

    ASSERT_TRUE(WriteSheet(good, sheet));
    {
        const ToolRun run = Build();
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const ToolRun glyphrake = RunTool(GLYPHRAKE_PATH, {SAMPLES_BUILT "/Sans11.raw", "proportional"});
        EXPECT_EQ(ReadFile(Output("Sans11.inc")), glyphrake.out);
        EXPECT_TRUE(Exists(Output("photo.inc")));
        EXPECT_TRUE(Exists(Output("firmware.elf")));
    }

    // Broken again after a good build: the older text goes too, and the
    // firmware made from it.
    ASSERT_TRUE(WriteSheet(broken, sheet));
    {
        const ToolRun run = Build();
        EXPECT_NE(run.status, 0);
        EXPECT_NE((run.out + run.err).find(error), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(Exists(Output("Sans11.inc")));
        EXPECT_FALSE(Exists(Output("firmware.elf")));
    }
}

// A sheet that sheetkit convert itself refuses (a raw sheet goes to
// glyphrake as it is), after a good build: the older raw sheet and font text
// both go, and convert's error is in the log.
class ConvertedSheetRules : public FirmwareRules {};

TEST_P(ConvertedSheetRules, SheetThatConvertRefusesRemovesEveryOlderOutput)
{
    ASSERT_TRUE(WriteSheet(SampleArt(), sheet));
    const ToolRun good = Build();
    ASSERT_EQ(good.status, 0) << good.out << good.err;
    const std::string raw = Output("lcd_sheets/Sans11/Sans11.raw");
    ASSERT_TRUE(Exists(raw));

    std::vector<std::string> refused = SampleArt();
    refused[2][0] = 'Z';
    const bool fPng = GetParam().extension == ".png";
    ASSERT_TRUE(fPng ? WriteSheet(SampleArt(), sheet, 100) : WriteSheet(refused, sheet));
    const std::string error = fPng ? sheet + ": " : sheet + ": line 3, column 1: bad character 'Z'";
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("refused sheet, build " + std::to_string(attempt));
        const ToolRun run = Build();
        EXPECT_NE(run.status, 0);
        EXPECT_NE((run.out + run.err).find("sheetkit: " + error), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(Exists(raw));
        EXPECT_FALSE(Exists(Output("Sans11.inc")));
        EXPECT_FALSE(Exists(Output("firmware.elf")));
    }
}

std::vector<RuleCase> RuleCases()
{
    std::vector<RuleCase> cases;
    for (const Way &way : kWays)
        for (const auto &[extension, form] : {std::pair{".txt", "TextArt"}, {".png", "Png"}, {".raw", "Raw"}})
            cases.push_back({way.label + form, way, extension});
    return cases;
}

std::vector<RuleCase> ConvertedCases()
{
    std::vector<RuleCase> cases;
    for (const RuleCase &c : RuleCases())
        if (c.extension != ".raw")
            cases.push_back(c);
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<RuleCase> &info)
{
    return info.param.label;
}

INSTANTIATE_TEST_SUITE_P(, FirmwareRules, ::testing::ValuesIn(RuleCases()), CaseName);
INSTANTIATE_TEST_SUITE_P(, ConvertedSheetRules, ::testing::ValuesIn(ConvertedCases()), CaseName);

class FirmwareFromFiles : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override
    {
        REQUIRE_WAY(GetParam());
        REQUIRE_FONT(kDejaVu);
    }
    ScratchDir dir;
};

// The example as shipped: a TrueType font and a JPEG, each made into the
// same text as the three commands run by hand; the sheet import drew stays.
TEST_P(FirmwareFromFiles, ExampleBuildsFromATrueTypeFontAndAJpeg)
{
    const std::string build = dir.Path("build");
    const ToolRun run = Build(GetParam(), kExample, build);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_TRUE(Exists(build + "/firmware.elf"));

    const std::string sheet = dir.Path("Sans11.txt"), raw = dir.Path("Sans11.raw");
    ASSERT_EQ(RunTool(SHEETKIT_PATH, {"import", kDejaVu, sheet, "--size", "11"}).status, 0);
    EXPECT_EQ(ReadFile(build + "/lcd_sheets/Sans11/Sans11.txt"), ReadFile(sheet));
    ASSERT_EQ(RunTool(SHEETKIT_PATH, {"convert", sheet, raw}).status, 0);
    EXPECT_EQ(ReadFile(build + "/Sans11.inc"), RunTool(GLYPHRAKE_PATH, {raw, "proportional"}).out);

    const ToolRun photo =
        RunTool(SHEETKIT_PATH, {"photo", kExample + "/photo.jpg", dir.Path("photo.raw"), "--fit", "128x96"});
    ASSERT_EQ(photo.status, 0) << photo.err;
    EXPECT_NE(photo.err.find(", 128 x 84: "), std::string::npos) << photo.err;
    EXPECT_EQ(ReadFile(build + "/photo.inc"),
              RunTool(PIXBAKE_PATH, {"128", "84", dir.Path("photo.raw")}).out);
}

// A font or picture the tools refuse fails the build with their message and
// leaves no output; the missing font is named by the build tool.
TEST_P(FirmwareFromFiles, RefusedFontOrPictureFailsTheBuildWithTheToolsMessage)
{
    REQUIRE_FONT(kFixed);
    const std::string corrupt =
        dir.Write("corrupt.jpg", std::string("\xFF\xD8\xFF\xE0", 4) + "not a picture");
    const std::string missing = dir.Path("Missing.ttf");
    struct Failure {
        std::string label, font, photo, message, output;
    };
    const Failure failures[] = {
        {"missing font", missing, "", missing, "Sans11.inc"},
        {"size a bitmap font lacks", kFixed, "",
         "sheetkit: " + kFixed + ": the bitmap font has no strike of 11 px, only 13 px", "Sans11.inc"},
        {"corrupt JPEG", "", corrupt, "sheetkit: " + corrupt + ": not a valid JPEG file", "photo.inc"},
    };
    for (const Failure &failure : failures) {
        SCOPED_TRACE(failure.label);
        const std::string build = dir.Path("build-" + failure.output);
        std::filesystem::remove_all(build);
        const ToolRun run =
            Build(GetParam(), kExample, build, Inputs(GetParam(), failure.font, failure.photo));
        EXPECT_NE(run.status, 0);
        EXPECT_NE((run.out + run.err).find(failure.message), std::string::npos) << run.out << run.err;
        EXPECT_FALSE(Exists(build + "/" + failure.output));
        EXPECT_FALSE(Exists(build + "/firmware.elf"));
    }
}

INSTANTIATE_TEST_SUITE_P(, FirmwareFromFiles, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way> &info) { return info.param.label; });

// lcd.mk's pattern rules alone, for outputs named as their inputs: a font
// file found on VPATH, a PNG sheet and a PNG photo told apart by LCD_FIT,
// each equal to the tools' text; lcd.mk included from the prefix with a
// space, written as make wants it.
TEST(FirmwareMake, PatternRulesMakeFontsAndPhotosNamedAsTheirInputs)
{
    const Way make{"Make", Driver::kMake};
    REQUIRE_WAY(make);
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    ASSERT_TRUE(WriteSheet(SampleArt(), dir.Path("Sans11.png")));
    std::filesystem::copy_file(SOURCE_DIR "/examples/rose.png", dir.Path("rose.png"));
    dir.Write("Makefile",
              "nothing :=\nspace := $(nothing) $(nothing)\n"
              "include $(subst $(space),\\ ,$(LCD_PREFIX))/share/lcd-converters/lcd.mk\n"
              "vpath %.ttf /usr/share/fonts/truetype/dejavu\n"
              "all: DejaVuSans.inc Sans11.inc rose.inc\n"
              "DejaVuSans.inc: LCD_SIZE = 11\nrose.inc: LCD_FIT = 40x40\n");
    const ToolRun run = Build(make, dir.path, dir.path);
    ASSERT_EQ(run.status, 0) << run.out << run.err;

    const std::string sheet = dir.Path("by hand/DejaVuSans.txt"), raw = dir.Path("by hand/DejaVuSans.raw");
    std::filesystem::create_directory(dir.Path("by hand"));
    ASSERT_EQ(RunTool(SHEETKIT_PATH, {"import", kDejaVu, sheet, "--size", "11"}).status, 0);
    ASSERT_EQ(RunTool(SHEETKIT_PATH, {"convert", sheet, raw}).status, 0);
    EXPECT_EQ(ReadFile(dir.Path("DejaVuSans.inc")), RunTool(GLYPHRAKE_PATH, {raw}).out);
    EXPECT_EQ(ReadFile(dir.Path("Sans11.inc")), RunTool(GLYPHRAKE_PATH, {SAMPLES_BUILT "/Sans11.raw"}).out);
    ASSERT_EQ(RunTool(SHEETKIT_PATH,
                      {"photo", dir.Path("rose.png"), dir.Path("by hand/rose.raw"), "--fit", "40x40"})
                  .status,
              0);
    EXPECT_EQ(ReadFile(dir.Path("rose.inc")),
              RunTool(PIXBAKE_PATH, {"40", "26", dir.Path("by hand/rose.raw")}).out);
}

// A font set from CHARS, CHARS_FILE and RANGE (make: LCD_CHARS ...) in one
// step, as sheetkit import writes it by hand with the same options; under
// CMake the firmware draws from it.
TEST(FirmwareMake, FontSetFromCharsAFileAndARange)
{
    const Way make{"Make", Driver::kMake};
    REQUIRE_WAY(make);
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    const std::string strings = dir.Write("strings.txt", "Grüße, Привет\n");
    dir.Write("Makefile",
              "nothing :=\nspace := $(nothing) $(nothing)\n"
              "include $(subst $(space),\\ ,$(LCD_PREFIX))/share/lcd-converters/lcd.mk\n"
              "all: Text11.inc\n"
              "Text11.inc: LCD_SIZE = 11\nText11.inc: LCD_CHARS = äö, °\n"
              "Text11.inc: LCD_CHARS_FILE = strings.txt\nText11.inc: LCD_RANGE = U+20AC U+00A0-U+00A3\n"
              "Text11.inc: " +
                  kDejaVu + " strings.txt ; $(lcd-font)\n");
    const ToolRun run = Build(make, dir.path, dir.path);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::filesystem::create_directory(dir.Path("by hand"));
    const ToolRun byHand = RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("by hand/Text11.inc"),
                                                   "--size", "11", "--chars", "äö, °", "--chars-file",
                                                   strings, "--range", "U+20AC", "--range", "U+00A0-U+00A3"});
    ASSERT_EQ(byHand.status, 0) << byHand.err;
    EXPECT_EQ(ReadFile(dir.Path("Text11.inc")), ReadFile(dir.Path("by hand/Text11.inc")));
    EXPECT_NE(ReadFile(dir.Path("Text11.inc")).find("FONTSET g_fontsetText11("), std::string::npos);
}

// A compact font (LCD_COMPACT, LCD_BPP, LCD_KERNING) in one step, as sheetkit import
// writes it by hand with the same options.
TEST(FirmwareMake, CompactFontInOneStep)
{
    const Way make{"Make", Driver::kMake};
    REQUIRE_WAY(make);
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    dir.Write("Makefile",
              "nothing :=\nspace := $(nothing) $(nothing)\n"
              "include $(subst $(space),\\ ,$(LCD_PREFIX))/share/lcd-converters/lcd.mk\n"
              "all: Sans16.inc\n"
              "Sans16.inc: LCD_SIZE = 16\nSans16.inc: LCD_COMPACT = 1\nSans16.inc: LCD_BPP = 2\n"
              "Sans16.inc: LCD_KERNING = 1\n"
              "Sans16.inc: " +
                  kDejaVu + " ; $(lcd-font)\n");
    const ToolRun run = Build(make, dir.path, dir.path);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    std::filesystem::create_directory(dir.Path("by hand"));
    const ToolRun byHand = RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("by hand/Sans16.inc"),
                                                   "--size", "16", "--compact", "--bpp", "2", "--kerning"});
    ASSERT_EQ(byHand.status, 0) << byHand.err;
    EXPECT_EQ(ReadFile(dir.Path("Sans16.inc")), ReadFile(dir.Path("by hand/Sans16.inc")));
    EXPECT_NE(ReadFile(dir.Path("Sans16.inc")).find("COMPACT_FONT<2, true> g_fontSans16("),
              std::string::npos);
}

// lcd.mk included from the prefix with a space, written as make wants it.
const std::string kIncludeLcdMk =
    "nothing :=\nspace := $(nothing) $(nothing)\n"
    "include $(subst $(space),\\ ,$(LCD_PREFIX))/share/lcd-converters/lcd.mk\n";

// What sheetkit import writes by hand for a font set of chars from DejaVu Sans at 11 px, named name.
std::string ImportedByHand(const ScratchDir &dir, const std::string &name,
                           const std::vector<std::string> &options)
{
    std::filesystem::create_directories(dir.Path("by hand"));
    std::vector<std::string> args = {"import", kDejaVu, dir.Path("by hand/" + name), "--size", "11"};
    args.insert(args.end(), options.begin(), options.end());
    const ToolRun run = RunTool(SHEETKIT_PATH, args);
    EXPECT_EQ(run.status, 0) << run.err;
    return ReadFile(dir.Path("by hand/" + name));
}

// Texts that a shell or CMake's lists would take apart or run, each asked
// for as a font set's characters.
const std::string kHostileChars[] = {
    "ä `touch PWNED`", "ä $(touch PWNED)", "ä it's \"quoted\" \\ back\\", "Preis: 5 €; ok ä", "ä[",
    "]ä\\;",           "ä ${x} @s @a # %",
};

// LCD_CHARS from a strings file reaches import as it is, and nothing in it
// runs; so does a quoted text written in the Makefile.
TEST(FirmwareMake, CharsReachImportAsWritten)
{
    const Way make{"Make", Driver::kMake};
    REQUIRE_WAY(make);
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    std::string all = "all: Quoted.inc";
    std::string rules =
        "Quoted.inc: LCD_CHARS = Sag \"hallo Welt\" ä\nQuoted.inc: " + kDejaVu + " ; $(lcd-font)\n";
    for (size_t i = 0; i < std::size(kHostileChars); ++i) {
        const std::string name = "T" + std::to_string(i);
        dir.Write(name + ".strings", kHostileChars[i] + "\n");
        rules += name + ".inc: LCD_CHARS = $(shell cat " + name + ".strings)\n" + name + ".inc: " + kDejaVu +
                 " ; $(lcd-font)\n";
        all += " " + name + ".inc";
    }
    dir.Write("Makefile", all + "\n" + kIncludeLcdMk + "LCD_SIZE = 11\n" + rules);
    const ToolRun run = Build(make, dir.path, dir.path);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_FALSE(Exists(dir.Path("PWNED")));
    EXPECT_EQ(ReadFile(dir.Path("Quoted.inc")),
              ImportedByHand(dir, "Quoted.inc", {"--chars", "Sag \"hallo Welt\" ä"}));
    for (size_t i = 0; i < std::size(kHostileChars); ++i) {
        SCOPED_TRACE(kHostileChars[i]);
        const std::string name = "T" + std::to_string(i) + ".inc";
        EXPECT_EQ(ReadFile(dir.Path(name)), ImportedByHand(dir, name, {"--chars", kHostileChars[i]}));
    }
}

// With LCD_STRICT (CMake: STRICT) a character the font lacks fails the build
// with import's message, and no output is left.
TEST(FirmwareMake, StrictFailsTheBuildOnAMissingCharacter)
{
    const Way make{"Make", Driver::kMake};
    REQUIRE_WAY(make);
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    dir.Write("Makefile",
              kIncludeLcdMk +
                  "Text11.inc: LCD_SIZE = 11\nText11.inc: LCD_CHARS = ä中\nText11.inc: LCD_STRICT = 1\n"
                  "Text11.inc: " +
                  kDejaVu + " ; $(lcd-font)\n");
    const ToolRun run = Build(make, dir.path, dir.path, {"Text11.inc"});
    EXPECT_NE(run.status, 0);
    EXPECT_NE((run.out + run.err).find("U+4E2D '中'; nothing written (--strict)"), std::string::npos)
        << run.out << run.err;
    EXPECT_FALSE(Exists(dir.Path("Text11.inc")));
}

class FirmwarePackage : public ::testing::TestWithParam<Way> {
protected:
    void SetUp() override { REQUIRE_WAY(GetParam()); }
    ScratchDir dir;
};

// Two boards' firmware sharing a font and a photo, both made in a subfolder
// of the build folder: one rule for each, run once however many jobs.
TEST_P(FirmwarePackage, TargetsShareOneRuleForAnOutputInASubfolder)
{
    dir.Write("main.cpp",
              "#include <lcdfont/font.h>\n#include \"Sans11.inc\"\n"
              "const uchar s_img[] PROGMEM =\n#include \"photo.inc\"\n"
              "int main() { return g_fontSans11.DxChar('A') + pgm_read_byte(&s_img[0]); }\n");
    dir.Write("CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.18)\nproject(boards LANGUAGES CXX)\n"
              "find_package(LcdConverters REQUIRED)\n"
              "foreach(board board_a board_b)\n"
              "  add_executable(${board} main.cpp)\n"
              "  lcd_add_font(${board} " SOURCE_DIR
              "/examples/Sans11.txt OUTPUT gen/fonts/Sans11.inc)\n"
              "  lcd_add_photo(${board} " SOURCE_DIR
              "/examples/firmware/photo.jpg FIT 16x16 OUTPUT gen/photo.inc)\n"
              "endforeach()\n");
    const std::string build = dir.Path("build");
    const ToolRun run = Build(GetParam(), dir.path, build);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_EQ(ReadFile(build + "/gen/fonts/Sans11.inc"),
              RunTool(GLYPHRAKE_PATH, {SAMPLES_BUILT "/Sans11.raw", "proportional"}).out);
    EXPECT_TRUE(Exists(build + "/gen/photo.inc"));
    EXPECT_TRUE(Exists(build + "/board_a") && Exists(build + "/board_b"));
}

// A changed option remakes the output on the next build: the photo's size is
// written once, in CMakeLists.txt.
TEST_P(FirmwarePackage, ChangedOptionRemakesTheOutput)
{
    dir.Write("main.cpp",
              "#include <lcdfont/font.h>\nconst uchar s_img[] PROGMEM =\n#include \"photo.inc\"\n"
              "int main() { return pgm_read_byte(&s_img[0]); }\n");
    const std::string project =
        "cmake_minimum_required(VERSION 3.18)\nproject(fit LANGUAGES CXX)\n"
        "find_package(LcdConverters REQUIRED)\nadd_executable(firmware.elf main.cpp)\n"
        "lcd_add_photo(firmware.elf " SOURCE_DIR "/examples/firmware/photo.jpg FIT ";
    const std::string build = dir.Path("build");
    // The photo is wider than high: its width is the box's.
    for (const auto &[fit, header] : {std::pair{"16x16", "{\n\t0x10, "}, {"32x32", "{\n\t0x20, "}}) {
        SCOPED_TRACE(fit);
        dir.Write("CMakeLists.txt", project + fit + ")\n");
        const ToolRun run = Build(GetParam(), dir.path, build);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(ReadFile(build + "/photo.inc").rfind(header, 0), 0u) << ReadFile(build + "/photo.inc");
    }
}

// The same output from other input or options is a mistake in the project,
// named when it is configured.
TEST_P(FirmwarePackage, OneOutputFromTwoRecipesIsRefused)
{
    dir.Write("main.cpp", "int main() { return 0; }\n");
    dir.Write("CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.18)\nproject(clash LANGUAGES CXX)\n"
              "find_package(LcdConverters REQUIRED)\nadd_executable(a main.cpp)\n"
              "add_executable(b main.cpp)\n"
              "lcd_add_font(a " SOURCE_DIR
              "/examples/Sans11.txt OUTPUT font.inc)\n"
              "lcd_add_font(b " SOURCE_DIR "/examples/Sans11.txt MODE mono OUTPUT font.inc)\n");
    const ToolRun run = Build(GetParam(), dir.path, dir.Path("build"));
    EXPECT_NE(run.status, 0);
    std::string err = run.err;  // CMake's message, its lines joined
    for (size_t at; (at = err.find("\n  ")) != std::string::npos;)
        err.replace(at, 3, " ");
    EXPECT_NE(err.find("lcd_add_font: " + dir.Path("build/font.inc") + " is made by an earlier rule"),
              std::string::npos)
        << run.err;
}

TEST_P(FirmwarePackage, FontSetFromCharsAFileAndARange)
{
    REQUIRE_FONT(kDejaVu);
    const std::string strings = dir.Write("strings.txt", "Grüße, Привет\n");
    dir.Write("main.cpp",
              "#include <lcdfont/font.h>\n#include \"Text11.inc\"\n"
              "int main() { return static_cast<int>(g_fontsetText11.DxString(\"Grüße €\")); }\n");
    dir.Write("CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.18)\nproject(set LANGUAGES CXX)\n"
              "find_package(LcdConverters REQUIRED)\nadd_executable(firmware.elf main.cpp)\n"
              "lcd_add_font(firmware.elf " +
                  kDejaVu + " SIZE 11 CHARS \"äö, °\" CHARS_FILE " + strings +
                  " RANGE U+20AC U+00A0-U+00A3 OUTPUT Text11.inc)\n");
    const std::string build = dir.Path("build");
    const ToolRun run = Build(GetParam(), dir.path, build);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const ToolRun byHand =
        RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("Text11.inc"), "--size", "11", "--chars", "äö, °",
                                "--chars-file", strings, "--range", "U+20AC", "--range", "U+00A0-U+00A3"});
    ASSERT_EQ(byHand.status, 0) << byHand.err;
    EXPECT_EQ(ReadFile(build + "/Text11.inc"), ReadFile(dir.Path("Text11.inc")));
    EXPECT_TRUE(Exists(build + "/firmware.elf"));

    // A changed text file remakes the set.
    dir.Write("strings.txt", "Grüße, Ελλάδα\n");
    const ToolRun again = Build(GetParam(), dir.path, build);
    ASSERT_EQ(again.status, 0) << again.out << again.err;
    EXPECT_NE(ReadFile(build + "/Text11.inc").find("U+03BB"), std::string::npos);
}

// COMPACT, BPP and KERNING make a compact font in one step, which the
// firmware draws from; BPP or KERNING without COMPACT is refused.
TEST_P(FirmwarePackage, CompactFontDrawnByTheFirmware)
{
    REQUIRE_FONT(kDejaVu);
    dir.Write("main.cpp",
              "#include <lcdfont/font.h>\n#include \"Sans11.inc\"\n"
              "int main() { return static_cast<int>(g_fontsetSans11.DxString(\"Grüße\")); }\n");
    const std::string head =
        "cmake_minimum_required(VERSION 3.18)\nproject(compact LANGUAGES CXX)\n"
        "find_package(LcdConverters REQUIRED)\nadd_executable(firmware.elf main.cpp)\n";
    dir.Write("CMakeLists.txt",
              head + "lcd_add_font(firmware.elf " + kDejaVu +
                  " SIZE 11 COMPACT BPP 2 KERNING RANGE U+00E4-U+00FC OUTPUT Sans11.inc)\n");
    const std::string build = dir.Path("build");
    const ToolRun run = Build(GetParam(), dir.path, build);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const ToolRun byHand =
        RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("Sans11.inc"), "--size", "11", "--range",
                                "U+00E4-U+00FC", "--compact", "--bpp", "2", "--kerning"});
    ASSERT_EQ(byHand.status, 0) << byHand.err;
    EXPECT_EQ(ReadFile(build + "/Sans11.inc"), ReadFile(dir.Path("Sans11.inc")));
    EXPECT_TRUE(Exists(build + "/firmware.elf"));

    dir.Write("CMakeLists.txt", head + "lcd_add_font(firmware.elf " + kDejaVu + " SIZE 11 BPP 2)\n");
    const ToolRun alone = Build(GetParam(), dir.path, dir.Path("alone"));
    EXPECT_NE(alone.status, 0);
    EXPECT_NE((alone.out + alone.err).find("lcd_add_font: BPP goes with COMPACT"), std::string::npos)
        << alone.err;
    dir.Write("CMakeLists.txt", head + "lcd_add_font(firmware.elf " + kDejaVu + " SIZE 11 KERNING)\n");
    const ToolRun kerningAlone = Build(GetParam(), dir.path, dir.Path("kerning alone"));
    EXPECT_NE(kerningAlone.status, 0);
    EXPECT_NE((kerningAlone.out + kerningAlone.err).find("lcd_add_font: KERNING goes with COMPACT"),
              std::string::npos)
        << kerningAlone.err;
}

// CHARS reaches import as it is written, with ';', brackets, quotes and
// backslashes, and beside a RANGE that follows it.
TEST_P(FirmwarePackage, CharsReachImportAsWritten)
{
    REQUIRE_FONT(kDejaVu);
    dir.Write("main.cpp", "int main() { return 0; }\n");
    std::string project =
        "cmake_minimum_required(VERSION 3.18)\nproject(chars LANGUAGES CXX)\n"
        "find_package(LcdConverters REQUIRED)\nadd_executable(firmware.elf main.cpp)\n";
    for (size_t i = 0; i < std::size(kHostileChars); ++i)
        project += "lcd_add_font(firmware.elf " + kDejaVu + " SIZE 11 CHARS [==[" + kHostileChars[i] +
                   "]==] RANGE U+20AC OUTPUT T" + std::to_string(i) + ".inc)\n";
    dir.Write("CMakeLists.txt", project);
    const std::string build = dir.Path("build");
    const ToolRun run = Build(GetParam(), dir.path, build);
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_FALSE(Exists(build + "/PWNED"));
    for (size_t i = 0; i < std::size(kHostileChars); ++i) {
        SCOPED_TRACE(kHostileChars[i]);
        const std::string name = "T" + std::to_string(i) + ".inc";
        EXPECT_EQ(ReadFile(build + "/" + name),
                  ImportedByHand(dir, name, {"--chars", kHostileChars[i], "--range", "U+20AC"}));
    }
}

// A ';' in a path CMake cannot put into a build rule: refused at configure,
// the path named whole.
TEST_P(FirmwarePackage, PathWithASemicolonIsRefusedWhenConfigured)
{
    REQUIRE_FONT(kDejaVu);
    const std::string folder = dir.Path("fonts;new");
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kDejaVu, folder + "/DejaVuSans.ttf");
    dir.Write("fonts;new/strings.txt", "ä\n");
    dir.Write("main.cpp", "int main() { return 0; }\n");
    struct Refusal {
        std::string label, call, message;
    };
    const Refusal refusals[] = {
        {"font", "lcd_add_font(firmware.elf [[" + folder + "/DejaVuSans.ttf]] SIZE 11)",
         "the font " + folder + "/DejaVuSans.ttf has a ';' in its path"},
        {"chars file",
         "lcd_add_font(firmware.elf " + kDejaVu + " SIZE 11 CHARS_FILE [[" + folder + "/strings.txt]])",
         "the CHARS_FILE " + folder + "/strings.txt has a ';' in its path"},
    };
    for (const Refusal &refusal : refusals) {
        SCOPED_TRACE(refusal.label);
        dir.Write("CMakeLists.txt",
                  "cmake_minimum_required(VERSION 3.18)\nproject(paths LANGUAGES CXX)\n"
                  "find_package(LcdConverters REQUIRED)\nadd_executable(firmware.elf main.cpp)\n" +
                      refusal.call + "\n");
        const std::string build = dir.Path("build-" + refusal.label);
        const ToolRun run = Build(GetParam(), dir.path, build);
        EXPECT_NE(run.status, 0);
        std::string err = run.err;  // CMake's message, its lines joined
        for (size_t at; (at = err.find("\n  ")) != std::string::npos;)
            err.replace(at, 3, " ");
        EXPECT_NE(err.find("lcd_add_font: " + refusal.message), std::string::npos) << run.err;
    }
}

TEST_P(FirmwarePackage, StrictFailsTheBuildOnAMissingCharacter)
{
    REQUIRE_FONT(kDejaVu);
    dir.Write("main.cpp", "int main() { return 0; }\n");
    dir.Write("CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.18)\nproject(strict LANGUAGES CXX)\n"
              "find_package(LcdConverters REQUIRED)\nadd_executable(firmware.elf main.cpp)\n"
              "lcd_add_font(firmware.elf " +
                  kDejaVu + " SIZE 11 CHARS ä中 STRICT OUTPUT Text11.inc)\n");
    const std::string build = dir.Path("build");
    const ToolRun run = Build(GetParam(), dir.path, build);
    EXPECT_NE(run.status, 0);
    EXPECT_NE((run.out + run.err).find("U+4E2D '中'; nothing written (--strict)"), std::string::npos)
        << run.out << run.err;
    EXPECT_FALSE(Exists(build + "/Text11.inc"));
    EXPECT_FALSE(Exists(build + "/firmware.elf"));
}

// A project of its own that sets no language standard: avr-g++ 5.4 would
// compile C++98, which the drawing header refuses, so the package's target
// asks for C++11.
TEST_P(FirmwarePackage, GivesTheHeaderTheLanguageItNeeds)
{
    dir.Write("main.cpp",
              "#include <lcdfont/font.h>\n#include \"Sans11.inc\"\n"
              "int main() { return g_fontSans11.DxChar('A'); }\n");
    dir.Write("CMakeLists.txt",
              "cmake_minimum_required(VERSION 3.18)\nproject(plain LANGUAGES CXX)\n"
              "find_package(LcdConverters REQUIRED)\nadd_executable(firmware.elf main.cpp)\n"
              "lcd_add_font(firmware.elf " SOURCE_DIR "/examples/Sans11.txt OUTPUT Sans11.inc)\n");
    const ToolRun run = Build(GetParam(), dir.path, dir.Path("build"));
    EXPECT_EQ(run.status, 0) << run.out << run.err;
}

INSTANTIATE_TEST_SUITE_P(, FirmwarePackage, ::testing::ValuesIn(kCmakeWays),
                         [](const ::testing::TestParamInfo<Way> &info) { return info.param.label; });

}  // namespace
