// sheetkit import and photo with OUT.inc: the converters' text in one step,
// byte for byte what the built glyphrake and pixbake write for the sheet or
// raw file that the same command writes otherwise; glyphrake's refusal is
// sheetkit's error, and nothing is written then. photo with OUT.h: that text
// in a header that compiles as it is.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"

namespace {

// Checks the one-step text output by taking the longer way as well: the same picture or font and
// options go through sheetkit twice, once to text and once to a sheet or raw file, which then goes
// through glyphrake or pixbake, and the two texts must be equal. For a header, which neither
// converter writes, the text is looked up inside it and a small program is built and run, whose
// exit status tells whether names, sizes and bytes are right.
const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kFixed = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";

TEST(ImportToText, EqualsGlyphrakeOnTheSheetImportDraws)
{
    REQUIRE_FONT(kSans);
    REQUIRE_FONT(kFixed);
    struct Case {
        std::string font;
        std::vector<std::string> options;
        std::string mode;
    } const cases[] = {
        {kSans, {"--size", "11"}, "proportional"},
        {kSans,
         {"--size", "9", "--hinting", "none", "--spacing", "ink", "--put", "127=U+00B0"},
         "proportional"},
        {kFixed, {}, "mono"},
        {kFixed, {"--per-band", "7"}, "proportional"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.font + " " + c.mode);
        ScratchDir dir;
        std::filesystem::create_directory(dir.Path("raw"));
        const std::string text = dir.Path("Font.inc"), raw = dir.Path("raw/Font.raw");
        // Only the text run takes --mode; for the sheet, the mode is handed to glyphrake itself
        // further down.
        const ToolRun direct = Sheetkit(Join({"import", c.font, text, "--mode", c.mode}, c.options));
        ASSERT_EQ(direct.status, 0) << direct.err;
        const ToolRun drawn = Sheetkit(Join({"import", c.font, raw}, c.options));
        ASSERT_EQ(drawn.status, 0) << drawn.err;
        EXPECT_EQ(direct.err, drawn.err);  // the same summary line
        EXPECT_EQ(ReadFile(text), GlyphrakeOutput({raw, c.mode}));
    }
}

TEST(ImportToText, GlyphrakesRefusalIsTheErrorAndNothingIsWritten)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    const std::string text = dir.Path("Sans.inc"), raw = dir.Path("Sans.raw");
    const ToolRun run = Sheetkit({"import", kSans, text, "--size", "11", "--mode", "mono"});
    EXPECT_EQ(run.status, 2);
    const std::string prefix = "sheetkit: " + kSans + ": ";
    // rfind from position 0 tries the start alone, so a prefix further on is no match. This must
    // be an ASSERT: the substr below throws when err is shorter than the prefix.
    ASSERT_EQ(run.err.rfind(prefix, 0), 0u) << run.err;
    const std::string message = run.err.substr(prefix.size());
    EXPECT_EQ(message, "character '#' is wider than <space> in a mono-spaced font\n");
    // The same font and size draw well as a sheet, so the refusal comes from the mode alone, and
    // glyphrake must refuse that sheet in the same words.
    ASSERT_EQ(Sheetkit({"import", kSans, raw, "--size", "11"}).status, 0);
    EXPECT_NE(Glyphrake({raw, "mono"}).out.find("ERROR: " + message), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(text));
}

TEST(ImportToText, ModeGoesWithTextOnly)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    // The first element spells out its type and so settles the type of the list; plain braces, as
    // in the second, have none of their own.
    for (const auto &[out, mode, error] : {
             std::tuple<std::string, std::string, std::string>{
                 "Sans.raw", "mono", "--mode goes with OUT.inc: glyphrake takes the mode for a sheet"},
             {"Sans.inc", "wide", "--mode takes mono or proportional, not \"wide\""},
         }) {
        const ToolRun run = Sheetkit({"import", kSans, dir.Path(out), "--size", "11", "--mode", mode});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(error), std::string::npos) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir.Path(out)));
    }
}

TEST(PhotoToText, EqualsPixbakeOnTheRawFilePhotoWrites)
{
    REQUIRE_TOOL(IMAGEMAGICK_CONVERT, "imagemagick");
    ScratchDir dir;
    const std::string clear = dir.Path("clear.png");
    // Red that fades to full transparency gives --background pixels to show through.
    ASSERT_EQ(RunTool(IMAGEMAGICK_CONVERT, {"-size", "30x20", "radial-gradient:red-none", clear}).status, 0);
    struct Case {
        std::string picture;
        std::vector<std::string> options;
    } const cases[] = {
        {EXAMPLES_DIR "/firmware/photo.jpg", {"--fit", "128x96"}},
        {EXAMPLES_DIR "/rose.png", {"--size", "40x40", "--crop", "--dither", "ordered"}},
        {EXAMPLES_DIR "/rose.png", {"--fit", "130x130", "--dither", "none", "--no-linear"}},
        {clear, {"--size", "1x130", "--background", "#336699"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.picture + " " + c.options.at(1));
        const std::string text = dir.Path("photo.inc"), raw = dir.Path("photo.raw");
        const ToolRun direct = Sheetkit(Join({"photo", c.picture, text}, c.options));
        ASSERT_EQ(direct.status, 0) << direct.err;
        const ToolRun made = Sheetkit(Join({"photo", c.picture, raw}, c.options));
        ASSERT_EQ(made.status, 0) << made.err;
        // "wrote OUT, W x H: pixbake W H OUT > ...": the size pixbake is given.
        const size_t at = made.err.find(": pixbake ");
        ASSERT_NE(at, std::string::npos) << made.err;
        // Skips the 10 characters of ": pixbake " and takes all up to the raw path, so "40 26"
        // splits into width 40 and height 26. The search for the path starts at at, because the
        // path also stands earlier in the line, after "wrote".
        const std::string size = made.err.substr(at + 10, made.err.find(' ' + raw, at) - at - 10);
        const std::string width = size.substr(0, size.find(' ')), height = size.substr(size.find(' ') + 1);
        EXPECT_EQ(direct.err, "wrote " + text + ", " + width + " x " + height + "\n");
        const ToolRun pixbake = RunTool(PIXBAKE_PATH, {width, height, raw});
        ASSERT_EQ(pixbake.status, 0) << pixbake.out;
        EXPECT_EQ(ReadFile(text), pixbake.out);
    }
}

// The header holds pixbake's text as the array of a PHOTO named after it,
// compiles after <lcdfont/font.h> when included twice, and a name that no
// compiler takes is refused before anything is written.
TEST(PhotoToHeader, HoldsPixbakesTextAsAReadyPhoto)
{
    ScratchDir dir;
    const std::vector<std::string> options = {"--fit", "40x30"};
    const std::string text = dir.Path("photo.inc"), header = dir.Path("Garden.h");
    ASSERT_EQ(Sheetkit(Join({"photo", EXAMPLES_DIR "/rose.png", text}, options)).status, 0);
    const ToolRun made = Sheetkit(Join({"photo", EXAMPLES_DIR "/rose.png", header}, options));
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(made.err, "wrote " + header + ", 40 x 26: PHOTO g_photoGarden\n");
    EXPECT_NE(ReadFile(header).find(ReadFile(text)), std::string::npos);

    // Exit status 0 means that header and photo.inc hold the same bytes. The sizes are compared
    // first, so memcmp runs only on arrays of equal length. The program puts no semicolon after
    // the second array, so photo.inc has to bring the whole initializer and its end.
    const std::string program = dir.Write("main.cpp", R"(#include <string.h>
#include <lcdfont/font.h>
#include "Garden.h"
#include "Garden.h"
static const uchar s_img[] =
#include "photo.inc"
int main()
{
    const bool fSame = sizeof s_imgPhotoGarden == sizeof s_img && memcmp(s_imgPhotoGarden, s_img, sizeof s_img) == 0;
    return fSame && g_photoGarden.Dx() == 40 && g_photoGarden.Dy() == 26 ? 0 : 1;
}
)");
    const std::string exe = dir.Path("main");
    const ToolRun build = RunTool(HOST_CXX, {"-std=c++11", "-Wall", "-Werror", "-I", FIRMWARE_INCLUDE, "-I",
                                             dir.path, program, "-o", exe});
    ASSERT_EQ(build.status, 0) << build.out << build.err;
    EXPECT_EQ(RunTool(exe, {}).status, 0);

    // The file's stem is put after g_photo, so the blank and the hyphen are what spoil these
    // names; a digit there would do no harm in C++.
    for (const std::string name : {"my photo.h", "2-up.h"}) {
        const std::string bad = dir.Path(name);
        const ToolRun refused = Sheetkit(Join({"photo", EXAMPLES_DIR "/rose.png", bad}, options));
        EXPECT_EQ(refused.status, 1) << name;
        EXPECT_NE(refused.err.find("which is no C++ name"), std::string::npos) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(bad)) << name;
    }
}

// Photos whose names differ in case alone are two photos, so their headers
// keep guards of their own: one source takes in both.
TEST(PhotoToHeader, NamesDifferingInCaseAloneKeepGuardsOfTheirOwn)
{
    ScratchDir dir;
    // The two files need a folder that tells case apart. If both guards were the stem in capitals,
    // the second header would be skipped, g_photoRose would be undeclared and the build below
    // would fail.
    for (const std::string name : {"rose", "Rose"})
        ASSERT_EQ(Sheetkit({"photo", EXAMPLES_DIR "/rose.png", dir.Path(name + ".h"), "--fit", "8x8"}).status,
                  0);
    const std::string program = dir.Write("main.cpp", R"(#include <lcdfont/font.h>
#include "rose.h"
#include "Rose.h"
int main() { return g_photorose.Dx() == g_photoRose.Dx() ? 0 : 1; }
)");
    const std::string exe = dir.Path("main");
    const ToolRun build = RunTool(HOST_CXX, {"-std=c++11", "-Wall", "-Werror", "-I", FIRMWARE_INCLUDE, "-I",
                                             dir.path, program, "-o", exe});
    ASSERT_EQ(build.status, 0) << build.out << build.err;
    EXPECT_EQ(RunTool(exe, {}).status, 0);
}

}  // namespace
