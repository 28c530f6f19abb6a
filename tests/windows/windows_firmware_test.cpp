// The Windows zip's firmware side, unpacked as a user unpacks it: the drawing
// headers (the tree's own) compile a firmware with Debian's avr-g++ from the
// zip's own layout; make with the zip's lcd.mk runs its programs (here under
// wine) and builds a firmware from what they write; the Arduino library in it
// builds its example with the Arduino builder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/windows/wine_support.h"

namespace {

namespace fs = std::filesystem;

const std::string kZip = WINDOWS_BUILD_DIR "/lcd-converters-windows-x86_64.zip";
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The zip unpacked into dir; its top folder, or "" when there is no zip (a
// failure in CI) or it would not unpack.
std::string Unpacked(const ScratchDir &dir)
{
    if (access(kZip.c_str(), R_OK) != 0) {
        ADD_FAILURE() << "no " << kZip << ": make it with cmake --build " << kWindowsBuild
                      << " --target package";
        return "";
    }
    const ToolRun unpack = RunTool(
        "/bin/sh", {"-c", "cd \"$1\" && exec \"$0\" -E tar xf \"$2\"", CMAKE_COMMAND, dir.path, kZip});
    EXPECT_EQ(unpack.status, 0) << unpack.out << unpack.err;
    return unpack.status == 0 ? dir.Path("lcd-converters-windows-x86_64") : "";
}

TEST(WindowsZipFirmware, HeadersCompileAFirmwareUnderTheZipsLayout)
{
    REQUIRE_WINDOWS_BUILD();
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    ScratchDir dir;
    const std::string top = Unpacked(dir);
    ASSERT_FALSE(top.empty());
    const std::string include = top + "/share/lcd-converters/include";
    for (const auto &entry : fs::directory_iterator(SOURCE_DIR "/firmware/include/lcdfont")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(ReadFile(include + "/lcdfont/" + name) == ReadFile(entry.path().string())) << name;
    }
    for (const char *file : {"LcdConvertersConfig.cmake", "lcd_run_to_file.cmake"})
        EXPECT_TRUE(ReadFile(top + "/lib/cmake/LcdConverters/" + file) ==
                    ReadFile(SOURCE_DIR "/firmware/cmake/" + std::string(file)))
            << file;
    EXPECT_TRUE(ReadFile(top + "/share/lcd-converters/avr.cmake") ==
                ReadFile(SOURCE_DIR "/firmware/cmake/avr.cmake"));
    for (const char *manual : {"doc/lcdfont.txt", "doc/lcd-build-rules.txt"})
        EXPECT_NE(ReadFile(top + "/" + manual).find("\r\n"), std::string::npos)
            << manual << " is missing or has no CR LF";
    EXPECT_TRUE(fs::is_regular_file(top + "/arduino/lcdfont.zip"));

    // The example firmware with the sample font and photo, nothing on the
    // include path but the zip's folder and the samples.
    const ToolRun build =
        RunTool(AVR_GXX, {"-mmcu=atmega328p", "-Os", "-std=gnu++11", "-ffunction-sections", "-fdata-sections",
                          "-Wl,--gc-sections", "-Wall", "-Werror", "-I", include, "-I", SAMPLES_BUILT,
                          SOURCE_DIR "/examples/firmware/main.cpp", "-o", dir.Path("firmware.elf")});
    EXPECT_EQ(build.status, 0) << build.out << build.err;
}

// make with the zip's lcd.mk, found from where it lies: a font from a
// TrueType file and a photo header, written by the zip's programs (wine runs
// them here, through a script of each one's name), equal to the Linux tools'
// with CR LF; the firmware then built on LCD_CPPFLAGS alone.
TEST(WindowsZipFirmware, MakeRulesRunTheZipsPrograms)
{
    REQUIRE_WINDOWS_BUILD();
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    REQUIRE_TOOL(MAKE_PROGRAM, "make");
    REQUIRE_FONT(kDejaVu);
    ScratchDir dir;
    const std::string top = Unpacked(dir);
    ASSERT_FALSE(top.empty());
    std::vector<std::string> tools;
    for (const std::string tool : {"glyphrake", "pixbake", "sheetkit"}) {
        const std::string script =
            dir.Write(tool, "#!/bin/sh\nexec \"" WINE64 "\" \"" + top + "/bin/" + tool + ".exe\" \"$@\"\n");
        fs::permissions(script, fs::perms::owner_exec, fs::perm_options::add);
        std::string upper = tool;
        for (char &ch : upper)
            ch = static_cast<char>(ch - 'a' + 'A');
        tools.push_back(upper + "=" + script);
    }
    const std::string work = dir.Path("work");
    fs::create_directories(work);
    fs::copy_file(SOURCE_DIR "/examples/rose.png", work + "/rose.png");
    dir.Write("work/main.cpp",
              "#include <lcdfont/panel.h>\n#include \"Sans11.inc\"\n#include \"Rose.h\"\nPANEL g_panel;\n"
              "int main()\n{\n    g_panel.Begin();\n    g_photoRose.Draw(g_panel, 0, 0);\n"
              "    g_fontSans11.DrawString(g_panel, 2, 2, \"Hi\", 0xFF, 0x00);\n}\n");
    dir.Write("work/Makefile", "include " + top +
                                   "/share/lcd-converters/lcd.mk\n"
                                   "firmware.elf: main.cpp Sans11.inc Rose.h\n"
                                   "\t" AVR_GXX
                                   " -mmcu=atmega328p -Os -std=gnu++11 $(LCD_CPPFLAGS) -I. main.cpp -o $@\n"
                                   "Sans11.inc: LCD_SIZE = 11\n"
                                   "Sans11.inc: " +
                                   kDejaVu +
                                   " ; $(lcd-font)\n"
                                   "Rose.h: LCD_FIT = 40x40\n"
                                   "Rose.h: rose.png ; $(lcd-photo)\n");
    const ToolRun make = RunTool(MAKE_PROGRAM, Join({"-C", work}, tools));
    ASSERT_EQ(make.status, 0) << make.out << make.err;
    EXPECT_TRUE(fs::is_regular_file(work + "/firmware.elf"));

    ASSERT_EQ(RunTool(SHEETKIT_PATH, {"import", kDejaVu, dir.Path("Sans11.inc"), "--size", "11"}).status, 0);
    EXPECT_TRUE(ReadFile(work + "/Sans11.inc") == WithCrLf(ReadFile(dir.Path("Sans11.inc"))));
    ASSERT_EQ(
        RunTool(SHEETKIT_PATH, {"photo", work + "/rose.png", dir.Path("Rose.h"), "--fit", "40x40"}).status,
        0);
    EXPECT_TRUE(ReadFile(work + "/Rose.h") == WithCrLf(ReadFile(dir.Path("Rose.h"))));
}

// The Arduino library as the zip holds it: the IDE's builder takes it, and
// its example, as they are.
TEST(WindowsZipFirmware, ArduinoLibraryBuildsItsExample)
{
    REQUIRE_WINDOWS_BUILD();
    REQUIRE_TOOL(ARDUINO_BUILDER, "arduino-builder arduino-core-avr");
    ScratchDir dir;
    const std::string top = Unpacked(dir);
    ASSERT_FALSE(top.empty());
    const std::string libraries = dir.Path("libraries");
    fs::create_directories(libraries);
    const ToolRun unpack = RunTool("/bin/sh", {"-c", "cd \"$1\" && exec \"$0\" -E tar xf \"$2\"",
                                               CMAKE_COMMAND, libraries, top + "/arduino/lcdfont.zip"});
    ASSERT_EQ(unpack.status, 0) << unpack.out << unpack.err;
    const ToolRun build =
        RunTool(SOURCE_DIR "/.ci/arduino-build",
                {libraries + "/lcdfont/examples/Unicode", "arduino:avr:uno", dir.Path("build"), libraries});
    EXPECT_EQ(build.status, 0) << build.out << build.err;
    EXPECT_TRUE(fs::is_regular_file(dir.Path("build/Unicode.ino.elf")));
}

}  // namespace
