// sheetkit import over real fonts from Debian's packages: every glyph that
// glyphrake makes of the imported sheet, decoded as the firmware decodes it,
// is FreeType's own rendering placed by its metrics. Then the AVR build of
// one imported font, hostile font files and command-line mistakes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/font_oracle.h"
#include "tests/support/glyph_oracle.h"
#include "tests/support/png_pixels.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"

namespace {

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";
const std::string kSans = kDejaVu + "DejaVuSans.ttf";
const std::string kSansMono = kDejaVu + "DejaVuSansMono.ttf";
const std::string kFixed = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";
const std::string kFixedKoi8r = "/usr/share/fonts/X11/misc/6x13-KOI8-R.pcf.gz";
const std::string kFixedLatin2 = "/usr/share/fonts/X11/misc/6x13-ISO8859-2.pcf.gz";
const std::string kLiberation = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
// An OpenType font of PostScript outlines (CFF), a collection of two faces,
// a scalable font with embedded bitmap strikes of 12, 14 and 16 px, and a
// bitmap-only OpenType font of nine strikes.
const std::string kCantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
const std::string kMicroHei = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
const std::string kMona = "/usr/share/fonts/truetype/mona/mona.ttf";
const std::string kTerminus = "/usr/share/fonts/opentype/terminus/terminus-normal.otb";
const std::string kFirmware = FIRMWARE_SOURCES;

ToolRun Sheetkit(const std::vector<std::string> &args)
{
    return RunTool(SHEETKIT_PATH, args);
}

std::vector<std::string> ReadArtLines(const std::string &path)
{
    std::vector<std::string> rows;
    const std::string text = ReadFile(path);
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        rows.push_back(text.substr(at, end - at));
    return rows;
}

// The interior of code ch's cell in a sheet of equal cells, as text art.
std::vector<std::string> CellRows(const std::vector<std::string> &art, int ch, int perBand, int dxCell,
                                  int dyCell)
{
    const int x = 1 + (ch - 32) % perBand * (dxCell + 1);
    const int y = 1 + (ch - 32) / perBand * (dyCell + 1);
    std::vector<std::string> rows;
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

// A BDF font of three glyphs, a space, an 'A' and a bar at code 0x5B (the
// '[' of ASCII, the 'Ä' of ISO646-DE), in the encoding given, as a strike of
// the pixel size given.
std::string ThreeGlyphBdf(const std::string &registry, const std::string &encoding, int dyPixels = 6)
{
    const std::string px = std::to_string(dyPixels);
    return "STARTFONT 2.1\nFONT -test-three-medium-r-normal--" + px + "-60-75-75-p-40-" + registry + "-" +
           encoding + "\nSIZE 6 75 75\nFONTBOUNDINGBOX 3 5 0 -1\nSTARTPROPERTIES 5\nPIXEL_SIZE " + px +
           "\nFONT_ASCENT 4\nFONT_DESCENT 1\nCHARSET_REGISTRY \"" + registry + "\"\nCHARSET_ENCODING \"" +
           encoding +
           "\"\nENDPROPERTIES\nCHARS 3\n"
           "STARTCHAR space\nENCODING 32\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 1 1 0 0\nBITMAP\n00\nENDCHAR\n"
           "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 4 0\nBBX 3 3 0 0\nBITMAP\nE0\nA0\nE0\nENDCHAR\n"
           "STARTCHAR bar\nENCODING 91\nSWIDTH 500 0\nDWIDTH 2 0\nBBX 1 4 0 0\nBITMAP\n80\n80\n80\n80\nENDCHAR\n"
           "ENDFONT\n";
}

struct ImportCase {
    std::string label;
    std::string font;  // path; "small.bdf" is kSmallBdf written by the test
    std::vector<std::string> options;
    OracleRequest oracle;  // its path is taken from font
    bool fMonoFits;        // a fixed-width font that glyphrake mono takes as well
    bool fStrike;          // drawn from a bitmap strike as it is, not scaled
};

void PrintTo(const ImportCase &c, std::ostream *os)
{
    *os << c.label;
}

ImportCase Scalable(const std::string &label, const std::string &font, int size, bool fMonoFits,
                    const std::string &hinting = "auto", bool fInk = false)
{
    ImportCase c{label, font, {"--size", std::to_string(size), "--hinting", hinting}, {}, fMonoFits, false};
    c.oracle.dyPixels = size;
    c.oracle.hinting = hinting == "auto"   ? OracleHinting::autoHinter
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
    // At 7 px the auto-hinter draws '0', '4', '6' and '9' past their
    // advance: the digit width takes them in.
    cases.push_back(Scalable("DejaVuSans7DigitsWhole", kSans, 7, false));
    // Liberation Sans at 8 px: six digits' ink runs past the advance.
    cases.push_back(Scalable("LiberationSans8DigitsWhole", kLiberation, 8, false));
    cases.push_back(Scalable("DejaVuSans11FontHinting", kSans, 11, false, "font"));
    cases.push_back(Scalable("DejaVuSans11NoHinting", kSans, 11, false, "none"));
    cases.push_back(Scalable("DejaVuSans12InkSpacing", kSans, 12, false, "auto", true));
    cases.push_back(Scalable("DejaVuSansMono11InkSpacing", kSansMono, 11, true, "none", true));
    ImportCase degree = Scalable("DejaVuSans10DegreeAt127", kSans, 10, false);
    degree.options.insert(degree.options.end(),
                          {"--put", "127=U+00B0", "--put", "96=U+2022", "--per-band", "7"});
    degree.oracle.puts = {{127, 0xB0}, {96, 0x2022}};
    cases.push_back(degree);
    cases.push_back({"Fixed6x13", kFixed, {}, {}, true, true});
    // Fonts of other encodings than Unicode take --put through theirs: the
    // degree sign is KOI8-R's 0x9C, 'Ł' ISO8859-2's 0xA3.
    ImportCase koi8{"Fixed6x13Koi8rDegreeAt127", kFixedKoi8r, {"--put", "127=U+00B0"}, {}, true, true};
    koi8.oracle.puts = {{127, 0x9C}};
    cases.push_back(koi8);
    ImportCase latin2{"Fixed6x13Latin2LAt126", kFixedLatin2, {"--put", "126=U+0141"}, {}, true, true};
    latin2.oracle.puts = {{126, 0xA3}};
    cases.push_back(latin2);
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
            const std::string label =
                "Mona" + std::to_string(size) + "Strike" + (hinting[0] == 'n' ? "NoHinting" : "");
            ImportCase strike = Scalable(label, kMona, size, false, hinting);
            strike.fStrike = true;
            cases.push_back(strike);
        }
    }
    cases.push_back(Scalable("Mona13Outlines", kMona, 13, false));
    ImportCase terminus{"Terminus14OtbStrike", kTerminus, {"--size", "14"}, {}, true, true};
    terminus.oracle.dyPixels = 14;
    cases.push_back(terminus);
    return cases;
}

// What import's summary says of the font after its name and size.
std::string Measures(const OracleFont &font)
{
    return ": ascent " + std::to_string(font.dyAscent) + ", descent " + std::to_string(font.dyDescent) +
           ", digit width " + std::to_string(font.dxDigit) + ", " + std::to_string(font.cMissing) +
           " missing, \"" + kOracleSample + "\" " + std::to_string(font.dxSample) + " px wide (" +
           std::to_string(font.dxSampleLayout) + " in the font's layout), mono " +
           (font.fMonoFits ? "fits\n" : "does not fit: ");
}

// Imports the case's font into dir/font.raw; fonts written by the test land in dir too.
::testing::AssertionResult Imported(const ImportCase &c, const ScratchDir &dir, std::string *fontPath,
                                    ToolRun *run)
{
    *fontPath = c.font;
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
    ToolRun convert = RunTool(GLYPHRAKE_PATH, {dir.Path("font.raw"), fMono ? "mono" : "proportional"});
    if (convert.status != 0)
        return ::testing::AssertionFailure() << "glyphrake failed:\n" << convert.out;
    dir.Write("font.inc", convert.out);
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
    if (c.font != "small.bdf")
        REQUIRE_FONT(c.font);
    ScratchDir dir;
    std::string fontPath;
    ToolRun import;
    ASSERT_TRUE(Imported(c, dir, &fontPath, &import));

    for (bool fMono : {false, true}) {
        if (fMono && !c.fMonoFits)
            continue;
        SCOPED_TRACE(fMono ? "mono" : "proportional");
        OracleRequest request = c.oracle;
        request.path = fontPath;
        request.fMono = fMono;
        const OracleFont font = RenderOracleFont(request);
        ASSERT_EQ(font.problem, "");
        EXPECT_EQ(font.fMonoFits, c.fMonoFits);
        EXPECT_EQ(font.cBitmapGlyphs > 0, c.fStrike)
            << font.cBitmapGlyphs << " glyphs from a strike, " << font.cOutlineGlyphs << " from outlines";
        const std::string drawn = c.fStrike ? " px, bitmap strike: " : " px, hinting ";
        EXPECT_NE(import.err.find(" glyphs from " + font.name + " at "), std::string::npos) << import.err;
        EXPECT_NE(import.err.find(drawn), std::string::npos) << import.err;
        EXPECT_NE(import.err.find(Measures(font)), std::string::npos)
            << import.err << "expected" << Measures(font);
        // The digit width takes every digit whole.
        EXPECT_EQ(font.cutDigits, "");
        EXPECT_EQ(import.err.find("cuts it off"), std::string::npos) << import.err;

        std::string dump;
        ASSERT_TRUE(Dumped(dir, fMono, &dump));
        const std::vector<std::string> expected = OracleDump(font);
        const std::vector<std::string> actual = SplitDump(dump);
        ASSERT_EQ(actual.size(), expected.size()) << actual.at(0) << "expected " << expected.at(0);
        EXPECT_EQ(actual[0], expected[0]);
        for (size_t i = 1; i < expected.size(); ++i)
            EXPECT_EQ(actual[i], expected[i]) << "glyph '" << static_cast<char>(31 + i) << "'";
    }
}

INSTANTIATE_TEST_SUITE_P(, ImportedFont, ::testing::ValuesIn(ImportCases()),
                         [](const ::testing::TestParamInfo<ImportCase> &info) { return info.param.label; });

// Every font of the test set at 7 to 16 px (a bitmap font at its strikes
// among them) in every hinting mode:
// read from the sheet as glyphrake reads it, every glyph is FreeType's
// pixel for pixel, none missing a pixel of ink, in proportional mode and in
// mono mode where the summary says it fits.
class ImportedSizes : public ::testing::TestWithParam<std::string> {};

TEST_P(ImportedSizes, NoGlyphLosesInkAndTextKeepsTheFontsWidth)
{
    const std::string &path = GetParam();
    REQUIRE_FONT(path);
    ScratchDir dir;
    const std::string sheet = dir.Path("font.txt");
    for (int size = 7; size <= 16; ++size) {
        for (OracleHinting hinting : {OracleHinting::autoHinter, OracleHinting::font, OracleHinting::none}) {
            const char *name = hinting == OracleHinting::autoHinter ? "auto"
                               : hinting == OracleHinting::font     ? "font"
                                                                    : "none";
            SCOPED_TRACE(std::to_string(size) + " px, hinting " + name);
            ToolRun run =
                Sheetkit({"import", path, sheet, "--size", std::to_string(size), "--hinting", name});
            // A bitmap font at its strikes only.
            if (run.status == 2 && run.err.find("the bitmap font has no strike of ") != std::string::npos)
                continue;
            ASSERT_EQ(run.status, 0) << run.err;
            const bool fMonoFits = run.err.find(", mono fits\n") != std::string::npos;
            for (bool fMono : {false, true}) {
                if (fMono && !fMonoFits)
                    continue;
                OracleRequest request;
                request.path = path;
                request.dyPixels = size;
                request.hinting = hinting;
                request.fMono = fMono;
                const OracleFont font = RenderOracleFont(request);
                ASSERT_EQ(font.problem, "") << (fMono ? "mono" : "proportional");
                EXPECT_NE(run.err.find(Measures(font)), std::string::npos)
                    << run.err << "expected" << Measures(font);
                const ExpectedFont read = ReadFontArt(ReadArtFile(sheet), fMono);
                ASSERT_EQ(read.dyFont, font.dyAscent + font.dyDescent);
                ASSERT_EQ(read.chMost, font.chMost);
                for (const OracleGlyph &glyph : font.glyphs) {
                    const ExpectedGlyph &taken = read.Glyph(glyph.ch);
                    EXPECT_EQ(taken.dx, glyph.dx) << "'" << static_cast<char>(glyph.ch) << "'";
                    EXPECT_EQ(taken.rows, glyph.rows) << "'" << static_cast<char>(glyph.ch) << "'";
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(, ImportedSizes,
                         ::testing::Values(kSans, kSansMono, kLiberation, kCantarell, kMicroHei, kMona,
                                           kFixed, kFixedKoi8r, kFixedLatin2, kTerminus),
                         [](const ::testing::TestParamInfo<std::string> &info) {
                             std::string name = std::filesystem::path(info.param).stem().string();
                             name.erase(
                                 std::remove_if(name.begin(), name.end(), [](char c) { return !isalnum(c); }),
                                 name.end());
                             return name;
                         });

// A text without spaces comes out as wide as the font sets it, within 3%,
// at the default hinting.
TEST(Import, TextIsAsWideAsTheFontSetsIt)
{
    for (const std::string &path : {kSans, kLiberation}) {
        REQUIRE_FONT(path);
        for (int size : {8, 11, 16}) {
            SCOPED_TRACE(path + " at " + std::to_string(size) + " px");
            OracleRequest request;
            request.path = path;
            request.dyPixels = size;
            const OracleFont font = RenderOracleFont(request);
            ASSERT_EQ(font.problem, "");
            const int dxOver = font.dxSample - font.dxSampleAdvances;
            // Liberation Sans's '4' at 8 px has 5 columns of ink in its
            // advance of 4: every digit takes the 5 columns, which is 4 px
            // more in the sample's "0123". Its letters are within 3% all the same.
            const bool fDigitsWidened = path == kLiberation && size == 8;
            EXPECT_EQ(font.dxSampleDigitsWidened, fDigitsWidened ? 4 : 0);
            EXPECT_LE(std::abs(dxOver - font.dxSampleDigitsWidened) * 100, 3 * font.dxSampleAdvances)
                << font.dxSample << " px against " << font.dxSampleAdvances;
            if (!fDigitsWidened) {
                EXPECT_LE(std::abs(dxOver) * 100, 3 * font.dxSampleAdvances)
                    << font.dxSample << " px against " << font.dxSampleAdvances;
            }
            ScratchDir dir;
            ToolRun run = Sheetkit({"import", path, dir.Path("font.raw"), "--size", std::to_string(size)});
            EXPECT_NE(run.err.find(Measures(font)), std::string::npos) << run.err;
        }
    }
}

TEST(Import, SmallFontNamesWhatIsMissingAndWidensTheBoxForInkOutsideTheAdvance)
{
    ScratchDir dir;
    const std::string bdf = dir.Write("small.bdf", kSmallBdf);
    ToolRun run = Sheetkit({"import", bdf, dir.Path("small.txt"), "--put", "127=U+00C8", "--put",
                            "126=U+2603", "--per-band", "8"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("sheetkit: " + bdf + ": no glyph for U+0022 '\"'; its cell stays empty\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(
        run.err.find("sheetkit: " + bdf + ": no glyph for U+2603 '\xE2\x98\x83'; its cell stays empty\n"),
        std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("U+007E"), std::string::npos) << "'~' was not asked for";
    EXPECT_EQ(
        run.err.substr(run.err.rfind("imported")),
        "imported 5 glyphs from Small Regular at 5 px, bitmap strike: ascent 6, descent 1, digit width 4, "
        "91 missing, \"Hello,World!0123\" 6 px wide (6 in the font's layout), mono does not fit: '!' advances "
        "2\n");
    // Cells of 6 x 7 pixels: 'A' takes the columns -1 to 4 of its pen, the
    // glyph at 127 reaches 6 rows up; the baseline is row 5.
    const std::vector<std::string> art = ReadArtLines(dir.Path("small.txt"));
    EXPECT_EQ(CellRows(art, ' ', 8, 6, 7), (std::vector<std::string>{"......", "......", "......", "......",
                                                                     "......", "...:..", "......"}));
    EXPECT_EQ(CellRows(art, '!', 8, 6, 7), (std::vector<std::string>{"......", "......", "......", "......",
                                                                     "......", "::....", "......"}));
    EXPECT_EQ(CellRows(art, '0', 8, 6, 7), (std::vector<std::string>{"......", "......", "###...", "#.#...",
                                                                     "#.#...", "#.#...", "###..."}));
    EXPECT_EQ(CellRows(art, 'A', 8, 6, 7), (std::vector<std::string>{"......", "......", "......", "######",
                                                                     "#....#", "######", "......"}));
    EXPECT_EQ(CellRows(art, 127, 8, 6, 7), (std::vector<std::string>{".#....", "..#...", "###...", "##....",
                                                                     "#.....", "###:..", "......"}));
    EXPECT_EQ(CellRows(art, '"', 8, 6, 7), std::vector<std::string>(7, "......"));
}

// A bitmap font of another encoding than Unicode: every cell, ASCII's as
// well, takes its code point through the font's encoding, and an encoding
// that iconv does not know takes no --put.
TEST(Import, BitmapFontsOfOtherEncodingsMapEveryCellThroughIt)
{
    ScratchDir dir;
    const std::string german = dir.Write("german.bdf", ThreeGlyphBdf("ISO646", "DE"));
    ToolRun run =
        Sheetkit({"import", german, dir.Path("german.txt"), "--put", "127=U+00C4", "--per-band", "8"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("sheetkit: " + german + ": no glyph for U+005B '['; its cell stays empty\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("imported 3 glyphs from "), std::string::npos) << run.err;
    std::vector<std::string> art = ReadArtLines(dir.Path("german.txt"));
    // The bar's advance of 2 is marked on the baseline row.
    const std::vector<std::string> bar = {"#...", "#...", "#...", "#:..", "...."};
    EXPECT_EQ(CellRows(art, 127, 8, 4, 5), bar);
    EXPECT_EQ(CellRows(art, '[', 8, 4, 5), std::vector<std::string>(5, "...."));

    const std::string unknown = dir.Write("unknown.bdf", ThreeGlyphBdf("FOO", "BAR"));
    run = Sheetkit({"import", unknown, dir.Path("unknown.txt"), "--put", "127=U+00C4"});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(run.err,
              "sheetkit: " + unknown +
                  ": the font declares the encoding \"FOO-BAR\", which sheetkit can't map Unicode to, so "
                  "--put can't name its characters\n");
    run = Sheetkit({"import", unknown, dir.Path("unknown.txt"), "--per-band", "8"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.rfind(
                  "sheetkit: " + unknown +
                      ": the font declares the encoding \"FOO-BAR\", which sheetkit can't map Unicode to: "
                      "codes 32 to 126 take the font's own codes 32 to 126\n",
                  0),
              0u)
        << run.err;
    art = ReadArtLines(dir.Path("unknown.txt"));
    EXPECT_EQ(CellRows(art, '[', 8, 4, 5), bar);
}

// Counts and code points as the summary and the missing lines show them.
TEST(Import, OneGlyphAndNoncharactersAreShownPlainly)
{
    ScratchDir dir;
    std::string one = kSmallBdf;
    one.replace(one.find("CHARS 5"), 7, "CHARS 1");
    one.erase(one.find("STARTCHAR exclam"), one.find("ENDFONT") - one.find("STARTCHAR exclam"));
    ToolRun run = Sheetkit({"import", dir.Write("one.bdf", one), dir.Path("one.txt"), "--put", "33=U+FFFE",
                            "--put", "34=U+FFFF", "--put", "35=U+10FFFF", "--put", "36=U+FDD0"});
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char *shown : {"U+FFFE;", "U+FFFF;", "U+10FFFF;", "U+FDD0;"})
        EXPECT_NE(run.err.find(std::string("no glyph for ") + shown), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("imported 1 glyph from "), std::string::npos) << run.err;

    // A BDF font without PIXEL_SIZE, of 300 points at 75 dpi as it says,
    // which FreeType takes for 313 px: its size is its ascent plus descent.
    std::string unsized = kSmallBdf;
    unsized.replace(unsized.find("SIZE 6 75 75"), 12, "SIZE 300 75 75");
    run = Sheetkit({"import", dir.Write("unsized.bdf", unsized), dir.Path("unsized.txt")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("imported 4 glyphs from Small Regular at 5 px, bitmap strike"), std::string::npos)
        << run.err;
}

TEST(Import, AvrBuildOfAnImportedFont)
{
    REQUIRE_FONT(kSans);
    REQUIRE_TOOL(AVR_GXX, "gcc-avr avr-libc binutils-avr");
    ScratchDir dir;
    ASSERT_EQ(Sheetkit({"import", kSans, dir.Path("DejaVuSans11.png"), "--size", "11"}).status, 0);
    ASSERT_EQ(RunTool(SHEETKIT_PATH, {"convert", dir.Path("DejaVuSans11.png"), dir.Path("DejaVuSans11.raw")})
                  .status,
              0);
    ToolRun convert = RunTool(GLYPHRAKE_PATH, {dir.Path("DejaVuSans11.raw")});
    ASSERT_EQ(convert.status, 0) << convert.out;
    dir.Write("font.inc", convert.out);
    ToolRun compile =
        RunTool(AVR_GXX, {"-mmcu=atmega328p", "-Os", "-Wall", "-Wextra", "-Werror", "-I", dir.path, "-c",
                          kFirmware + "/font_avr.cpp", "-o", dir.Path("font.o")});
    EXPECT_EQ(compile.status, 0) << compile.err << compile.out;
    EXPECT_NE(convert.out.find("FONT g_fontDejaVuSans11("), std::string::npos);
}

// OUT.h is the text OUT.inc holds behind an include guard, for a font and a
// font set alike: a firmware includes it as it is, twice in one source too.
TEST(Import, HeaderHoldsTheIncTextAndCompilesForTheAvrIncludedTwice)
{
    REQUIRE_FONT(kSans);
    REQUIRE_TOOL(AVR_GXX, "gcc-avr avr-libc binutils-avr");
    REQUIRE_FONT(kSansMono);
    const std::string kSetIncludes = "#include <lcdfont/font.h>\n#include <lcdfont/fontset.h>\n";
    struct Case {
        std::string font;
        std::string name;  // OUT's, without the extension
        std::vector<std::string> options;
        std::string includes;  // the firmware headers the object needs
        std::string object;
    } const cases[] = {
        {kSans, "Sans11", {}, "#include <lcdfont/font.h>\n", "g_fontSans11"},
        {kSansMono, "Mono11", {"--mode", "mono"}, "#include <lcdfont/font.h>\n", "g_fontMono11Mono"},
        {kSans, "Text11", {"--chars", "\xC3\xA4\xE2\x82\xAC"}, kSetIncludes, "g_fontsetText11"},
        {kSans, "out", {"--chars", "\xC3\xA4", "--name", "Named"}, kSetIncludes, "g_fontsetNamed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.object);
        ScratchDir dir;
        const std::string inc = dir.Path(c.name + ".inc"), header = dir.Path(c.name + ".h");
        ASSERT_EQ(Sheetkit(Join({"import", c.font, inc, "--size", "11"}, c.options)).status, 0);
        const ToolRun made = Sheetkit(Join({"import", c.font, header, "--size", "11"}, c.options));
        ASSERT_EQ(made.status, 0) << made.err;
        const std::string text = ReadFile(header);
        EXPECT_NE(text.find(ReadFile(inc)), std::string::npos) << "the header holds the .inc's text as it is";
        EXPECT_EQ(text.substr(text.size() - 7), "#endif\n");

        const std::string include = "#include \"" + c.name + ".h\"\n";
        const std::string program = dir.Write("main.cpp", c.includes + include + include +
                                                              "const void *volatile g_pv;\nint main()\n{\n"
                                                              "    g_pv = &" +
                                                              c.object + ";\n    return 0;\n}\n");
        const ToolRun compile =
            RunTool(AVR_GXX, {"-mmcu=atmega328p", "-Os", "-std=gnu++11", "-Wall", "-Wextra", "-Werror", "-I",
                              FIRMWARE_INCLUDE, "-I", dir.path, program, "-o", dir.Path("main.elf")});
        EXPECT_EQ(compile.status, 0) << compile.err << compile.out;
    }
}

// The pictures docs/tutorial.md shows, drawn again by the script that made them.
TEST(Import, CommittedPreviewsAreWhatTheToolsDrawNow)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    ToolRun run =
        RunTool("/bin/bash", {SAMPLES_SOURCE "/import_previews", SHEETKIT_PATH, GLYPHRAKE_PATH, dir.path});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names = {"DejaVuSans11-preview.png"};
    for (int size = 8; size <= 12; ++size)
        for (const char *hinting : {"auto", "font", "none"})
            names.push_back("hinting/DejaVuSans" + std::to_string(size) + "-" + hinting + ".png");
    for (const std::string &name : names)
        EXPECT_TRUE(
            SamePngPixels(SAMPLES_SOURCE "/" + name, dir.Path(name),
                          "run examples/import_previews build/sheetkit/sheetkit build/glyphrake/glyphrake "
                          "examples"));
}

// The TrueType font with its head table's units per em replaced, which
// scales every outline by as much, while its ascent (in hhea) is the new em,
// its descent 0 and every advance (in hmtx) half the em.
std::string WithUnitsPerEm(std::string ttf, int unitsPerEm)
{
    auto word = [&](size_t at) {
        return static_cast<size_t>(static_cast<unsigned char>(ttf.at(at))) << 8 |
               static_cast<unsigned char>(ttf.at(at + 1));
    };
    const unsigned cTables = word(4);
    size_t cMetrics = 0, hmtx = 0;
    for (unsigned i = 0; i < cTables; ++i) {
        const size_t entry = 12 + 16 * i;
        const size_t table = word(entry + 8) << 16 | word(entry + 10);
        if (ttf.compare(entry, 4, "head") == 0) {
            ttf[table + 18] = static_cast<char>(unitsPerEm >> 8);
            ttf[table + 19] = static_cast<char>(unitsPerEm & 0xFF);
        } else if (ttf.compare(entry, 4, "hhea") == 0) {
            ttf[table + 4] = static_cast<char>(unitsPerEm >> 8);  // ascender
            ttf[table + 5] = static_cast<char>(unitsPerEm & 0xFF);
            ttf[table + 6] = ttf[table + 7] = 0;  // descender
            cMetrics = word(table + 34);
        } else if (ttf.compare(entry, 4, "hmtx") == 0) {
            hmtx = table;
        }
    }
    for (size_t i = 0; i < cMetrics; ++i) {
        ttf[hmtx + 4 * i] = static_cast<char>(unitsPerEm / 2 >> 8);
        ttf[hmtx + 4 * i + 1] = static_cast<char>(unitsPerEm / 2 & 0xFF);
    }
    return ttf;
}

struct HostileCase {
    std::string label;
    std::string name;      // the font file's name in the scratch folder
    std::string contents;  // ignored for a folder
    bool fFolder;
    std::vector<std::string> options;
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
        std::string bdf = kSmallBdf;
        return bdf.replace(bdf.find(line), line.size(), replacement);
    };
    const HostileCase cases[] = {
        {"empty", "empty.ttf", "", false, {"--size", "11"}, "the file is empty, not a font"},
        {"truncated header",
         "cut.ttf",
         ttf.substr(0, 200),
         false,
         {"--size", "11"},
         "not a font FreeType reads: "},
        {"truncated tables",
         "cut.ttf",
         ttf.substr(0, ttf.size() / 2),
         false,
         {"--size", "11"},
         "not a font FreeType reads: unknown file format"},
        // What no font starts as is refused from its first bytes.
        {"PNG renamed",
         "photo.ttf",
         ReadFile(SAMPLES_SOURCE "/photo.png"),
         false,
         {"--size", "11"},
         "not a font: the file starts as no TrueType, OpenType, BDF or PCF font does\n"},
        {"zeros",
         "zeros.ttf",
         std::string(65536, '\0'),
         false,
         {"--size", "11"},
         "not a font: the file starts as no TrueType, OpenType, BDF or PCF font does\n"},
        {"a BDF font's word in text",
         "note.bdf",
         "START here\n",
         false,
         {},
         "not a font: the file starts as no TrueType, OpenType, BDF or PCF font does\n"},
        // An outline far larger than a sheet is refused from its box,
        // before FreeType renders it: DejaVu Sans at 16 units per em.
        {"huge outline",
         "huge.ttf",
         WithUnitsPerEm(ttf, 16),
         false,
         {"--size", "11", "--hinting", "none"},
         "U+0021 '!': the glyph's outline is "},
        // Strikes outside the sizes import takes are refused once, whatever
        // --size asks.
        {"strike too large",
         "emoji.bdf",
         ThreeGlyphBdf("ISO10646", "1", 109),
         false,
         {},
         "the bitmap font has only a strike of 109 px, and import takes 4 to 64 px\n"},
        {"strike too large, a size asked",
         "emoji.bdf",
         ThreeGlyphBdf("ISO10646", "1", 109),
         false,
         {"--size", "11"},
         "the bitmap font has only a strike of 109 px, and import takes 4 to 64 px\n"},
        {"folder", "folder.ttf", "", true, {"--size", "11"}, "error reading file: Is a directory"},
        {"no printable ASCII",
         "none.bdf",
         kNoAsciiBdf,
         false,
         {},
         "the font has no glyph for any character from U+0020 to U+007E"},
        // Its own pixel size, else its ascent plus descent would be taken for that.
        {"huge ascent",
         "tall.bdf",
         smallWith(
             "STARTPROPERTIES 6\nFAMILY_NAME \"Small\"\nWEIGHT_NAME \"Medium\"\nFONT_ASCENT 4",
             "STARTPROPERTIES 7\nPIXEL_SIZE 6\nFAMILY_NAME \"Small\"\nWEIGHT_NAME \"Medium\"\nFONT_ASCENT 30000"),
         false,
         {},
         "the font's ascent 30000 or descent 1 is more than 256 pixels"},
        {"huge ascent, its own size",
         "tall.bdf",
         smallWith("FONT_ASCENT 4", "FONT_ASCENT 30000"),
         false,
         {},
         "the bitmap font has only a strike of 30001 px, and import takes 4 to 64 px"},
        {"huge advance",
         "wide.bdf",
         smallWith("DWIDTH 3 0\nBBX 6 3", "DWIDTH 5000 0\nBBX 6 3"),
         false,
         {},
         "U+0041 'A' reaches more than 256 pixels from its pen"},
        {"strike size absent",
         "6x13.pcf.gz",
         ReadFile(kFixed),
         false,
         {"--size", "12"},
         "the bitmap font has no strike of 12 px, only 13 px"},
        {"several strikes, no size",
         "terminus.otb",
         ReadFile(kTerminus),
         false,
         {},
         "the bitmap font has strikes of " + strikes + ": choose one with --size\n"},
        {"several strikes, none that size",
         "terminus.otb",
         ReadFile(kTerminus),
         false,
         {"--size", "13"},
         "the bitmap font has no strike of 13 px, only " + strikes + "\n"},
    };
    for (const HostileCase &c : cases) {
        SCOPED_TRACE(c.label);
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
    std::filesystem::resize_file(dir.Write("huge.ttf", std::string("\0\1\0\0", 4)), 250u << 20);
    ToolRun run = RunTool("/bin/sh", {"-c", "ulimit -v 200000; exec \"$0\" import \"$1\" \"$2\" --size 11",
                                      SHEETKIT_PATH, font, dir.Path("out.raw")});
    EXPECT_EQ(run.err, "sheetkit: " + font + ": out of memory\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"huge.ttf"});
}

// Streams and files that can't be fonts are refused from their first bytes
// or their size, before they are read.
TEST(Import, NoMoreIsReadThanAFontCanBe)
{
    ScratchDir dir;
    ToolRun run = Sheetkit({"import", "/dev/zero", dir.Path("out.raw"), "--size", "11"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err,
              "sheetkit: /dev/zero: not a font: the file starts as no TrueType, OpenType, BDF or PCF font "
              "does\n");
    const std::string font = dir.Path("large.otf");
    std::filesystem::resize_file(dir.Write("large.otf", "OTTO"), 300u << 20);
    run = Sheetkit({"import", font, dir.Path("out.raw"), "--size", "11"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "sheetkit: " + font +
                           ": the font file is 314572800 bytes, more than the 268435456 of any "
                           "font\n");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"large.otf"});
}

TEST(Import, CommandLineMistakesAreStatusOneAndWriteNothing)
{
    REQUIRE_FONT(kSans);
    REQUIRE_FONT(kMona);
    ScratchDir dir;
    const std::string out = dir.Path("out.raw");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{kSans}, "needs FONT and OUT, got 1 arguments"},
        {{kSans, out, "extra"}, "needs FONT and OUT, got 3 arguments"},
        {{kSans, dir.Path("out.bmp"), "--size", "11"},
         "can't tell the file type of \"" + dir.Path("out.bmp")},
        {{kSans, out, "--colour", "red"}, "unknown option \"--colour\""},
        {{kSans, out, "--size"}, "option \"--size\" needs a value"},
        {{kSans, out}, "needs --size PX for the scalable font \"" + kSans + "\""},
        // Embedded strikes do not make a scalable font a bitmap one.
        {{kMona, out}, "needs --size PX for the scalable font \"" + kMona + "\""},
        {{kSans, out, "--size", "3"}, "--size takes a number of pixels from 4 to 64, not \"3\""},
        {{kSans, out, "--size", "65"}, "--size takes a number of pixels from 4 to 64, not \"65\""},
        {{kSans, out, "--size", "11px"}, "--size takes a number of pixels from 4 to 64, not \"11px\""},
        {{kSans, out, "--size", "11", "--hinting", "light"},
         "--hinting takes auto, font or none, not \"light\""},
        {{kSans, out, "--size", "11", "--spacing", "mono"}, "--spacing takes advance or ink, not \"mono\""},
        {{kSans, out, "--size", "11", "--per-band", "0"}, "--per-band takes a number from 1 up, not \"0\""},
        {{kSans, out, "--size", "11", "--put", "32=U+00B0"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "128=U+00B0"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127=00B0"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127=U+110000"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127=U+"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--put", "127=U+00G0"}, "--put takes CODE=U+XXXX"},
        {{kSans, out, "--size", "11", "--strict"},
         "--strict is for a font set: ask for its characters with --chars"},
        {{kSans, dir.Path("out.inc"), "--size", "11", "--name", "F"}, "--name is for a font set: ask for"},
    };
    for (const auto &[args, message] : cases) {
        std::vector<std::string> line = {"import"};
        line.insert(line.end(), args.begin(), args.end());
        SCOPED_TRACE(message);
        ToolRun run = Sheetkit(line);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.rfind("sheetkit import: " + message, 0), 0u) << run.err;
        EXPECT_NE(run.err.find("Try \"sheetkit import --help\".\n"), std::string::npos);
        EXPECT_EQ(dir.Names(), std::vector<std::string>{});
    }
}

// OUT's extension names its form in any case, for a plain font and a font
// set alike: each writes what the lower-case name writes.
TEST(Import, OutputFormIsReadAlikeForAFontAndAFontSet)
{
    REQUIRE_FONT(kSans);
    const std::vector<std::pair<std::string, std::vector<std::string>>> spellings = {
        {"x.inc", {"x.Inc", "x.INC"}}, {"x.txt", {"x.Txt", "x.TXT"}}};
    for (const std::vector<std::string> &request : {std::vector<std::string>{}, {"--chars", "\xC3\xA9"}}) {
        for (const auto &[lower, names] : spellings) {
            ScratchDir expected;
            const ToolRun run =
                Sheetkit(Join({"import", kSans, expected.Path(lower), "--size", "11"}, request));
            ASSERT_EQ(run.status, 0) << run.err;
            for (const std::string &name : names) {
                SCOPED_TRACE(name + (request.empty() ? "" : " with --chars"));
                ScratchDir dir;
                const ToolRun spelt =
                    Sheetkit(Join({"import", kSans, dir.Path(name), "--size", "11"}, request));
                ASSERT_EQ(spelt.status, 0) << spelt.err;
                EXPECT_EQ(ReadFile(dir.Path(name)), ReadFile(expected.Path(lower)));
                EXPECT_EQ(dir.Names().size(), expected.Names().size());
            }
        }
    }
}

}  // namespace
