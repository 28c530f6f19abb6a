// The text of a font set that sheetkit import writes, as a compiler and a
// firmware of several sets take it in: what its comments show, the names it
// defines, and the chars file it is asked from.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"

namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kHeaders = FIRMWARE_INCLUDE;

ToolRun Sheetkit(const std::vector<std::string> &args)
{
    return RunTool(SHEETKIT_PATH, args);
}

// The sets' texts compiled into one translation unit, warnings as errors.
ToolRun Compiled(const ScratchDir &dir, const std::vector<std::string> &incs)
{
    std::string source = "#include <lcdfont/font.h>\n";
    for (const std::string &inc : incs)
        source += "#include \"" + inc + "\"\n";
    source += "int main() { return 0; }\n";
    const std::string main = dir.Write("main.cpp", source);
    return RunTool(HOST_CXX, {"-std=c++11", "-Wall", "-Wextra", "-Werror", "-fsyntax-only", "-I", kHeaders,
                              "-I", dir.path, main});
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
        {"bidi embeddings and overrides",
         "U+202A-U+202E",
         {"\u202A", "\u202B", "\u202C", "\u202D", "\u202E"}},
        {"bidi isolates and marks",
         "U+2066-U+2069,U+200E-U+200F,U+061C",
         {"\u2066", "\u2067", "\u2068", "\u2069", "\u200E", "\u200F", "\u061C"}},
        {"zero width space and joiners", "U+200B-U+200D,U+2060", {"\u200B", "\u200C", "\u200D", "\u2060"}},
        {"byte order mark", "U+FEFF", {"\uFEFF"}},
        {"line and paragraph separators", "U+2028-U+2029", {"\u2028", "\u2029"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        const ToolRun import = Sheetkit({"import", kSans, dir.Path("Set.inc"), "--size", "11", "--range",
                                         std::string(c.range) + ",U+00E4"});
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

// Sets of other names define other objects: a name beyond ASCII, which
// identifiers turn into underscores, and a name that another set gives a
// page of, are refused before anything is written, and --name gives one
// that holds.
TEST(FontsetText, NamesThatWouldCollideAreRefused)
{
    REQUIRE_FONT(kSans);
    const struct {
        std::string out;
        std::vector<std::string> options;
        std::string message;
    } cases[] = {
        {"Gr\u00F6\u00DFe.inc",
         {},
         "the font set's name \"Gr\u00F6\u00DFe\" has characters beyond ASCII, so its "
         "identifiers (g_fontsetGr____e) may be another name's: name it with --name\n"},
        {"\u03A9.inc", {}, "(g_fontset__) may be another name's: name it with --name\n"},
        {"Gr\u00FC\u00DFe.png", {}, "(g_fontsetGr____e) may be another name's: give OUT an ASCII name\n"},
        {"a-2.inc",
         {},
         "the font set's name \"a-2\" gives the identifiers of page 2 of a set named \"a\" "
         "(g_fonta_2): name it with --name\n"},
        {"a.inc", {"--name", "a_17"}, "page 17 of a set named \"a\" (g_fonta_17): name it with --name\n"},
        {"a-2.txt", {}, "(g_fonta_2): give OUT another name\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.out);
        ScratchDir dir;
        std::vector<std::string> args = {"import", kSans,     dir.Path(c.out), "--size",
                                         "11",     "--chars", "\u00E4"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err.find("sheetkit import: "), 0u) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(dir.Names().empty());
    }

    ScratchDir dir;
    const std::vector<std::vector<std::string>> sets = {{"a.inc"},
                                                        {"a-2-x.inc"},
                                                        {"a_0.inc"},
                                                        {"a_256.inc"},
                                                        {"__.inc"},
                                                        {"Gr\u00F6\u00DFe.inc", "--name", "Groesse"},
                                                        {"Gr\u00FC\u00DFe.inc", "--name", "Gruesse"}};
    std::vector<std::string> incs;
    for (const std::vector<std::string> &set : sets) {
        std::vector<std::string> args = {"import", kSans,     dir.Path(set[0]), "--size",
                                         "8",      "--chars", "\u00E4\u00F6"};
        args.insert(args.end(), set.begin() + 1, set.end());
        const ToolRun run = Sheetkit(args);
        ASSERT_EQ(run.status, 0) << set[0] << ": " << run.err;
        incs.push_back(set[0]);
    }
    const ToolRun compile = Compiled(dir, incs);
    EXPECT_EQ(compile.status, 0) << compile.err;
}

// A chars file is text of a firmware's size, read and decoded as it comes:
// a device of endless bytes, a file with a NUL and one past the size are
// refused at once, not after gigabytes; a character cut by the reading
// stays whole.
TEST(FontsetText, CharsFileIsReadAsTextOfBoundedSize)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    std::string pieces;
    for (int i = 0; i < 10000; ++i)
        pieces += "\u00E4\u20AC\U0001D11E";
    const struct {
        std::string path;
        std::string message;  // the whole message after "sheetkit: PATH: "
    } cases[] = {
        {"/dev/zero", "not a text file: a NUL byte at byte 0\n"},
        {dir.Write("nul.txt", std::string("ab\0c", 4)), "not a text file: a NUL byte at byte 2\n"},
        {dir.Write("large.txt", std::string(16 * 1024 * 1024 + 1, 'a')),
         "more than the 16777216 bytes of text a chars file may hold\n"},
        {dir.Write("cut.txt", "ok " + pieces + "\xC3"),
         "not UTF-8 text: a malformed sequence at byte " + std::to_string(3 + pieces.size()) + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const ToolRun run =
            Sheetkit({"import", kSans, dir.Path("Set.inc"), "--size", "11", "--chars-file", c.path});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: " + c.path + ": " + c.message);
    }
    const ToolRun random =
        Sheetkit({"import", kSans, dir.Path("Set.inc"), "--size", "11", "--chars-file", "/dev/urandom"});
    EXPECT_EQ(random.status, 2);
    EXPECT_TRUE(random.err.find("sheetkit: /dev/urandom: not UTF-8 text: ") == 0 ||
                random.err.find("sheetkit: /dev/urandom: not a text file: ") == 0)
        << random.err;

    const std::string text = dir.Write("pieces.txt", pieces);
    const ToolRun run =
        Sheetkit({"import", kSans, dir.Path("Set.inc"), "--size", "11", "--chars-file", text});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("no glyph for 1 of the characters asked for: U+1D11E"), std::string::npos)
        << run.err;
    const std::string set = ReadFile(dir.Path("Set.inc"));
    EXPECT_NE(set.find("0x00E4UL << 8 |"), std::string::npos);
    EXPECT_NE(set.find("0x20ACUL << 8 |"), std::string::npos);
    EXPECT_EQ(dir.Names(),
              (std::vector<std::string>{"Set.inc", "cut.txt", "large.txt", "nul.txt", "pieces.txt"}));
}

// The characters beyond ASCII that a font maps, as a set takes them: not
// the C1 controls nor the surrogates.
size_t CharactersBeyondAscii(const std::string &path)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    size_t count = 0;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path.c_str(), 0, &face) == 0) {
        FT_UInt index = 0;
        for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
             code = FT_Get_Next_Char(face, code, &index))
            count += code > 0x7E && !(code >= 0x7F && code < 0xA0) && !(code >= 0xD800 && code < 0xE000);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return count;
}

// What a set holds is counted in what the font has, not in what is asked:
// all of Unicode is one request that gives every character of the font, and
// only a font with more characters than a set holds is refused.
TEST(FontsetText, AllOfUnicodeAsksForEverythingTheFontHas)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    const ToolRun run = Sheetkit({"import", kSans, dir.Path("All.inc"), "--size", "8", "--range",
                                  "U+0000-U+10FFFF", "--chars", "\u00E4"});
    ASSERT_EQ(run.status, 0) << run.err;
    const size_t cch = CharactersBeyondAscii(kSans);
    EXPECT_GT(cch, 4000u);
    EXPECT_NE(run.err.find(" pages, " + std::to_string(cch) + " characters beyond ASCII, "),
              std::string::npos)
        << run.err;

    const std::string cjk = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    REQUIRE_FONT(cjk);
    const size_t cchCjk = CharactersBeyondAscii(cjk);
    ASSERT_GT(cchCjk, 24130u);
    ScratchDir refused;
    const ToolRun tooMany =
        Sheetkit({"import", cjk, refused.Path("All.inc"), "--size", "12", "--range", "U+0000-U+10FFFF"});
    EXPECT_EQ(tooMany.status, 2);
    EXPECT_NE(
        tooMany.err.find("sheetkit: " + cjk + ": the font has " + std::to_string(cchCjk) +
                         " of the characters asked for beyond ASCII, more than the 24130 a font set holds\n"),
        std::string::npos)
        << tooMany.err;
    EXPECT_TRUE(refused.Names().empty());
}

// The bytes of flash that the tables of the set named id take in an AVR
// image, from its symbol table: the pages' glyph bits and column tables, the
// page table and the map.
long SetBytesInImage(const std::string &elf, const std::string &id)
{
    const ToolRun table = RunTool(AVR_OBJDUMP, {"-t", "-C", elf});
    if (table.status != 0)
        return -1;
    long cb = 0;
    std::istringstream lines(table.out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<std::string> words;
        for (std::string word; fields >> word;)
            words.push_back(word);
        if (words.size() < 3)
            continue;
        const std::string &name = words.back();
        for (const std::string prefix : {"s_apxFont", "s_mpchxFont", "s_apageFontset", "s_mpcpFontset"})
            if (name.rfind(prefix + id, 0) == 0)
                cb += std::stol(words[words.size() - 2], nullptr, 16);
    }
    return cb;
}

// The summary gives the flash that the set's tables take, as the AVR image
// holds them, and says when they alone pass an ATmega328P's 32 KB.
TEST(FontsetText, SummaryGivesTheFlashTheSetTakes)
{
    REQUIRE_FONT(kSans);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    REQUIRE_TOOL(AVR_OBJDUMP, kAvrPackages);
    ScratchDir dir;
    const ToolRun import = Sheetkit(
        {"import", kSans, dir.Path("fontset.inc"), "--size", "11", "--range", "U+00A0-U+017F,U+20AC"});
    ASSERT_EQ(import.status, 0) << import.err;
    const std::string elf = dir.Path("fontset.elf");
    const ToolRun build =
        RunTool(AVR_GXX, {"-mmcu=atmega328p", "-Os", "-std=gnu++11", "-ffunction-sections", "-fdata-sections",
                          "-Wl,--gc-sections", "-I", kHeaders, "-I", dir.path, "-DFONTSET_ID=fontset",
                          FIRMWARE_SOURCES "/fontset_avr.cpp", "-o", elf});
    ASSERT_EQ(build.status, 0) << build.err;
    const long cb = SetBytesInImage(elf, "fontset");
    EXPECT_GT(cb, 3000);
    EXPECT_NE(import.err.find("font set fontset: " + std::to_string(cb) + " bytes of flash for its tables\n"),
              std::string::npos)
        << import.err;
    EXPECT_EQ(import.err.find("ATmega328P"), std::string::npos) << import.err;

    const std::string all = dir.Path("All.inc");
    const ToolRun large = Sheetkit({"import", kSans, all, "--size", "8", "--range", "U+0000-U+10FFFF"});
    ASSERT_EQ(large.status, 0) << large.err;
    const size_t at = large.err.find("font set All: ");
    ASSERT_NE(at, std::string::npos) << large.err;
    const size_t atBytes = large.err.find(": ", large.err.find("\n", at) + 1) + 2;
    const long cbLarge = std::stol(large.err.substr(atBytes));
    EXPECT_GT(cbLarge, 32768);
    EXPECT_NE(large.err.find("sheetkit: " + all + ": the font set's tables take " + std::to_string(cbLarge) +
                             " bytes, more than the 32768 of an ATmega328P's flash\n"),
              std::string::npos)
        << large.err;
}

// The code points of the map's entries.
std::set<unsigned> MapCodePoints(const std::string &text)
{
    std::set<unsigned> codePoints;
    const std::string mark = "UL << 8 | ";
    for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += mark.size())
        codePoints.insert(
            static_cast<unsigned>(std::stoul(text.substr(text.rfind("0x", at) + 2), nullptr, 16)));
    return codePoints;
}

// Decomposed text asks for the composed characters (NFC) that the font has,
// and for the parts of those it lacks; combining marks and right-to-left
// characters that remain are named, as the firmware draws them one cell
// after another, left to right.
TEST(FontsetText, DecomposedTextAsksForComposedCharacters)
{
    const std::string cantarell = "/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf";
    REQUIRE_FONT(kSans);
    REQUIRE_FONT(cantarell);
    const std::string marks = "the firmware draws in a cell of its own after the character before it: ";
    const std::string rtl = "the firmware draws left to right as they stand in the text: ";
    const std::string composed = "the firmware finds only where its own text is composed too (NFC): ";
    const struct {
        const char *what;
        std::string font;
        std::string text;
        bool fFile;
        std::set<unsigned> mapped;
        std::string note;  // after "sheetkit: FONT: "; empty: none
    } cases[] = {
        {"decomposed letters",
         kSans,
         "Cafe\u0301 Gru\u0308\u00DFe",
         false,
         {0xE9, 0xFC, 0xDF},
         "2 of the characters asked for are composed from letters and combining marks of the text, which " +
             composed + "U+00E9 '\u00E9', U+00FC '\u00FC'\n"},
        {"a letter cut by the reading",
         kSans,
         std::string(65535, 'a') + "e\u0301",
         true,
         {0xE9},
         "1 of the characters asked for is composed from a letter and combining marks of the text, which " +
             composed + "U+00E9 '\u00E9'\n"},
        {"composed text and a character composing replaces",
         kSans,
         "Caf\u00E9 5 \u2126",
         true,
         {0xE9, 0x2126},
         ""},
        {"a mark with no composed form",
         kSans,
         "q\u0307",
         false,
         {0x307},
         "1 of the characters asked for is a combining mark, which " + marks + "U+0307 '\u0307'\n"},
        {"a composed form the font lacks",
         cantarell,
         "m\u0301",
         false,
         {0x301},
         "1 of the characters asked for is a combining mark, which " + marks + "U+0301 '\u0301'\n"},
        {"Hebrew",
         kSans,
         "\u05E9\u05DC\u05D5\u05DD",
         true,
         {0x5D5, 0x5DC, 0x5DD, 0x5E9},
         "4 of the characters asked for are right-to-left, which " + rtl +
             "U+05D5 '\u05D5', U+05DC '\u05DC', U+05DD '\u05DD', U+05E9 '\u05E9'\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        std::vector<std::string> args = {"import", c.font, dir.Path("Set.inc"), "--size", "11"};
        if (c.fFile)
            args.insert(args.end(), {"--chars-file", dir.Write("strings.txt", c.text)});
        else
            args.insert(args.end(), {"--chars", c.text});
        const ToolRun run = Sheetkit(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(MapCodePoints(ReadFile(dir.Path("Set.inc"))), c.mapped);
        EXPECT_NE(run.err.find(", 0 missing\n"), std::string::npos) << run.err;
        if (c.note.empty())
            EXPECT_EQ(run.err.find(" of the characters asked for "), std::string::npos) << run.err;
        else
            EXPECT_NE(run.err.find("sheetkit: " + c.font + ": " + c.note), std::string::npos) << run.err;
    }
}

}  // namespace
