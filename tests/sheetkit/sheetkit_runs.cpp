/*
 * Builds the table of sheetkit invocations that the parameterised test runs row by row, and the
 * helpers that turn a row into a real run. A row is plain data in which "@" marks the run's
 * folder, so the table can be built before any folder exists. For each run a SheetkitRunFolder
 * first writes the row's inputs, then Args and Expand put the folder's path in place of the marks.
 * The test sends the expected message through the same Expand, so arguments and messages agree on
 * the path.
 */
#include "tests/sheetkit/sheetkit_runs.h"

#include <png.h>

#include <cctype>
#include <cstdint>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/photo_fixtures.h"
#include "tests/support/run_tool.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

namespace {

// Neither path holds an "@", so Expand leaves both as they are. The import rows expect messages
// that name these fonts, so pointing a constant at another font means changing the expected text
// too.
const std::string kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kFixedPcf = "/usr/share/fonts/X11/misc/6x13-ISO8859-1.pcf.gz";

// A camera's JPEG: stored turned a quarter to the left, with the EXIF
// orientation 6 that tells a viewer to turn it back.
std::string TurnedJpeg()
{
    // Stored 30 wide and 40 high, so a viewer that obeys the EXIF tag shows 40 x 30. Fitting that
    // into 64x64 scales it by 1.6 to the 64 x 48 the table expects; ignoring the tag would give 48
    // x 64.
    PhotoJpeg jpeg{30, 40, 3, false, 95, {}};
    for (int y = 0; y < jpeg.height; ++y)
        for (int x = 0; x < jpeg.width; ++x) {
            // Red climbs to 29 * 8 = 232 and green to 39 * 6 = 234, so neither wraps round in a
            // byte. Red and blue change across the picture and green down it, which makes a turn
            // visible in the pixels.
            jpeg.samples.push_back(static_cast<uint8_t>(x * 8));
            jpeg.samples.push_back(static_cast<uint8_t>(y * 6));
            jpeg.samples.push_back(static_cast<uint8_t>(x < 15 ? 40 : 220));
        }
    return EncodePhotoJpeg(jpeg, ExifWithOrientation(6));
}

}  // namespace

// Each row carries its own copy of its input bytes, so no row relies on another having run.
// Position still matters to the test names: a row put in the middle renumbers those after it.
std::vector<SheetkitRun> SheetkitRuns()
{
    // EXAMPLES_DIR and SAMPLES_BUILT must expand to string literals, because the path is formed by
    // joining adjacent literals.
    const std::string sans11Art = ReadFile(EXAMPLES_DIR "/Sans11.txt");
    const std::string fixedArt = ReadFile(EXAMPLES_DIR "/Fixed5x7.txt");
    const std::string sans11Raw = ReadFile(SAMPLES_BUILT "/Sans11.raw");
    const std::string fixedRaw = ReadFile(SAMPLES_BUILT "/Fixed5x7.raw");
    const std::string tinyPng = EncodeTestPng(RgbSheetPng(kTinyArt));
    // Serves both as the bad sheet and as the bad font. Those two rows expect status 2 and give
    // only the start of the message, which is enough because the test searches for it within
    // standard error.
    const std::string allFf = "\xFF\xFF\xFF";
    // The test wants the folder to hold exactly inputs plus outputs, so a failing row with no
    // outputs also checks that no new file was left behind. A name already in inputs must not be
    // repeated in outputs, as in the row whose output is its input. In the font set rows "äöü €"
    // counts 4 characters beyond ASCII, the space being ASCII, and "Grüße, Привет" counts 2 + 6 =
    // 8.
    return {
        {"template to PNG",
         {"template", "@t.png", "--cell", "5x7", "--digit-width", "4", "--ascent", "6"},
         {},
         {"t.png"},
         0,
         ""},
        {"template to text art",
         {"template", "@t.txt", "--cell", "5x7", "--digit-width", "4", "--ascent", "6"},
         {},
         {"t.txt"},
         0,
         ""},
        {"convert text art to raw",
         {"convert", "@Sans11.txt", "@Sans11.raw"},
         {{"Sans11.txt", sans11Art}},
         {"Sans11.raw"},
         0,
         ""},
        {"convert text art with CR LF to raw",
         {"convert", "@Fixed5x7.txt", "@Fixed5x7.raw"},
         {{"Fixed5x7.txt", WithCrLf(fixedArt)}},
         {"Fixed5x7.raw"},
         0,
         ""},
        {"convert text art to PNG",
         {"convert", "@Sans11.txt", "@Sans11.png"},
         {{"Sans11.txt", sans11Art}},
         {"Sans11.png"},
         0,
         ""},
        {"convert PNG to text art",
         {"convert", "@Tiny.png", "@Tiny.txt"},
         {{"Tiny.png", tinyPng}},
         {"Tiny.txt"},
         0,
         ""},
        {"convert raw to text art",
         {"convert", "@Fixed5x7.raw", "@Fixed5x7.txt"},
         {{"Fixed5x7.raw", fixedRaw}},
         {"Fixed5x7.txt"},
         0,
         ""},
        {"lint a good sheet", {"lint", "@Sans11.raw"}, {{"Sans11.raw", sans11Raw}}, {}, 0, ""},
        {"lint a file that is no sheet",
         {"lint", "@bad.raw"},
         {{"bad.raw", allFf}},
         {},
         2,
         "sheetkit: @bad.raw: "},
        {"chart listing", {"chart", "@Fixed5x7.raw"}, {{"Fixed5x7.raw", fixedRaw}}, {}, 0, ""},
        {"chart picture",
         {"chart", "@Sans11.txt", "@chart.png"},
         {{"Sans11.txt", sans11Art}},
         {"chart.png"},
         0,
         ""},
        {"preview font as text art",
         {"preview", "@Sans11.inc"},
         {{"Sans11.inc", ReadFile(SAMPLES_BUILT "/Sans11.inc")}},
         {},
         0,
         ""},
        {"preview mono font as PNG",
         {"preview", "@Fixed5x7Mono.inc", "@mono.png", "--scale", "4"},
         {{"Fixed5x7Mono.inc", ReadFile(SAMPLES_BUILT "/Fixed5x7Mono.inc")}},
         {"mono.png"},
         0,
         ""},
        {"preview photo as PNG",
         {"preview", "@photo.inc", "@photo.png"},
         {{"photo.inc", ReadFile(SAMPLES_BUILT "/photo.inc")}},
         {"photo.png"},
         0,
         ""},
        {"import TrueType to raw",
         {"import", kDejaVuSans, "@DejaVuSans11.raw", "--size", "11"},
         {},
         {"DejaVuSans11.raw"},
         0,
         "imported 95 glyphs from DejaVu Sans Book at 11 px"},
        {"import TrueType to text art",
         {"import", kDejaVuSans, "@DejaVuSans9.txt", "--size", "9"},
         {},
         {"DejaVuSans9.txt"},
         0,
         "imported 95 glyphs from DejaVu Sans Book at 9 px"},
        {"import gzip-packed PCF to PNG",
         {"import", kFixedPcf, "@Fixed6x13.png"},
         {},
         {"Fixed6x13.png"},
         0,
         "imported 95 glyphs from Fixed SemiCondensed at 13 px, bitmap strike"},
        {"import a file that is no font",
         {"import", "@bad.ttf", "@bad.raw", "--size", "11"},
         {{"bad.ttf", allFf}},
         {},
         2,
         "sheetkit: @bad.ttf: "},
        {"photo from PNG",
         {"photo", EXAMPLES_DIR "/rose.png", "@rose.raw", "--fit", "128x96"},
         {},
         {"rose.raw"},
         0,
         "wrote @rose.raw, 128 x 84: pixbake 128 84 @rose.raw > @rose.inc"},
        {"photo cropped and dithered",
         {"photo", "@wizard.png", "@wizard.raw", "--size", "64x64", "--crop", "--dither", "ordered"},
         {{"wizard.png", ReadFile(EXAMPLES_DIR "/wizard.png")}},
         {"wizard.raw"},
         0,
         "wrote @wizard.raw, 64 x 64"},
        {"photo from JPEG turned by EXIF",
         {"photo", "@turned.jpg", "@turned.raw", "--fit", "64x64"},
         {{"turned.jpg", TurnedJpeg()}},
         {"turned.raw"},
         0,
         "wrote @turned.raw, 64 x 48"},
        {"photo of a missing file",
         {"photo", "@missing.png", "@out.raw", "--fit", "10x10"},
         {},
         {},
         2,
         "sheetkit: @missing.png: can't open file: No such file or directory\n"},
        {"output into a missing folder",
         {"convert", "@Sans11.txt", "@no folder/Sans11.raw"},
         {{"Sans11.txt", sans11Art}},
         {},
         2,
         "sheetkit: @no folder/Sans11.raw: can't write file: No such file or directory\n"},
        {"output that is the input",
         {"convert", "@Sans11.txt", "@Sans11.txt"},
         {{"Sans11.txt", sans11Art}},
         {},
         2,
         "sheetkit: @Sans11.txt: is the same file as the input @Sans11.txt: write the output to another file\n"},
        {"unknown command", {"bogus"}, {}, {}, 1, "sheetkit: unknown command \"bogus\"\n"},
        {"import TrueType to glyphrake's text",
         {"import", kDejaVuSans, "@Sans9.inc", "--size", "9"},
         {},
         {"Sans9.inc"},
         0,
         "imported 95 glyphs from DejaVu Sans Book at 9 px"},
        {"photo to pixbake's text",
         {"photo", EXAMPLES_DIR "/rose.png", "@rose.inc", "--fit", "32x32"},
         {},
         {"rose.inc"},
         0,
         "wrote @rose.inc, 32 x 21"},
        {"import a font set to one text",
         {"import", kDejaVuSans, "@Text11.inc", "--size", "11", "--chars", "äöü €"},
         {},
         {"Text11.inc"},
         0,
         "font set Text11: 2 pages, 4 characters beyond ASCII, 0 missing\n"},
        {"import a font set from a text file to sheets",
         {"import", kDejaVuSans, "@Set.png", "--size", "9", "--chars-file", "@strings.txt"},
         {{"strings.txt", "Grüße, Привет\r\n"}},
         {"Set.png", "Set-2.png", "Set-fontset.inc"},
         0,
         "font set Set: 2 pages, 8 characters beyond ASCII, 0 missing\n"},
    };
}

// GoogleTest needs unique names made of letters, digits and underscores. The index keeps names
// apart even if two descriptions reduce to the same text; row 8 becomes
// "8_lint_a_file_that_is_no_sheet".
std::string SheetkitRunName(const SheetkitRun &run, size_t i)
{
    std::string name = std::to_string(i) + "_";
    // The cast matters where char is signed: isalnum is undefined for negative values other than
    // EOF.
    for (char c : run.what)
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

SheetkitRunFolder::SheetkitRunFolder(const SheetkitRun &run)
{
    // Input names are written without "@", as they are already relative to the folder and the test
    // compares them with its listing.
    for (const SheetkitRunInput &input : run.inputs)
        dir.Write(input.name, input.bytes);
}

std::vector<std::string> SheetkitRunFolder::Args(const std::vector<std::string> &args) const
{
    std::vector<std::string> expanded;
    // One argument in gives one out, in the same order, so "@no folder/Sans11.raw" stays a single
    // argument despite its space.
    for (const std::string &arg : args)
        expanded.push_back(Expand(arg));
    return expanded;
}

std::string SheetkitRunFolder::Expand(const std::string &text) const
{
    std::string expanded;
    for (char c : text) {
        // Replaces "@" anywhere in the text, not just at the start: the message of the first photo
        // row holds three. An argument or message therefore can't contain a literal "@".
        if (c == '@')
            expanded += dir.path + "/";
        else
            expanded += c;
    }
    return expanded;
}
