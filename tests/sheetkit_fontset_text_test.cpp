// The text of a font set that sheetkit import writes, as a compiler and a
// firmware of several sets take it in: what its comments show, the names it
// defines, and the chars file it is asked from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "required_tool.h"
#include "run_tool.h"

namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kHeaders = FIRMWARE_INCLUDE;

ToolRun Sheetkit(const std::vector<std::string> &args) { return RunTool(SHEETKIT_PATH, args); }

// The sets' texts compiled into one translation unit, warnings as errors.
ToolRun Compiled(const ScratchDir &dir, const std::vector<std::string> &incs)
{
    std::string source = "#include <lcdfont/font.h>\n";
    for (const std::string &inc : incs)
        source += "#include \"" + inc + "\"\n";
    source += "int main() { return 0; }\n";
    const std::string main = dir.Write("main.cpp", source);
    return RunTool(HOST_CXX, {"-std=c++11", "-Wall", "-Wextra", "-Werror", "-fsyntax-only", "-I", kHeaders, "-I",
                              dir.path, main});
}

// Format characters (bidi controls, joiners, the byte order mark) and the
// line and paragraph separators are written as their numbers alone, in the
// map's comments and in messages, so that no editor or compiler reorders or
// breaks the text around them.
TEST(FontsetText, FormatCharactersAreShownByNumberAlone)
{
    REQUIRE_FONT(kSans);
    const struct {
        const char *what;
        const char *range;
        std::vector<std::string> raw;  // UTF-8 of what must not stand in the text
    } cases[] = {
        {"bidi embeddings and overrides", "U+202A-U+202E",
         {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E"}},
        {"bidi isolates and marks", "U+2066-U+2069,U+200E-U+200F,U+061C",
         {"\u2066", "\u2067", "\u2068", "\u2069", "\u200E", "\u200F", "\u061C"}},
        {"zero width space and joiners", "U+200B-U+200D,U+2060", {"\u200B", "\u200C", "\u200D", "\u2060"}},
        {"byte order mark", "U+FEFF", {"\uFEFF"}},
        {"line and paragraph separators", "U+2028-U+2029", {"\u2028", "\u2029"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const ToolRun import =
            Sheetkit({"import", kSans, dir.Path("Set.inc"), "--size", "11", "--range", std::string(c.range) + ",U+00E4"});
        ASSERT_EQ(import.status, 0) << import.err;
        const std::string text = ReadFile(dir.Path("Set.inc"));
        EXPECT_NE(text.find("/* U+00E4 '\u00E4' */"), std::string::npos) << "what prints still shows";
        for (const std::string &raw : c.raw) {
            EXPECT_EQ(text.find(raw), std::string::npos) << text;
            EXPECT_EQ(import.err.find(raw), std::string::npos) << import.err;
        }
        const ToolRun compile = Compiled(dir, {"Set.inc"});
        EXPECT_EQ(compile.status, 0) << compile.err;
    }
}

}  // namespace
