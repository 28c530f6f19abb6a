// sheetkit import over real fonts from Debian's packages: every glyph that
// glyphrake makes of the imported sheet, decoded as the firmware decodes it,
// is FreeType's own rendering placed by its metrics. Then the AVR build of
// one imported font, hostile font files and command-line mistakes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "font_oracle.h"
#include "glyph_oracle.h"
#include "png_pixels.h"
#include "required_tool.h"
#include "run_tool.h"

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kSans = kDejaVu + "DejaVuSans.ttf";
const std::string kSansMono = kDejaVu + "DejaVuSansMono.ttf";
const std::string kFixed = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";
// An OpenType font of PostScript outlines (CFF), a collection of two faces,
// a scalable font with embedded bitmap strikes of 12, 14 and 16 px, and a
// bitmap-only OpenType font of nine strikes.
const std::string kCantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
const std::string kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const std::string kMona = "/usr/share/fonts/truetype/mona/mona.ttf";
const std::string kTerminus = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
const std::string kFirmware = FIRMWARE_SOURCES;

// The Debian fonts these tests read: skipped without them on a developer's
// machine, a failure in CI, where .ci/run installs them.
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

// A line counts only once its newline is found; text after the last newline is dropped.
std::vector<std::string> ReadArtLines(const std::string &path)
{
    std::vector<std::string> rows;
    const std::string text = ReadFile(path);
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        rows.push_back(text.substr(at, end - at));
    return rows;
}

// The interior of code ch's cell in a sheet of equal cells, as text art.
std::vector<std::string> CellRows(const std::vector<std::string> &art, int ch, int perBand, int dxCell, int dyCell)
{
    // The first 1 steps over the outer frame line and the + 1 over the shared line after each
    // cell. For 'A' in cells of 6 x 7 pixels, 8 a band, ch - 32 is 33: 33 % 8 = 1 gives x = 1 + 1
    // * 7 = 8, and 33 / 8 = 4 gives y = 1 + 4 * 8 = 33.
    const int x = 1 + (ch - 32) % perBand * (dxCell + 1);
    const int y = 1 + (ch - 32) / perBand * (dyCell + 1);
    std::vector<std::string> rows;
    // Stops at the end of the art, so a sheet that is too short gives fewer rows and a failed
    // comparison, not a read past the vector.
    for (int row = y; row < y + dyCell && row < static_cast<int>(art.size()); ++row)
        rows.push_back(art[row].substr(x, dxCell));
    return rows;
}

// A BDF font of a few glyphs, written here: a space, an 'A' whose ink starts
// left of its pen and runs past its advance, a narrow digit, a '!' that draws
// nothing, and a glyph at code 200 for --put. Every other code is missing.
const char kSmallBdf[] = R"(STARTFONT 2.1
FONT -test-small-medium-r-normal--6-60-75-75-p-40-iso10646-1
SIZE 6 75 75
FONTBOUNDINGBOX 6 6 -1 -1
STARTPROPERTIES 6
FAMILY_NAME "Small"
WEIGHT_NAME "Medium"
FONT_ASCENT 4
FONT_DESCENT 1
CHARSET_REGISTRY "ISO10646"
CHARSET_ENCODING "1"
ENDPROPERTIES
CHARS 5
STARTCHAR space
ENCODING 32
SWIDTH 500 0
DWIDTH 3 0
BBX 1 1 0 0
BITMAP
00
ENDCHAR
STARTCHAR exclam
ENCODING 33
SWIDTH 500 0
DWIDTH 2 0
BBX 1 1 0 0
BITMAP
00
ENDCHAR
STARTCHAR zero
ENCODING 48
SWIDTH 500 0
DWIDTH 4 0
BBX 3 5 0 -1
BITMAP
E0
A0
A0
A0
E0
ENDCHAR
STARTCHAR A
ENCODING 65
SWIDTH 500 0
DWIDTH 3 0
BBX 6 3 -1 0
BITMAP
FC
84
FC
ENDCHAR
STARTCHAR Egrave
ENCODING 200
SWIDTH 500 0
DWIDTH 4 0
BBX 3 6 0 0
BITMAP
40
20
E0
C0
80
E0
ENDCHAR
ENDFONT
)";

// A BDF font whose only glyph is code 200.
const char kNoAsciiBdf[] = R"(STARTFONT 2.1
FONT -test-none-medium-r-normal--6-60-75-75-p-40-iso10646-1
SIZE 6 75 75
FONTBOUNDINGBOX 3 6 0 0
STARTPROPERTIES 2
FONT_ASCENT 5
FONT_DESCENT 1
ENDPROPERTIES
CHARS 1
STARTCHAR Egrave
ENCODING 200
SWIDTH 500 0
DWIDTH 4 0
BBX 3 6 0 0
BITMAP
40
20
E0
C0
80
E0
ENDCHAR
ENDFONT
)";

// One font imported with one set of options. options drives sheetkit and oracle drives the
// FreeType rendering it is compared with, so a setting in one needs its match in the other.
struct ImportCase {
    // Used as the test's name, so letters and digits only, and no two alike.
    std::string label;
    std::string font;  // path; "small.bdf" is kSmallBdf written by the test
    std::vector<std::string> options;
    OracleRequest oracle;  // its path is taken from font
    // Decides whether the mono round runs, and is itself checked against the oracle's answer.
    bool fMonoFits;        // a fixed-width font that glyphrake mono takes as well
    bool fStrike;          // drawn from a bitmap strike as it is, not scaled
};

// googletest finds this by its name when it prints a parameter; otherwise it would print the bytes
// of the struct.
void PrintTo(const ImportCase &c, std::ostream *os) { *os << c.label; }

// Builds both sides of a case from the same arguments, so that the command line and the oracle
// can't drift apart in size, hinting or spacing. fStrike starts as false, and a caller whose font
// draws from a strike sets it.
ImportCase Scalable(const std::string &label, const std::string &font, int size, bool fMonoFits,
                    const std::string &hinting = "auto", bool fInk = false)
{
    ImportCase c{label, font, {"--size", std::to_string(size), "--hinting", hinting}, {}, fMonoFits, false};
    c.oracle.dyPixels = size;
    // A name other than auto or font turns hinting off in the oracle, so a misspelt one would show
    // up as sheetkit refusing the option.
    c.oracle.hinting = hinting == "auto" ? OracleHinting::autoHinter
                       : hinting == "font" ? OracleHinting::font
                                           : OracleHinting::none;
    if (fInk) {
        c.options.insert(c.options.end(), {"--spacing", "ink"});
        c.oracle.fInkSpacing = true;
    }
    return c;
}

std::vector<ImportCase> ImportCases()
{
    std::vector<ImportCase> cases;
    // The auto-hinter moves the ink of a few of DejaVu Sans Mono's glyphs
    // ('%' at 8 px, '#' at 16 px) past their advance: only proportional mode
    // draws those as the font does. Unhinted, every size fits mono.
    for (int size : {8, 11, 16}) {
        const std::string px = std::to_string(size);
        cases.push_back(Scalable("DejaVuSans" + px, kSans, size, false));
        cases.push_back(Scalable("DejaVuSansMono" + px, kSansMono, size, size == 11));
        cases.push_back(Scalable("DejaVuSansMono" + px + "NoHinting", kSansMono, size, true, "none"));
    }
    // At 7 px the auto-hinter draws '0', '4', '6' and '9' past the digit
    // width: named, and cut by glyphrake.
    cases.push_back(Scalable("DejaVuSans7DigitsCut", kSans, 7, false));
    cases.push_back(Scalable("DejaVuSans11FontHinting", kSans, 11, false, "font"));
    cases.push_back(Scalable("DejaVuSans11NoHinting", kSans, 11, false, "none"));
    cases.push_back(Scalable("DejaVuSans12InkSpacing", kSans, 12, false, "auto", true));
    cases.push_back(Scalable("DejaVuSansMono11InkSpacing", kSansMono, 11, true, "none", true));
    ImportCase degree = Scalable("DejaVuSans10DegreeAt127", kSans, 10, false);
    // 127 lies past printable ASCII and 96 is the cell of '`', so one --put adds a glyph and the
    // other replaces one. Seven cells a band changes only the layout of the sheet; the decoded
    // glyphs must not depend on it.
    degree.options.insert(degree.options.end(), {"--put", "127=U+00B0", "--put", "96=U+2022", "--per-band", "7"});
    degree.oracle.puts = {{127, 0xB0}, {96, 0x2022}};
    cases.push_back(degree);
    // No --size: the file has a single strike, of 13 px, and the oracle's size is left at its
    // default too.
    cases.push_back({"Fixed6x13", kFixed, {}, {}, true, true});
    // U+00C8 is code 200 in the BDF text above, the glyph that lies outside ASCII.
    ImportCase small{"SmallBdf", "small.bdf", {"--put", "127=U+00C8"}, {}, false, true};
    small.oracle.puts = {{127, 0xC8}};
    cases.push_back(small);
    cases.push_back(Scalable("Cantarell11Otf", kCantarell, 11, false));
    cases.push_back(Scalable("Cantarell11OtfFontHinting", kCantarell, 11, false, "font"));
    cases.push_back(Scalable("WenQuanYiMicroHei12FirstFaceOfTtc", kMicroHei, 12, false));
    // At a strike's size Mona's glyphs are the strike's bitmaps, whatever
    // the hinting; at 13 px, between strikes, they are its outlines. Its
    // strikes lack '\', which comes from the outlines, hinted as asked.
    for (const char *hinting : {"auto", "none"}) {
        for (int size : {12, 16}) {
            const std::string label = "Mona" + std::to_string(size) + "Strike" + (hinting[0] == 'n' ? "NoHinting" : "");
            ImportCase strike = Scalable(label, kMona, size, false, hinting);
            // Scalable assumes outlines; here glyphs come from bitmaps, which changes the message
            // the test looks for.
            strike.fStrike = true;
            cases.push_back(strike);
        }
    }
    cases.push_back(Scalable("Mona13Outlines", kMona, 13, false));
    // This font has nine strikes, so the size has to be named, both on the command line and to the
    // oracle.
    ImportCase terminus{"Terminus14OtbStrike", kTerminus, {"--size", "14"}, {}, true, true};
    terminus.oracle.dyPixels = 14;
    cases.push_back(terminus);
    return cases;
}

// Imports the case's font into dir/font.raw; fonts written by the test land in dir too.
::testing::AssertionResult Imported(const ImportCase &c, const ScratchDir &dir, std::string *fontPath,
                                    ToolRun *run)
{
    *fontPath = c.font;
    // The name stands for the text in this source and becomes a real file, whose path the caller
    // needs for the oracle and for matching messages.
    if (c.font == "small.bdf")
        *fontPath = dir.Write("small.bdf", kSmallBdf);
    std::vector<std::string> args = {"import", *fontPath, dir.Path("font.raw")};
    args.insert(args.end(), c.options.begin(), c.options.end());
    *run = Sheetkit(args);
    if (run->status != 0)
        return ::testing::AssertionFailure() << "sheetkit import failed:\n" << run->err;
    return ::testing::AssertionSuccess();
}

// glyphrake's text for dir/font.raw, compiled with font_dump as the firmware
// takes it in, and the dump it prints.
::testing::AssertionResult Dumped(const ScratchDir &dir, bool fMono, std::string *dump)
{
    // Each step needs the one before: glyphrake's text is saved as font.inc, font_dump.cpp is
    // compiled with this folder on its include path, and the program's output is the dump. A
    // second call overwrites the files, so proportional and mono can share a folder.
    ToolRun convert = RunTool(GLYPHRAKE_PATH, {dir.Path("font.raw"), fMono ? "mono" : "proportional"});
    if (convert.status != 0)
        return ::testing::AssertionFailure() << "glyphrake failed:\n" << convert.out;
    dir.Write("font.inc", convert.out);
    // The identifiers come from the sheet's base name, so font.raw gives font, and mono mode adds
    // Mono.
    ToolRun compile = RunTool(HOST_CXX, {"-std=c++17", "-Wall", "-Wextra", "-Werror", "-I", kFirmware, "-I",
                                         dir.path, std::string("-DFONT_ID=") + (fMono ? "fontMono" : "font"),
                                         kFirmware + "/font_dump.cpp", "-o", dir.Path("font_dump")});
    if (compile.status != 0)
        return ::testing::AssertionFailure() << "font_dump does not compile:\n" << compile.err;
    ToolRun run = RunTool(dir.Path("font_dump"), {});
    if (run.status != 0)
        return ::testing::AssertionFailure() << "font_dump failed:\n" << run.out;
    *dump = run.out;
    return ::testing::AssertionSuccess();
}

class ImportedFont : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ImportedFont, FirmwareDecodesEveryGlyphAsFreeTypeDrawsIt)
{
    const ImportCase &c = GetParam();
    // small.bdf is written by Imported and needs no installed package.
    if (c.font != "small.bdf")
        REQUIRE_FONT(c.font);
    ScratchDir dir;
    std::string fontPath;
    ToolRun import;
    ASSERT_TRUE(Imported(c, dir, &fontPath, &import));

    // The sheet is imported once and both modes read it. Mono is left out where the table says a
    // glyph does not fit it.
    for (bool fMono : {false, true}) {
        if (fMono && !c.fMonoFits)
            continue;
        SCOPED_TRACE(fMono ? "mono" : "proportional");
        OracleRequest request = c.oracle;
        request.path = fontPath;
        request.fMono = fMono;
        const OracleFont font = RenderOracleFont(request);
        ASSERT_EQ(font.problem, "");
        // The flag in the table has to agree with the oracle in the proportional round too, so a
        // wrong entry fails even when the mono round is skipped.
        EXPECT_EQ(font.fMonoFits, c.fMonoFits);
        // One bitmap glyph is enough for a strike case, as a strike may lack characters that then
        // come from outlines. An outline case must have none.
        EXPECT_EQ(font.cBitmapGlyphs > 0, c.fStrike)
            << font.cBitmapGlyphs << " glyphs from a strike, " << font.cOutlineGlyphs << " from outlines";
        const std::string drawn = c.fStrike ? " px, bitmap strike: " : " px, hinting ";
        EXPECT_NE(import.err.find(" glyphs from " + font.name + " at "), std::string::npos) << import.err;
        EXPECT_NE(import.err.find(drawn), std::string::npos) << import.err;
        // When mono does not fit, the text stops before the reason, which differs from font to
        // font.
        const std::string measures = ": ascent " + std::to_string(font.dyAscent) + ", descent " +
                                     std::to_string(font.dyDescent) + ", digit width " +
                                     std::to_string(font.dxDigit) + ", " + std::to_string(font.cMissing) +
                                     " missing, mono " + (font.fMonoFits ? "fits\n" : "does not fit: ");
        EXPECT_NE(import.err.find(measures), std::string::npos) << import.err << "expected" << measures;
        // Each digit that the oracle finds cut must be warned of by name; with no such digit the
        // loop checks nothing.
        for (char digit : font.cutDigits)
            EXPECT_NE(import.err.find(std::string("sheetkit: ") + fontPath + ": the digit '" + digit +
                                      "' has ink outside the digit width " + std::to_string(font.dxDigit) +
                                      "; glyphrake cuts it off\n"),
                      std::string::npos)
                << import.err;

        std::string dump;
        ASSERT_TRUE(Dumped(dir, fMono, &dump));
        const std::vector<std::string> expected = OracleDump(font);
        const std::vector<std::string> actual = SplitDump(dump);
        // The sizes are asserted first because the loop below indexes both.
        ASSERT_EQ(actual.size(), expected.size()) << actual.at(0) << "expected " << expected.at(0);
        // Entry 0 is compared apart from the glyphs, which follow from the space on. Entry i is
        // code 31 + i: entry 1 is 32, the space, and entry 34 is 65, 'A'.
        EXPECT_EQ(actual[0], expected[0]);
        for (size_t i = 1; i < expected.size(); ++i)
            EXPECT_EQ(actual[i], expected[i]) << "glyph '" << static_cast<char>(31 + i) << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(, ImportedFont, ::testing::ValuesIn(ImportCases()),
                         [](const ::testing::TestParamInfo<ImportCase> &info) { return info.param.label; });

TEST(Import, SmallFontNamesWhatIsMissingAndWidensTheBoxForInkOutsideTheAdvance)
{
    ScratchDir dir;
    const std::string bdf = dir.Write("small.bdf", kSmallBdf);
    // Code 127 is given a character the font has, code 126 one it lacks. The message for 126 has
    // to name U+2603, the character asked for, because --put took '~' out of the request.
    ToolRun run = Sheetkit({"import", bdf, dir.Path("small.txt"), "--put", "127=U+00C8", "--put", "126=U+2603",
                            "--per-band", "8"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("sheetkit: " + bdf + ": no glyph for U+0022 '\"'; its cell stays empty\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("sheetkit: " + bdf + ": no glyph for U+2603 '\xE2\x98\x83'; its cell stays empty\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("U+007E"), std::string::npos) << "'~' was not asked for";
    // The glyphs are the space, '!', '0', 'A' and the one put at 127; 96 cells less 5 are 91
    // missing. The font states an ascent of 4, but the glyph at 127 rises 6 rows above the
    // baseline and raises it to 6. The lowest row of '0' lies in the descent of 1.
    EXPECT_EQ(run.err.substr(run.err.rfind("imported")),
              "imported 5 glyphs from Small Regular at 6 px, bitmap strike: ascent 6, descent 1, digit width 4, "
              "91 missing, mono does not fit: '!' advances 2\n");
    // Cells of 6 x 7 pixels: 'A' takes the columns -1 to 4 of its pen, the
    // glyph at 127 reaches 6 rows up; the baseline is row 5.
    const std::vector<std::string> art = ReadArtLines(dir.Path("small.txt"));
    // The extent pixel at column 3 and row 5, counted from 0, records digit width 4 and ascent 6.
    EXPECT_EQ(CellRows(art, ' ', 8, 6, 7),
              (std::vector<std::string>{"......", "......", "......", "......", "......", "...:..", "......"}));
    // '!' has no ink, so extent pixels in columns 0 and 1 carry its advance of 2.
    EXPECT_EQ(CellRows(art, '!', 8, 6, 7),
              (std::vector<std::string>{"......", "......", "......", "......", "......", "::....", "......"}));
    // The box of '0' starts at -1, so the last of its five rows falls on row 6, below the
    // baseline.
    EXPECT_EQ(CellRows(art, '0', 8, 6, 7),
              (std::vector<std::string>{"......", "......", "###...", "#.#...", "#.#...", "#.#...", "###..."}));
    // The ink starts one column left of the pen and is moved right by that column, so all 6
    // columns are kept though the advance is 3.
    EXPECT_EQ(CellRows(art, 'A', 8, 6, 7),
              (std::vector<std::string>{"......", "......", "......", "######", "#....#", "######", "......"}));
    // Three columns of ink and an advance of 4: the extent pixel after the ink adds the fourth
    // column.
    EXPECT_EQ(CellRows(art, 127, 8, 6, 7),
              (std::vector<std::string>{".#....", "..#...", "###...", "##....", "#.....", "###:..", "......"}));
    EXPECT_EQ(CellRows(art, '"', 8, 6, 7), std::vector<std::string>(7, "......"));
}

TEST(Import, AvrBuildOfAnImportedFont)
{
    REQUIRE_FONT(kSans);
    REQUIRE_TOOL(AVR_GXX, "gcc-avr avr-libc binutils-avr");
    ScratchDir dir;
    // The sheet goes out as PNG and comes back as raw for glyphrake, so the test covers import,
    // convert, glyphrake and the AVR compiler in one chain.
    ASSERT_EQ(Sheetkit({"import", kSans, dir.Path("DejaVuSans11.png"), "--size", "11"}).status, 0);
    ASSERT_EQ(RunTool(SHEETKIT_PATH, {"convert", dir.Path("DejaVuSans11.png"), dir.Path("DejaVuSans11.raw")}).status,
              0);
    ToolRun convert = RunTool(GLYPHRAKE_PATH, {dir.Path("DejaVuSans11.raw")});
    ASSERT_EQ(convert.status, 0) << convert.out;
    dir.Write("font.inc", convert.out);
    // -c stops at the object file: the font has to compile for the chip, but nothing is linked or
    // run.
    ToolRun compile = RunTool(AVR_GXX, {"-mmcu=atmega328p", "-Os", "-Wall", "-Wextra", "-Werror", "-I", dir.path,
                                        "-c", kFirmware + "/font_avr.cpp", "-o", dir.Path("font.o")});
    EXPECT_EQ(compile.status, 0) << compile.err << compile.out;
    // The name survives the conversion because both files share the base name DejaVuSans11.
    EXPECT_NE(convert.out.find("FONT g_fontDejaVuSans11("), std::string::npos);
}

// The pictures docs/tutorial.md shows, drawn again by the script that made them.
TEST(Import, CommittedPreviewsAreWhatTheToolsDrawNow)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    // The script is given the scratch folder for its output. It has to use the same names there as
    // under the samples folder, since each name is looked up in both.
    ToolRun run = RunTool("/bin/bash", {SAMPLES_SOURCE "/import_previews", SHEETKIT_PATH, GLYPHRAKE_PATH, dir.path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names = {"DejaVuSans11-preview.png"};
    // Five sizes with three hintings are 15 pictures, 16 with the preview.
    for (int size = 8; size <= 12; ++size)
        for (const char *hinting : {"auto", "font", "none"})
            names.push_back("hinting/DejaVuSans" + std::to_string(size) + "-" + hinting + ".png");
    for (const std::string &name : names)
        EXPECT_TRUE(SamePngPixels(SAMPLES_SOURCE "/" + name, dir.Path(name),
                                  "run examples/import_previews build/sheetkit/sheetkit build/glyphrake/glyphrake "
                                  "examples"));
}

struct HostileCase {
    std::string label;
    std::string name;      // the font file's name in the scratch folder
    std::string contents;  // ignored for a folder
    bool fFolder;
    std::vector<std::string> options;
    // Compared from the start only, so it may be cut short; one that ends in a newline is held to
    // its whole line.
    std::string message;  // what standard error must say after "sheetkit: PATH: "
};

TEST(Import, HostileFontFilesAreRefusedWithStatusTwoAndNoOutput)
{
    REQUIRE_FONT(kSans);
    REQUIRE_FONT(kFixed);
    REQUIRE_FONT(kTerminus);
    const std::string ttf = ReadFile(kSans);
    const std::string strikes = "12, 14, 16, 18, 20, 22, 24, 28, 32 px";
    // The small font with one measure out of all proportion to its file.
    auto smallWith = [](const std::string &line, const std::string &replacement) {
        // Replaces the first match in a copy. line has to occur in kSmallBdf: otherwise find gives
        // npos and replace throws. "DWIDTH 3 0" alone would hit the space first, so the case for
        // 'A' includes the BBX line after it.
        std::string bdf = kSmallBdf;
        return bdf.replace(bdf.find(line), line.size(), replacement);
    };
    const HostileCase cases[] = {
        {"empty", "empty.ttf", "", false, {"--size", "11"}, "the file is empty, not a font"},
        {"truncated header", "cut.ttf", ttf.substr(0, 200), false, {"--size", "11"}, "not a font FreeType reads: "},
        {"truncated tables", "cut.ttf", ttf.substr(0, ttf.size() / 2), false, {"--size", "11"},
         "not a font FreeType reads: unknown file format"},
        {"PNG renamed", "photo.ttf", ReadFile(SAMPLES_SOURCE "/photo.png"), false, {"--size", "11"},
         "not a font FreeType reads: unknown file format"},
        {"folder", "folder.ttf", "", true, {"--size", "11"}, "error reading file: Is a directory"},
        {"no printable ASCII", "none.bdf", kNoAsciiBdf, false, {},
         "the font has no glyph for any character from U+0020 to U+007E"},
        {"huge ascent", "tall.bdf", smallWith("FONT_ASCENT 4", "FONT_ASCENT 30000"), false, {},
         "the font's ascent 30000 or descent 1 is more than 256 pixels"},
        {"huge advance", "wide.bdf", smallWith("DWIDTH 3 0\nBBX 6 3", "DWIDTH 5000 0\nBBX 6 3"), false, {},
         "U+0041 'A' reaches more than 256 pixels from its pen"},
        {"strike size absent", "6x13.pcf.gz", ReadFile(kFixed), false, {"--size", "12"},
         "the bitmap font has no strike of 12 px, only 13 px"},
        {"several strikes, no size", "terminus.otb", ReadFile(kTerminus), false, {},
         "the bitmap font has strikes of " + strikes + ": choose one with --size\n"},
        {"several strikes, none that size", "terminus.otb", ReadFile(kTerminus), false, {"--size", "13"},
         "the bitmap font has no strike of 13 px, only " + strikes + "\n"},
    };
    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh folder for each case, so that the listing at the end shows this run alone.
        ScratchDir dir;
        const std::string font = dir.Path(c.name);
        if (c.fFolder)
            std::filesystem::create_directory(font);
        else
            dir.Write(c.name, c.contents);
        std::vector<std::string> args = {"import", font, dir.Path("out.txt")};
        args.insert(args.end(), c.options.begin(), c.options.end());
        ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(run.err.rfind("sheetkit: " + font + ": " + c.message, 0), 0u) << run.err;
        EXPECT_EQ(run.err.find("imported"), std::string::npos) << run.err;
        // The font is all that is left: no output file, not even a partly written one.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{c.name});
    }
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// A font file larger than the memory the run may take: a message, not an abort.
TEST(Import, RunOutOfMemoryIsStatusTwo)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the sanitizers' own memory map does not fit a memory limit";
    ScratchDir dir;
    const std::string font = dir.Path("huge.ttf");
    // resize_file extends the empty file to 400 MiB of zeros, which a file system with sparse
    // files keeps without using the space.
    std::filesystem::resize_file(dir.Write("huge.ttf", ""), 400u << 20);
    // ulimit -v counts in KiB, so the run gets about 195 MiB of address space, less than half the
    // file. sh -c takes the arguments after the script as $0, $1 and $2, and exec puts sheetkit in
    // the shell's place, so the limit stays and the exit status is sheetkit's own.
    ToolRun run = RunTool("/bin/sh", {"-c", "ulimit -v 200000; exec \"$0\" import \"$1\" \"$2\" --size 11",
                                      SHEETKIT_PATH, font, dir.Path("out.raw")});
    EXPECT_EQ(run.err, "sheetkit: " + font + ": out of memory\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"huge.ttf"});
}

TEST(Import, CommandLineMistakesAreStatusOneAndWriteNothing)
{
    REQUIRE_FONT(kSans);
    REQUIRE_FONT(kMona);
    ScratchDir dir;
    const std::string out = dir.Path("out.raw");
    // 3 and 65 sit one outside the range of --size, and 11px shows that trailing text is not
    // dropped. For --put, 32 and 128 are refused as codes while 127 is taken in the tests above;
    // U+110000 is one past the last Unicode code point, U+10FFFF.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{kSans}, "needs FONT and OUT, got 1 arguments"},
        {{kSans, out, "extra"}, "needs FONT and OUT, got 3 arguments"},
        {{kSans, dir.Path("out.bmp"), "--size", "11"}, "can't tell the file type of \"" + dir.Path("out.bmp")},
        {{kSans, out, "--colour", "red"}, "unknown option \"--colour\""},
        {{kSans, out, "--size"}, "option \"--size\" needs a value"},
        {{kSans, out}, "needs --size PX for the scalable font \"" + kSans + "\""},
        // Embedded strikes do not make a scalable font a bitmap one.
        {{kMona, out}, "needs --size PX for the scalable font \"" + kMona + "\""},
        {{kSans, out, "--size", "3"}, "--size takes a number of pixels from 4 to 64, not \"3\""},
        {{kSans, out, "--size", "65"}, "--size takes a number of pixels from 4 to 64, not \"65\""},
        {{kSans, out, "--size", "11px"}, "--size takes a number of pixels from 4 to 64, not \"11px\""},
        {{kSans, out, "--size", "11", "--hinting", "light"}, "--hinting takes auto, font or none, not \"light\""},
        {{kSans, out, "--size", "11", "--spacing", "mono"}, "--spacing takes advance or ink, not \"mono\""},
        {{kSans, out, "--size", "11", "--per-band", "0"}, "--per-band takes a number from 1 up, not \"0\""},
        {{kSans, out, "--size", "11", "--put", "32=U+00B0"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "128=U+00B0"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127=00B0"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127=U+110000"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127=U+"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127=U+00G0"}, "--put takes CODE=U+XXXX"},
    };
    for (const auto &[args, message] : cases) {
        std::vector<std::string> line = {"import"};
        line.insert(line.end(), args.begin(), args.end());
        SCOPED_TRACE(message);
        ToolRun run = Sheetkit(line);
        // Status 1 marks a mistake on the command line, where a font that can't be used gives 2.
        EXPECT_EQ(run.status, 1) << run.err;
        // Matched from the start only, so a case may give just the beginning of a longer message;
        // the hint is looked for separately.
        EXPECT_EQ(run.err.rfind("sheetkit import: " + message, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Try \"sheetkit import --help\".\n"), std::string::npos);
        // The folder is shared by all cases and holds nothing at the start, so a file left by one
        // run shows at once.
        EXPECT_EQ(dir.Names(), std::vector<std::string>{});
    }
}

}  // namespace
