// The firmware build check: glyphrake's and pixbake's output taken in the way
// the firmware takes it in, compiled on the host with warnings as errors and
// decoded back, and compiled for the AVR with the tables checked to sit in
// program memory at the sizes the text declares.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/glyph_oracle.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/support/sheet_art.h"

namespace {

// FIRMWARE_SOURCES, like the tool and sample paths further down, is a macro the build has to
// define. It names a directory: it serves as an include path and as the prefix of every firmware
// source compiled here.
const std::string kFirmware = FIRMWARE_SOURCES;
const std::vector<std::string> kHostFlags = {"-std=c++17", "-Wall", "-Wextra", "-Werror"};
const std::vector<std::string> kAvrFlags = {"-mmcu=atmega328p", "-Os", "-Wall", "-Wextra", "-Werror"};

// One run of glyphrake over one sheet. The id has to match what glyphrake derives from fileName
// and fMono, because it is passed to the host harness as FONT_ID and completes the array names
// looked up in the AVR object.
struct FontCase {
    std::string label;     // test name
    std::string fileName;  // sheet file name, from which glyphrake names the font
    std::vector<std::string> art;
    bool fMono;
    std::string id;  // identifier suffix glyphrake makes of the file name
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label for a
// parameter, in place of a dump of the struct's bytes.
void PrintTo(const FontCase &c, std::ostream *os)
{
    *os << c.label;
}

// The last character is an apostrophe: chMost must still be a valid literal.
std::vector<std::string> ApostropheSheet()
{
    // Entries stand for consecutive characters from the space (32), so these eight end at 39, the
    // apostrophe. The two empty entries are '#' (35) and '%' (37). Adding or removing an entry
    // changes the last character and defeats the case.
    return LayOutSheet({{"...", "...", "...", "..:"},
                        {"#", "#", ".", "#"},
                        {"#.#", "#.#"},
                        {},
                        {".##", "##.", ".##", "##.", ".#."},
                        {},
                        {".#.", "#.#", ".#.", "#.#"},
                        {".#", "#."}},
                       3, 5, 8);
}

// The last character is a backslash, after empty cells and a narrow digit.
std::vector<std::string> BackslashSheet()
{
    // Index is character minus 32, so the backslash (92) lands at 60 and the vector needs 61
    // entries. Characters not assigned below stay empty cells.
    std::vector<std::vector<std::string>> glyphs(61);
    glyphs[' ' - 32] = {"...", "...", "...", "..:"};
    glyphs['0' - 32] = {"##", "##", "##", "##"};
    glyphs['7' - 32] = {"###", "..#", ".#.", ".#."};
    glyphs['A' - 32] = {".#.", "#.#", "###", "#.#"};
    glyphs['\\' - 32] = {"#..", "#..", ".#.", "..#", "..#"};
    return LayOutSheet(glyphs, 3, 5, 16);
}

// The ids show the naming rule: the .raw ending goes, each byte that cannot stand in an identifier
// becomes an underscore, and mono output gets the suffix Mono. The dash and the two bytes \xC3\xA4
// thus give the three underscores that end back_slash___.
std::vector<FontCase> FontCases()
{
    const std::vector<std::string> sans = ReadArtFile(SAMPLES_SOURCE "/Sans11.txt");
    const std::vector<std::string> fixed = ReadArtFile(SAMPLES_SOURCE "/Fixed5x7.txt");
    return {
        {"Sans11", "Sans11.raw", sans, false, "Sans11"},
        {"Fixed5x7Mono", "Fixed5x7.raw", fixed, true, "Fixed5x7Mono"},
        {"Fixed5x7Proportional", "Fixed5x7.raw", fixed, false, "Fixed5x7"},
        {"ApostropheLast", "it's 5px.v2.raw", ApostropheSheet(), false, "it_s_5px_v2"},
        {"ApostropheLastMono", "it's 5px.v2.raw", ApostropheSheet(), true, "it_s_5px_v2Mono"},
        {"BackslashLast", "back\\slash-\xC3\xA4.raw", BackslashSheet(), false, "back_slash___"},
        {"BackslashLastMono", "back\\slash-\xC3\xA4.raw", BackslashSheet(), true, "back_slash___Mono"},
    };
}

// Runs glyphrake over the case's sheet and leaves its output in dir as font.inc.
::testing::AssertionResult ConvertFont(const FontCase &c, const ScratchDir &dir)
{
    // The sheet is written under the case's own file name, since the font's identifier comes from
    // that name.
    dir.Write(c.fileName, SheetFromArt(c.art));
    ToolRun run = RunTool(GLYPHRAKE_PATH, {dir.Path(c.fileName), c.fMono ? "mono" : "proportional"});
    if (run.status != 0)
        return ::testing::AssertionFailure() << "glyphrake failed:\n" << run.out;
    dir.Write("font.inc", run.out);
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Compiled(const ToolRun &run)
{
    if (run.status == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "compiler status " << run.status << ":\n" << run.err << run.out;
}

// The AVR checks need the cross compiler and the two tools that read its objects.
#define REQUIRE_AVR_TOOLS()                                                                                  \
    do {                                                                                                     \
        REQUIRE_TOOL(AVR_GXX, kAvrPackages);                                                                 \
        REQUIRE_TOOL(AVR_OBJDUMP, kAvrPackages);                                                             \
        REQUIRE_TOOL(AVR_SIZE, kAvrPackages);                                                                \
    } while (0)

// Compiles the firmware source, which takes in the converter's text from dir,
// into dir/object for the AVR.
::testing::AssertionResult CompiledForAvr(const ScratchDir &dir, const std::string &source,
                                          const std::string &object)
{
    // The -I for dir is how the source finds the converter's text, so ConvertFont or ConvertPhoto
    // must have filled the same dir first. With -c nothing is linked; the object is only
    // inspected.
    return Compiled(RunTool(
        AVR_GXX, Join(kAvrFlags, {"-I", dir.path, "-c", kFirmware + "/" + source, "-o", dir.Path(object)})));
}

// What font_dump prints for the font the sheet holds.
std::vector<std::string> ExpectedDump(const ExpectedFont &font)
{
    // chMost is the last character itself, not one past it: for a font ending at the apostrophe,
    // 39 - 31 gives 8 characters.
    const int cch = font.chMost - 31;
    // One bit per pixel over the whole strip of glyphs, rounded up to full bytes: 5 rows by 21
    // columns are 105 bits, and (105 + 7) / 8 gives 14.
    const int cbBitmap = (font.dyFont * font.DxTotal() + 7) / 8;
    std::vector<std::string> dump;
    // The header is entry 0 and the glyphs follow in order, the same division SplitDump has to
    // make of the harness's output. The column table has one entry more than there are characters.
    dump.push_back("font dy " + std::to_string(font.dyFont) + " cch " + std::to_string(cch) + " bitmap " +
                   std::to_string(cbBitmap) + " columns " + std::to_string(cch + 1) + "\n");
    for (const ExpectedGlyph &glyph : font.glyphs) {
        std::string text = "glyph " + std::to_string(glyph.ch) + " width " + std::to_string(glyph.dx) + "\n";
        for (const std::string &row : glyph.rows)
            text += row + "\n";
        dump.push_back(text);
    }
    return dump;
}

// The defaults, an empty section and size -1, mean that the symbol was not found. No real symbol
// has them, so the section check fails for a missing array.
struct AvrSymbol {
    std::string section;
    long size = -1;
};

// A symbol of the object's table (avr-objdump -t -C), whose lines read
// "ADDRESS FLAGS SECTION<tab>SIZE NAME".
AvrSymbol FindSymbol(const std::string &table, const std::string &name)
{
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) {
        const size_t tab = line.find('\t');
        // The section name is what lies between the last blank before the tab and the tab itself.
        // Lines without a tab, such as headings, are skipped by the test below.
        const size_t blank = line.rfind(' ', tab);
        if (tab == std::string::npos || blank == std::string::npos)
            continue;
        std::istringstream rest(line.substr(tab + 1));
        long size = -1;
        std::string symbol;
        // The size is hexadecimal, so 0000000e reads as 14. The eof test demands that the name end
        // the line; a demangled name containing blanks would otherwise match on its first word.
        if (rest >> std::hex >> size >> symbol && symbol == name && rest.eof())
            return {line.substr(blank + 1, tab - blank - 1), size};
    }
    return {};
}

// The size avr-size -A gives a section.
long SectionSize(const std::string &listing, const std::string &section)
{
    std::istringstream in(listing);
    // The listing is read word by word, so headings and the numbers of other sections are passed
    // over as names that don't match. Sizes here are decimal, unlike in the symbol table. An
    // absent section gives -1, which differs from the 0 expected of .data.
    for (std::string name; in >> name;) {
        long size = 0, address = 0;
        if (name == section && in >> size >> address)
            return size;
    }
    return -1;
}

// The element count in an array's declaration "static const T array[N] PROGMEM =".
int DeclaredCount(const std::string &source, const std::string &array)
{
    // The leading blank and the bracket make this a whole-name match: s_apxFontFixed5x7 is not
    // found inside s_apxFontFixed5x7Mono.
    const size_t at = source.find(" " + array + "[");
    if (at == std::string::npos)
        return -1;
    // The 2 skips the leading blank and the opening bracket.
    const size_t digits = at + array.size() + 2;
    const size_t end = source.find("] PROGMEM =\n", digits);
    // Only a plain decimal count passes. Empty brackets or an expression give -1, as does a
    // declaration whose ending differs from the expected text.
    if (end == std::string::npos || end == digits || source.find_first_not_of("0123456789", digits) != end)
        return -1;
    return std::stoi(source.substr(digits, end - digits));
}

class FontBuildCheck : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontBuildCheck, HostHarnessDecodesEveryGlyphAsDrawn)
{
    const FontCase &c = GetParam();
    ScratchDir dir;
    ASSERT_TRUE(ConvertFont(c, dir));
    ASSERT_TRUE(Compiled(
        RunTool(HOST_CXX, Join(kHostFlags, {"-I", kFirmware, "-I", dir.path, "-DFONT_ID=" + c.id,
                                            kFirmware + "/font_dump.cpp", "-o", dir.Path("font_dump")}))));
    ToolRun dump = RunTool(dir.Path("font_dump"), {});
    ASSERT_EQ(dump.status, 0) << dump.out;

    // The expectation is read from the drawn art and not from glyphrake's output, so an error in
    // the converter can't cancel itself out.
    const std::vector<std::string> expected = ExpectedDump(ReadFontArt(c.art, c.fMono));
    const std::vector<std::string> actual = SplitDump(dump.out);
    // This has to be an ASSERT: the loop below indexes actual by expected's size.
    ASSERT_EQ(actual.size(), expected.size()) << actual.at(0) << "expected " << expected.at(0);
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(actual[i], expected[i]);
}

TEST_P(FontBuildCheck, AvrObjectKeepsBothTablesInProgramMemory)
{
    REQUIRE_AVR_TOOLS();
    const FontCase &c = GetParam();
    ScratchDir dir;
    ASSERT_TRUE(ConvertFont(c, dir));
    ASSERT_TRUE(CompiledForAvr(dir, "font_avr.cpp", "font.o"));

    const std::string source = ReadFile(dir.Path("font.inc"));
    const std::string bitmap = "s_apxFont" + c.id, columns = "s_mpchxFont" + c.id;
    const int cbBitmap = DeclaredCount(source, bitmap);
    const int cColumns = DeclaredCount(source, columns);
    const ExpectedFont font = ReadFontArt(c.art, c.fMono);
    // Checking the declared counts against the art first gives the object's sizes below a firm
    // base; otherwise two results of -1 would agree with each other.
    EXPECT_EQ(cbBitmap, (font.dyFont * font.DxTotal() + 7) / 8);
    // One more than the character count chMost - 31, so a font ending at 39 declares 9 columns.
    EXPECT_EQ(cColumns, font.chMost - 30);

    // The -C matters because g++ mangles the names of static const arrays in C++; demangled, they
    // read as they do in the source.
    const std::string table = RunTool(AVR_OBJDUMP, {"-t", "-C", dir.Path("font.o")}).out;
    const AvrSymbol apx = FindSymbol(table, bitmap), mpchx = FindSymbol(table, columns);
    EXPECT_EQ(apx.section, ".progmem.data") << table;
    EXPECT_EQ(apx.size, cbBitmap);
    EXPECT_EQ(mpchx.section, ".progmem.data") << table;
    EXPECT_EQ(mpchx.size, 2 * cColumns) << "uint is 16 bits on the AVR";
    const std::string sizes = RunTool(AVR_SIZE, {"-A", dir.Path("font.o")}).out;
    // An exact sum also shows that nothing besides the two tables went into the section.
    EXPECT_EQ(SectionSize(sizes, ".progmem.data"), cbBitmap + 2 * cColumns) << sizes;
    // Initialised data in .data would be copied to RAM at startup and take up space there as well
    // as in flash.
    EXPECT_EQ(SectionSize(sizes, ".data"), 0) << sizes;
}

// Labels become part of the test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(, FontBuildCheck, ::testing::ValuesIn(FontCases()),
                         [](const ::testing::TestParamInfo<FontCase> &info) { return info.param.label; });

struct PhotoCase {
    std::string label;
    int width, height;
    std::string rgb;  // the photo file's bytes
};

void PrintTo(const PhotoCase &c, std::ostream *os)
{
    *os << c.label;
}

// Red grows with x and green with y, while blue follows the diagonal. At 130 by 130 red and green
// reach 253, and x + y runs to 258, so blue wraps round to 2 in the far corner.
std::string Gradient(int width, int height)
{
    std::string rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rgb += {static_cast<char>(x * 255 / width), static_cast<char>(y * 255 / height),
                    static_cast<char>((x + y) % 256)};
    return rgb;
}

std::vector<PhotoCase> PhotoCases()
{
    // The one-pixel literal works as a C string only because it holds no zero byte; a black pixel
    // written this way would come out empty.
    return {
        {"SamplePhoto", 128, 96, ReadFile(SAMPLES_BUILT "/photo.raw")},
        {"OnePixel", 1, 1, "\x80\x80\x80"},
        {"Largest", 130, 130, Gradient(130, 130)},
    };
}

// Runs pixbake over the case's photo and leaves its output in dir as photo.inc.
::testing::AssertionResult ConvertPhoto(const PhotoCase &c, const ScratchDir &dir)
{
    // Three bytes per pixel are required, which for the 128 by 96 sample means 36864. The pixel
    // loop in the host test relies on this when it reads three bytes at a time.
    if (c.rgb.size() != static_cast<size_t>(c.width * c.height * 3))
        return ::testing::AssertionFailure() << "photo of " << c.rgb.size() << " bytes";
    dir.Write("photo.rgb", c.rgb);
    ToolRun run =
        RunTool(PIXBAKE_PATH, {std::to_string(c.width), std::to_string(c.height), dir.Path("photo.rgb")});
    if (run.status != 0)
        return ::testing::AssertionFailure() << "pixbake failed:\n" << run.out;
    dir.Write("photo.inc", run.out);
    return ::testing::AssertionSuccess();
}

class PhotoBuildCheck : public ::testing::TestWithParam<PhotoCase> {};

TEST_P(PhotoBuildCheck, HostArrayHoldsSizeHeaderAndEveryPixel)
{
    const PhotoCase &c = GetParam();
    ScratchDir dir;
    ASSERT_TRUE(ConvertPhoto(c, dir));
    ASSERT_TRUE(Compiled(RunTool(HOST_CXX, Join(kHostFlags, {"-I", dir.path, kFirmware + "/photo_dump.cpp",
                                                             "-o", dir.Path("photo_dump")}))));
    ToolRun dump = RunTool(dir.Path("photo_dump"), {});
    ASSERT_EQ(dump.status, 0);

    // The expected text has one number per line: the element count, then the array's elements,
    // which are width, height and the pixels in file order.
    std::ostringstream expected;
    expected << 2 + c.width * c.height << "\n" << c.width << "\n" << c.height << "\n";
    for (size_t i = 0; i < c.rgb.size(); i += 3) {
        // The casts through unsigned char keep bytes from 0x80 up from turning negative where char
        // is signed.
        const unsigned r = static_cast<unsigned char>(c.rgb[i]), g = static_cast<unsigned char>(c.rgb[i + 1]),
                       b = static_cast<unsigned char>(c.rgb[i + 2]);
        // Each channel is scaled with rounding to 3, 3 and 2 bits and packed with red on top. For
        // 0x80 in all three, red and green give 1023 / 255 = 4 and blue 511 / 255 = 2, so the
        // pixel is 128 + 16 + 2 = 146.
        expected << ((r * 7 + 127) / 255 << 5 | (g * 7 + 127) / 255 << 2 | (b * 3 + 127) / 255) << "\n";
    }
    EXPECT_EQ(dump.out, expected.str());
}

TEST_P(PhotoBuildCheck, AvrArrayIsInProgramMemory)
{
    REQUIRE_AVR_TOOLS();
    const PhotoCase &c = GetParam();
    ScratchDir dir;
    ASSERT_TRUE(ConvertPhoto(c, dir));
    ASSERT_TRUE(CompiledForAvr(dir, "photo_avr.cpp", "photo.o"));

    // Each element takes one byte, header included, so the element count is also the size in
    // bytes: 3 for the one-pixel photo.
    const long cbImage = 2 + c.width * c.height;
    const std::string table = RunTool(AVR_OBJDUMP, {"-t", "-C", dir.Path("photo.o")}).out;
    const AvrSymbol img = FindSymbol(table, "img");
    EXPECT_EQ(img.section, ".progmem.data") << table;
    EXPECT_EQ(img.size, cbImage);
    const std::string sizes = RunTool(AVR_SIZE, {"-A", dir.Path("photo.o")}).out;
    EXPECT_EQ(SectionSize(sizes, ".progmem.data"), cbImage) << sizes;
    EXPECT_EQ(SectionSize(sizes, ".data"), 0) << sizes;
}

INSTANTIATE_TEST_SUITE_P(, PhotoBuildCheck, ::testing::ValuesIn(PhotoCases()),
                         [](const ::testing::TestParamInfo<PhotoCase> &info) { return info.param.label; });

}  // namespace
