// The firmware examples in README.md and the guides compile as they stand:
// each C++ block that holds a main() is a whole firmware, built for the host
// (the panel standing in, tests/firmware/host_panel/) and with avr-g++; every
// other block is a piece of one, built for the host beside the objects the
// guides name (the panel, the fonts of Sans11.inc, DejaVuSans11.inc,
// Text11.inc and the compact Sans16.inc), at file scope or as a function's body. The fonts are made by
// sheetkit import as the guides make them. Arduino sketches (<lcdfont.h>)
// are left to the Arduino builder's tests.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"

namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kHeaders = FIRMWARE_INCLUDE;
const std::string kTests = FIRMWARE_SOURCES;
const std::vector<std::string> kHostFlags = {"-std=c++11", "-fsyntax-only", "-Wall", "-Wextra", "-Werror"};
const std::vector<std::string> kAvrFlags = {"-mmcu=atmega328p", "-Os", "-std=gnu++11", "-Wall", "-Wextra",
                                            "-Werror",          "-c"};

struct Example {
    std::string where;  // the file and the block's first line
    std::string code;
};

std::vector<Example> Examples()
{
    std::vector<Example> examples;
    for (const std::string name : {"README.md", "docs/firmware.md", "docs/panel.md", "docs/unicode.md"}) {
        std::istringstream in(ReadFile(std::string(SOURCE_DIR) + "/" + name));
        int number = 0;
        Example *open = nullptr;
        for (std::string line; std::getline(in, line);) {
            ++number;
            if (open) {
                if (line == "```")
                    open = nullptr;
                else
                    open->code += line + "\n";
            } else if (line == "```cpp" || line == "```c++") {
                examples.push_back({name + ":" + std::to_string(number), ""});
                open = &examples.back();
            }
        }
    }
    return examples;
}

// With fHostPanel, <lcdfont/panel.h> is the host's stand-in.
bool Compiles(const std::string &compiler, std::vector<std::string> flags, bool fHostPanel,
              const ScratchDir &dir, const std::string &code, std::string *errors)
{
    const std::string source = dir.Write("example.cpp", code);
    if (fHostPanel)
        flags.insert(flags.end(), {"-I", kTests + "/host_panel", "-I", kTests});
    flags.insert(flags.end(), {"-I", kHeaders, "-I", dir.path, source, "-o", dir.Path("example.o")});
    const ToolRun run = RunTool(compiler, flags);
    *errors += run.err;
    return run.status == 0;
}

bool IncludesAFont(const std::string &line)
{
    for (const char *font : {"Sans11.inc", "DejaVuSans11.inc", "Text11.inc", "Sans16.inc"})
        if (line.rfind(std::string("#include \"") + font + "\"", 0) == 0)
            return true;
    return false;
}

TEST(DocsExamples, CompileAsTheyStand)
{
    REQUIRE_FONT(kSans);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    ScratchDir dir;
    dir.Write("Sans11.inc", ReadFile(SAMPLES_BUILT "/Sans11.inc"));
    dir.Write("photo.inc", ReadFile(SAMPLES_BUILT "/photo.inc"));
    ASSERT_EQ(RunTool(SHEETKIT_PATH, {"import", kSans, dir.Path("DejaVuSans11.inc"), "--size", "11"}).status,
              0);
    ASSERT_EQ(
        RunTool(SHEETKIT_PATH, {"import", kSans, dir.Path("Text11.inc"), "--size", "11", "--chars", "ßäöü€°"})
            .status,
        0);
    ASSERT_EQ(RunTool(SHEETKIT_PATH,
                      {"import", kSans, dir.Path("Sans16.inc"), "--size", "16", "--compact", "--bpp", "2"})
                  .status,
              0);
    // The pieces' panel: the calls the guides make on one, onto no screen.
    const std::string prelude =
        "#include <lcdfont/font.h>\n#include \"Sans11.inc\"\n#include \"DejaVuSans11.inc\"\n#include \"Text11.inc\"\n"
        "#include \"Sans16.inc\"\n"
        "struct GUIDES_PANEL {\n"
        "    uint Dx() const { return 130; }\n"
        "    uint Dy() const { return 130; }\n"
        "    template <class SOURCE> void Stream(uint, uint, uint dx, uint dy, SOURCE &source)\n"
        "    { for (uint i = 0; i < dx * dy; ++i) source.Next(); }\n"
        "    void Begin() {}\n"
        "    void Fill(int x, int y, uint dx, uint dy, uchar colour) { lcdfont::FillClipped(*this, x, y, dx, dy, colour); }\n"
        "};\n"
        "GUIDES_PANEL g_panel;\n";
    const std::vector<Example> examples = Examples();
    EXPECT_GE(examples.size(), 6u);
    for (const Example &example : examples) {
        SCOPED_TRACE(example.where);
        if (example.code.find("<lcdfont.h>") != std::string::npos)
            continue;
        std::string errors;
        if (example.code.find("main()") != std::string::npos) {
            EXPECT_TRUE(Compiles(HOST_CXX, kHostFlags, true, dir, example.code, &errors))
                << example.code << errors;
            EXPECT_TRUE(Compiles(AVR_GXX, kAvrFlags, false, dir, example.code, &errors))
                << example.code << errors;
            continue;
        }
        // The headers go first; the prelude takes the fonts in already.
        std::string headers, piece;
        std::istringstream lines(example.code);
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind("#include <", 0) == 0)
                headers += line + "\n";
            else if (!IncludesAFont(line))
                piece += line + "\n";
        }
        std::vector<std::string> flags = kHostFlags;
        flags.push_back("-Wno-unused");
        const bool compiled = Compiles(HOST_CXX, flags, false, dir, headers + prelude + piece, &errors) ||
                              Compiles(HOST_CXX, flags, false, dir,
                                       headers + prelude + "void Example()\n{\n" + piece + "}\n", &errors);
        EXPECT_TRUE(compiled) << example.code << errors;
    }
}

}  // namespace
