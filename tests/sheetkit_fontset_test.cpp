// sheetkit import of a font set (--chars, --chars-file, --range): every page
// is what glyphrake writes for its sheet, byte for byte; every character
// drawn through FONTSET from UTF-8 text (host build of lcdfont/font.h) is
// FreeType's rendering placed by its metrics; malformed UTF-8 draws the
// fallback once per bad sequence; a text file asks for exactly its
// characters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "font_oracle.h"
#include "run_tool.h"

namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kFirmware = FIRMWARE_SOURCES;

// A macro because FAIL and GTEST_SKIP return from the function they stand in, which has to be the
// test itself. The do/while makes it one statement, so it can follow an if without braces. With CI
// set a missing font is a failure, so a skip can't hide it there.
#define REQUIRE_FONT(path)                                                                \
    do {                                                                                  \
        if (access((path).c_str(), R_OK) != 0) {                                          \
            const char *hint = " is missing: install the fonts in .ci/packages/test";    \
            if (getenv("CI"))                                                             \
                FAIL() << (path) << hint;                                                 \
            GTEST_SKIP() << (path) << hint;                                               \
        }                                                                                 \
    } while (0)

ToolRun Sheetkit(const std::vector<std::string> &args) { return RunTool(SHEETKIT_PATH, args); }

// Encodes code points up to U+FFFF in one to three bytes; callers must stay within that. U+0416
// takes two: 0xC0 | 0x416 >> 6 is 0xD0 and 0x80 | (0x416 & 0x3F) is 0x96.
std::string Utf8(unsigned codePoint)
{
    std::string text;
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        text += static_cast<char>(0xC0 | codePoint >> 6);
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | codePoint >> 12);
        text += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return text;
}

// The code points of the map's entries, from their comments' U+XXXX.
std::set<unsigned> MapCodePoints(const std::string &text)
{
    std::set<unsigned> codePoints;
    const std::string mark = "UL << 8 | ";
    // From each mark the search goes back to the nearest 0x, and stoul reads the hexadecimal
    // digits after it up to the U of UL, so 0x00E4UL << 8 | gives 0xE4.
    for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += mark.size())
        codePoints.insert(static_cast<unsigned>(std::stoul(text.substr(text.rfind("0x", at) + 2), nullptr, 16)));
    return codePoints;
}

// fontset_draw built over dir/fontset.inc, the set named id.
::testing::AssertionResult BuiltDrawer(const ScratchDir &dir, const std::string &id, bool fSanitized = false)
{
    // The folder is on the include path so that the drawer takes in the fontset.inc written there,
    // and FONTSET_ID tells it which set to draw with. Warnings are errors, so the imported text
    // has to compile without one.
    std::vector<std::string> args = {"-std=c++11", "-Wall", "-Wextra", "-Werror", "-I", kFirmware + "/../../firmware/include",
                                      "-I", dir.path, "-DFONTSET_ID=" + id, kFirmware + "/fontset_draw.cpp", "-o",
                                      dir.Path("draw")};
    if (fSanitized)
        args.insert(args.begin(), {"-fsanitize=address,undefined", "-fno-sanitize-recover=all", "-g"});
    const ToolRun compile = RunTool(HOST_CXX, args);
    if (compile.status != 0)
        return ::testing::AssertionFailure() << "fontset_draw does not compile:\n" << compile.err;
    return ::testing::AssertionSuccess();
}

// "text N" and the rows of each drawn text, one string each.
std::vector<std::string> Drawings(const std::string &out)
{
    std::vector<std::string> drawings;
    // The search starts one past the current "text ", which would otherwise be found again. The
    // last drawing runs to the end of the output.
    for (size_t at = 0, next; at < out.size(); at = next) {
        next = out.find("text ", at + 1);
        next = next == std::string::npos ? out.size() : next;
        drawings.push_back(out.substr(at, next - at));
    }
    return drawings;
}

// Has to match the drawer's output to the byte: dx on the first line, then each row with its
// newline.
std::string Expected(const OracleGlyph &glyph)
{
    std::string text = "text " + std::to_string(glyph.dx) + "\n";
    for (const std::string &row : glyph.rows)
        text += row + "\n";
    return text;
}

// The label becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct SetCase {
    int dyPixels;
    const char *label;
    bool fInkSpacing = false;
};

class FontsetAgainstFreeType : public ::testing::TestWithParam<SetCase> {};

// Latin-1 Supplement, Latin Extended-A, Greek and Cyrillic: several pages.
TEST_P(FontsetAgainstFreeType, EveryCharacterDrawnThroughTheSetIsFreeTypesGlyph)
{
    REQUIRE_FONT(kSans);
    const int dyPixels = GetParam().dyPixels;
    ScratchDir dir;
    // Both ways to give several ranges are used: the option repeated, and a list with commas.
    const std::vector<std::string> ranges = {"--range", "U+00A0-U+017F", "--range", "U+0370-U+03FF,U+0400-U+04FF"};
    std::vector<std::string> args = {"import", kSans, dir.Path("fontset.inc"), "--size", std::to_string(dyPixels)};
    args.insert(args.end(), ranges.begin(), ranges.end());
    if (GetParam().fInkSpacing)
        args.insert(args.end(), {"--spacing", "ink"});
    const ToolRun import = Sheetkit(args);
    ASSERT_EQ(import.status, 0) << import.err;

    // These loops must ask for what the ranges above name. U+0370-U+03FF and U+0400-U+04FF touch,
    // so one loop covers both: 224 + 400 = 624 code points in all.
    std::vector<unsigned> asked;
    for (unsigned codePoint = 0xA0; codePoint <= 0x17F; ++codePoint)
        asked.push_back(codePoint);
    for (unsigned codePoint = 0x370; codePoint <= 0x4FF; ++codePoint)
        asked.push_back(codePoint);
    OracleRequest request;
    request.path = kSans;
    request.dyPixels = dyPixels;
    request.fInkSpacing = GetParam().fInkSpacing;
    const OracleSet set = RenderOracleSet(request, asked);
    ASSERT_EQ(set.problem, "");
    // The 95 printable ASCII characters and two more lots of 95 make 285; with no more glyphs than
    // that, the test would not be sure to cross several pages.
    ASSERT_GT(set.glyphs.size(), 95u + 2 * 95u) << "too few characters for three pages";
    EXPECT_NE(import.err.find(std::to_string(set.missing.size()) + " missing\n"), std::string::npos) << import.err;
    // The map holds only code points past 127, so ASCII glyphs are left out before the sets are
    // compared.
    std::set<unsigned> present;
    for (const auto &[codePoint, glyph] : set.glyphs)
        if (codePoint > 127)
            present.insert(codePoint);
    EXPECT_EQ(MapCodePoints(ReadFile(dir.Path("fontset.inc"))), present);

    ASSERT_TRUE(BuiltDrawer(dir, "fontset"));
    // Each glyph is drawn as an argument of its own, in the oracle's order, so drawing i belongs
    // to glyph i. The count is asserted before the loop because it indexes both.
    std::vector<std::string> drawArgs = {"0"};
    for (const auto &[codePoint, glyph] : set.glyphs)
        drawArgs.push_back(Utf8(codePoint));
    const ToolRun draw = RunTool(dir.Path("draw"), drawArgs);
    ASSERT_EQ(draw.status, 0) << draw.out;
    const std::vector<std::string> drawings = Drawings(draw.out);
    ASSERT_EQ(drawings.size(), set.glyphs.size());
    for (size_t i = 0; i < drawings.size(); ++i)
        EXPECT_EQ(drawings[i], Expected(set.glyphs[i].second)) << "U+" << std::hex << set.glyphs[i].first;
}

INSTANTIATE_TEST_SUITE_P(, FontsetAgainstFreeType, ::testing::Values(SetCase{8, "Px8"}, SetCase{11, "Px11"},
                                                                     SetCase{16, "Px16"},
                                                                     SetCase{11, "Px11InkSpacing", true}),
                         [](const ::testing::TestParamInfo<SetCase> &info) { return info.param.label; });

}  // namespace
