// sheetkit import of a font set (--chars, --chars-file, --range): every page
// is what glyphrake writes for its sheet, byte for byte; every character
// drawn through FONTSET from UTF-8 text (host build of lcdfont/font.h) is
// FreeType's rendering placed by its metrics; malformed UTF-8 draws the
// fallback once per bad sequence; a text file asks for exactly its
// characters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/font_oracle.h"
#include "tests/support/png_pixels.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/support/utf8_text.h"

namespace {

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kFirmware = FIRMWARE_SOURCES;
const std::string kHeaders = FIRMWARE_INCLUDE;

ToolRun Sheetkit(const std::vector<std::string> &args)
{
    return RunTool(SHEETKIT_PATH, args);
}

// The code points of the map's entries, from their comments' U+XXXX.
std::set<unsigned> MapCodePoints(const std::string &text)
{
    std::set<unsigned> codePoints;
    const std::string mark = "UL << 8 | ";
    for (size_t at = 0; (at = text.find(mark, at)) != std::string::npos; at += mark.size())
        codePoints.insert(
            static_cast<unsigned>(std::stoul(text.substr(text.rfind("0x", at) + 2), nullptr, 16)));
    return codePoints;
}

// fontset_draw built over dir/fontset.inc, the set named id.
::testing::AssertionResult BuiltDrawer(const ScratchDir &dir, const std::string &id, bool fSanitized = false)
{
    std::vector<std::string> args = {"-std=c++11",
                                     "-Wall",
                                     "-Wextra",
                                     "-Wpedantic",
                                     "-Werror",
                                     "-I",
                                     kHeaders,
                                     "-I",
                                     dir.path,
                                     "-DFONTSET_ID=" + id,
                                     kFirmware + "/fontset_draw.cpp",
                                     "-o",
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
    for (size_t at = 0, next; at < out.size(); at = next) {
        next = out.find("text ", at + 1);
        next = next == std::string::npos ? out.size() : next;
        drawings.push_back(out.substr(at, next - at));
    }
    return drawings;
}

std::string Expected(const OracleGlyph &glyph)
{
    std::string text = "text " + std::to_string(glyph.dx) + "\n";
    for (const std::string &row : glyph.rows)
        text += row + "\n";
    return text;
}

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
    const std::vector<std::string> ranges = {"--range", "U+00A0-U+017F", "--range",
                                             "U+0370-U+03FF,U+0400-U+04FF"};
    std::vector<std::string> args = {"import", kSans, dir.Path("fontset.inc"), "--size",
                                     std::to_string(dyPixels)};
    args.insert(args.end(), ranges.begin(), ranges.end());
    if (GetParam().fInkSpacing)
        args.insert(args.end(), {"--spacing", "ink"});
    const ToolRun import = Sheetkit(args);
    ASSERT_EQ(import.status, 0) << import.err;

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
    ASSERT_GT(set.glyphs.size(), 95u + 2 * 95u) << "too few characters for three pages";
    EXPECT_NE(import.err.find(std::to_string(set.missing.size()) + " missing\n"), std::string::npos)
        << import.err;
    std::set<unsigned> present;
    for (const auto &[codePoint, glyph] : set.glyphs)
        if (codePoint > 127)
            present.insert(codePoint);
    EXPECT_EQ(MapCodePoints(ReadFile(dir.Path("fontset.inc"))), present);

    ASSERT_TRUE(BuiltDrawer(dir, "fontset"));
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

INSTANTIATE_TEST_SUITE_P(, FontsetAgainstFreeType,
                         ::testing::Values(SetCase{8, "Px8"}, SetCase{11, "Px11"}, SetCase{16, "Px16"},
                                           SetCase{11, "Px11InkSpacing", true}),
                         [](const ::testing::TestParamInfo<SetCase> &info) { return info.param.label; });

// The ranges of FontsetAgainstFreeType at 11 px as sheets, each converted by
// glyphrake, are the one-step OUT.inc, page by page, then the set's text.
TEST(Fontset, EveryPageOfTheIncIsWhatGlyphrakeWritesForItsSheet)
{
    REQUIRE_FONT(kSans);
    ScratchDir sheets, inc;
    const std::vector<std::string> options = {"--size", "11", "--range", "U+00A0-U+017F,U+0370-U+04FF"};
    std::vector<std::string> args = {"import", kSans, sheets.Path("Set.raw")};
    args.insert(args.end(), options.begin(), options.end());
    const ToolRun asSheets = Sheetkit(args);
    ASSERT_EQ(asSheets.status, 0) << asSheets.err;
    args[2] = inc.Path("Set.inc");
    const ToolRun asInc = Sheetkit(args);
    ASSERT_EQ(asInc.status, 0) << asInc.err;
    EXPECT_EQ(inc.Names(), std::vector<std::string>{"Set.inc"});

    std::string expected;
    size_t cpage = 0;
    for (const std::string &name : sheets.Names()) {
        if (name == "Set-fontset.inc")
            continue;
        ++cpage;
        const std::string page = cpage == 1 ? "Set.raw" : "Set-" + std::to_string(cpage) + ".raw";
        ASSERT_TRUE(access(sheets.Path(page).c_str(), R_OK) == 0)
            << page << " among " << sheets.Names().size();
        const ToolRun convert = RunTool(GLYPHRAKE_PATH, {sheets.Path(page)});
        ASSERT_EQ(convert.status, 0) << convert.out;
        expected += convert.out;
    }
    EXPECT_GE(cpage, 5u);
    // The first page is the plain import's sheet.
    ScratchDir plain;
    ASSERT_EQ(Sheetkit({"import", kSans, plain.Path("Set.raw"), "--size", "11"}).status, 0);
    EXPECT_EQ(ReadFile(plain.Path("Set.raw")), ReadFile(sheets.Path("Set.raw")));
    const std::string set = ReadFile(sheets.Path("Set-fontset.inc"));
    EXPECT_NE(set.find("FONTSET g_fontsetSet("), std::string::npos) << set;
    expected += set;
    EXPECT_EQ(ReadFile(inc.Path("Set.inc")), expected);

    // --name names the set and its pages in place of OUT's name.
    ScratchDir named;
    std::vector<std::string> namedArgs = args;
    namedArgs[2] = named.Path("out.tmp.inc");
    namedArgs.insert(namedArgs.end(), {"--name", "Set"});
    ASSERT_EQ(Sheetkit(namedArgs).status, 0);
    EXPECT_EQ(ReadFile(named.Path("out.tmp.inc")), expected);

    // With standard output closed the text is the same.
    ScratchDir closed;
    args[2] = closed.Path("Set.inc");
    const ToolRun withStdoutClosed = RunToolWithStdoutClosed(SHEETKIT_PATH, args);
    ASSERT_EQ(withStdoutClosed.status, 0) << withStdoutClosed.err;
    EXPECT_EQ(ReadFile(closed.Path("Set.inc")), expected);
}

// A set of ASCII and a few more, drawn by the sanitized host build.
class DrawnSet : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_FONT(kSans);
        const ToolRun import =
            Sheetkit({"import", kSans, dir.Path("fontset.inc"), "--size", "11", "--chars", "äö·€"});
        ASSERT_EQ(import.status, 0) << import.err;
        ASSERT_TRUE(BuiltDrawer(dir, "fontset", true));
    }

    std::string Draw(const std::string &fallback, const std::string &text) const
    {
        const ToolRun run = RunTool(dir.Path("draw"), {fallback, text});
        EXPECT_EQ(run.status, 0) << run.out << run.err;
        return run.out;
    }

    ScratchDir dir;
};

TEST_F(DrawnSet, MalformedUtf8DrawsTheFallbackOncePerBadSequenceAndStopsAtTheEnd)
{
    const struct {
        const char *text;
        const char *shown;  // the same with the fallback in place of each bad sequence
    } cases[] = {
        {"a\x80"
         "b",
         "a?b"},                       // a stray continuation byte
        {"\xC0\xAF", "??"},            // an overlong form: a lead byte never used, then a stray
        {"\xE0\x80\xAFx", "???x"},     // an overlong three-byte form
        {"\xED\xA0\x80", "???"},       // a surrogate
        {"\xF4\x90\x80\x80", "????"},  // past U+10FFFF
        {"\xF5\xFF", "??"},            // bytes that never lead
        {"x\xE2\x82", "x?"},           // cut at the string's end
        {"\xF0\x9F\x98", "?"},
        {"\xC3", "?"},
        {"\xE2\x82"
         "A",
         "?A"},  // cut by another character
        {"ä\xFFö", "ä?ö"},
        {"\xE2\x82\xAC\xE2\x82", "€?"},
        {"中x", "?x"},  // a character the set lacks
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(Draw("3F", c.text), Draw("3F", c.shown));
    }
}

TEST_F(DrawnSet, TheFallbackIsAnyCharacterOfTheSetOrNothing)
{
    EXPECT_EQ(Draw("B7",
                   "a\x80"
                   "b中"),
              Draw("3F", "a·b·"));
    EXPECT_EQ(Draw("0",
                   "a\x80"
                   "b中\xE2\x82"),
              Draw("3F", "ab"));
    EXPECT_EQ(Draw("4E2D", "a中"), Draw("3F", "a"));  // a fallback the set lacks draws nothing
    EXPECT_EQ(Draw("0", "").rfind("text 0\n", 0), 0u);
}

// Drawn from the ends of int, the set's sums stay within int and uint (the
// sanitized build stops at any overflow) and nothing lands in the frame.
TEST_F(DrawnSet, DrawsFromTheEndsOfIntWithoutOverflow)
{
    const std::string line = "äö€ a\x80";
    const std::string drawn = Draw("3F", line);
    const std::string width = drawn.substr(0, drawn.find('\n'));
    for (const auto &[x, y] : std::vector<std::pair<std::string, std::string>>{
             {"2147483645", "0"}, {"-2147483648", "0"}, {"0", "2147483646"}, {"0", "-2147483648"}}) {
        SCOPED_TRACE(x + ", " + y);
        const ToolRun run = RunTool(dir.Path("draw"), {"3F", "--at", x, y, line});
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), width);
        EXPECT_EQ(run.out.find('#'), std::string::npos) << run.out;
    }
}

// sheetkit preview of the set's text draws what the firmware draws, with
// and without a gap, the fallback for what the set lacks and for malformed
// UTF-8 included, and says what it drew as the fallback.
TEST_F(DrawnSet, PreviewDrawsTheTextAsTheFirmwareDoes)
{
    for (const std::string &text : {std::string("Köln · Bär, 5 €"), std::string("a\x80"
                                                                                "b中 ö")}) {
        for (const char *gap : {"0", "2"}) {
            SCOPED_TRACE(text + " gap " + std::string(gap));
            const ToolRun drawn = RunTool(dir.Path("draw"), {"3F", "--gap", gap, text});
            ASSERT_EQ(drawn.status, 0) << drawn.out;
            const ToolRun preview =
                Sheetkit({"preview", dir.Path("fontset.inc"), "--text", text, "--gap", gap});
            ASSERT_EQ(preview.status, 0) << preview.err;
            EXPECT_EQ(preview.out, drawn.out.substr(drawn.out.find('\n') + 1));
            if (text[0] == 'a')
                EXPECT_EQ(preview.err,
                          "sheetkit: " + dir.Path("fontset.inc") +
                              ": the set lacks U+4E2D '中', drawn as '?' as the firmware draws them; "
                              "the text has 1 malformed UTF-8 sequence, drawn as '?'\n");
            else
                EXPECT_EQ(preview.err, "");
        }
    }
    // Without --text, every character of the set; as a PNG.
    const ToolRun all = Sheetkit({"preview", dir.Path("fontset.inc")});
    ASSERT_EQ(all.status, 0) << all.err;
    const ToolRun drawn =
        RunTool(dir.Path("draw"), {"3F",
                                   " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                   "[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~·äö€"});
    EXPECT_EQ(all.out, drawn.out.substr(drawn.out.find('\n') + 1));
    const ToolRun png = Sheetkit({"preview", dir.Path("fontset.inc"), dir.Path("line.png"), "--text", "äö"});
    ASSERT_EQ(png.status, 0) << png.err;
    EXPECT_EQ(ReadFile(dir.Path("line.png")).substr(1, 3), "PNG");
}

// sheetkit chart of a set lists where the firmware finds each character.
TEST_F(DrawnSet, ChartListsWhereEachCharacterIs)
{
    const ToolRun chart = Sheetkit({"chart", dir.Path("fontset.inc")});
    ASSERT_EQ(chart.status, 0) << chart.err;
    EXPECT_EQ(chart.out.find("font set fontset: line of "), 0u) << chart.out;
    EXPECT_NE(chart.out.find("\npage 2 g_fontfontset_2: "), std::string::npos) << chart.out;
    EXPECT_NE(chart.out.find("\nU+0041 'A' page 1, cell 0x41\n"), std::string::npos) << chart.out;
    // The page fills from cell 1 in code point order.
    EXPECT_NE(chart.out.find("\nU+00B7 '·' page 2, cell 0x21\nU+00E4 'ä' page 2, cell 0x22\n"
                             "U+00F6 'ö' page 2, cell 0x23\nU+20AC '€' page 2, cell 0x24\n"),
              std::string::npos)
        << chart.out;
    EXPECT_EQ(Sheetkit({"chart", dir.Path("fontset.inc"), dir.Path("c.png")}).status, 1);

    // The set's text alone, as a sheet-form import writes it beside the
    // sheets, names what it lacks.
    const std::string text = ReadFile(dir.Path("fontset.inc"));
    const std::string setOnly = dir.Write("set-only.inc", text.substr(text.find("/* font set \"")));
    const ToolRun alone = Sheetkit({"chart", setOnly});
    EXPECT_EQ(alone.status, 2);
    EXPECT_EQ(alone.err, "sheetkit: " + setOnly +
                             ": the font set's page g_fontfontset is not in the text: give the "
                             "pages' glyphrake texts and the set's as one file\n");
}

// The colour forms on a host screen with the panel's window-and-stream
// primitive, against the FRAME drawing: pages of several heights (the
// accented capitals stand taller than ASCII), opaque and ink only, cut at
// every edge and drawn from the ends of int, under the sanitizers.
TEST(Fontset, ColourDrawingOnAScreenIsTheFrameDrawingInColour)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    const ToolRun import =
        Sheetkit({"import", kSans, dir.Path("fontset.inc"), "--size", "11", "--chars", "äǺẤỖ€şу"});
    ASSERT_EQ(import.status, 0) << import.err;
    const std::string text = ReadFile(dir.Path("fontset.inc"));
    EXPECT_NE(text.find("dyAscentFontfontset_2 = 12;"), std::string::npos) << "the second page is no taller";
    const ToolRun compile = RunTool(
        HOST_CXX, {"-std=c++11", "-Wall", "-Wextra", "-Wpedantic", "-Werror", "-fsanitize=address,undefined",
                   "-fno-sanitize-recover=all", "-g", "-I", kHeaders, "-I", kFirmware, "-I", dir.path,
                   "-DFONTSET_ID=fontset", kFirmware + "/fontset_screen.cpp", "-o", dir.Path("screen")});
    ASSERT_EQ(compile.status, 0) << compile.err;
    for (const char *line : {"Åä ǺẤ a€şу",
                             "a\x80"
                             "b中Ấ \xE2\x82"}) {
        for (const char *fallback : {"3F", "0"}) {
            SCOPED_TRACE(std::string(line) + " fallback " + fallback);
            const ToolRun run = RunTool(dir.Path("screen"), {fallback, line});
            EXPECT_EQ(run.status, 0) << run.out << run.err;
            EXPECT_EQ(run.out, "ok\n");
        }
    }
}

// The colour forms on the simulated panel, driven by the AVR, show what the
// host build of the same firmware draws on its screen.
TEST(Fontset, PanelFirmwareShowsWhatTheHostDraws)
{
    REQUIRE_FONT(kSans);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
#ifndef PANEL_SIM
    GTEST_SKIP() << "panel_sim is not built (libsimavr-dev)";
#else
    ScratchDir dir;
    const ToolRun import = Sheetkit({"import", kSans, dir.Path("fontset.inc"), "--size", "11", "--chars",
                                     "Grüße, Ấ! Привет € Ελλάδα Ǻ ş ğ Ỗ"});
    ASSERT_EQ(import.status, 0) << import.err;
    EXPECT_TRUE(PanelShowsWhatTheHostDraws(PANEL_SIM, kFirmware + "/fontset_panel.cpp",
                                           {"-DFONTSET_ID=fontset"}, dir.path));
#endif
}

// A set's text that the tools did not write as it stands is refused with a
// message, status 2, by preview and chart alike.
TEST_F(DrawnSet, AlteredSetTextIsRefused)
{
    const std::string text = ReadFile(dir.Path("fontset.inc"));
    const struct {
        const char *what;
        std::string from, to;
        std::string message;
    } cases[] = {
        {"unsorted map", "0x00E4UL << 8 | 2,", "0x00B6UL << 8 | 2,", "is not sorted by code point at U+00B6"},
        {"cell past the page", "0x20ACUL << 8 | 4,", "0x20ACUL << 8 | 95,",
         "U+20AC is at a cell past its page's last"},
        {"cell past any page", "0x20ACUL << 8 | 4,", "0x20ACUL << 8 | 96,", "not a map entry"},
        {"count", "s_mpcpFontsetfontset, 4);", "s_mpcpFontsetfontset, 5);", "names 2 pages and 5 characters"},
        {"line too low", "FONTSET g_fontsetfontset(14, 11,", "FONTSET g_fontsetfontset(12, 11,",
         "does not fit"},
        {"page unknown", "{&g_fontfontset_2, 11, 0},", "{&g_fontother, 11, 0},",
         "g_fontother is not in the text"},
        {"page table", "{&g_fontfontset_2, 11, 0},", "{&g_fontfontset_2, 11, 9},", "does not part the map"},
        {"object", "FONTSET g_fontsetfontset(", "FONTSET g_fontsetfontset (",
         "not the FONTSET object as sheetkit"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        const std::string altered =
            dir.Write("altered.inc", std::string(text).replace(at, c.from.size(), c.to));
        for (const char *command : {"preview", "chart"}) {
            const ToolRun run = Sheetkit({command, altered});
            EXPECT_EQ(run.status, 2) << command;
            EXPECT_EQ(run.err.find("sheetkit: " + altered + ": "), 0u) << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        }
    }
}

std::set<unsigned> BeyondAscii(const std::string &text)
{
    std::set<unsigned> codePoints;
    for (size_t at = 0; at < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[at]);
        const size_t cb = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        unsigned codePoint = cb == 1 ? lead : lead & (0x7F >> cb);
        for (size_t i = 1; i < cb; ++i)
            codePoint = codePoint << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        if (codePoint > 0x7E)
            codePoints.insert(codePoint);
        at += cb;
    }
    return codePoints;
}

TEST(Fontset, CharsFileOfARealTextAsksForExactlyItsCharacters)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    const std::string text =
        "\xEF\xBB\xBF"  // a byte order mark, as some editors write
        "Über die Brücke fährt ein großer Lastwagen; die Straße ist nass, es ist 3 °C.\r\n"
        "Съешь же ещё этих мягких французских булок, да выпей чаю. Цена: 5 €.\n";
    const std::string textPath = dir.Write("strings.txt", text);
    const ToolRun import =
        Sheetkit({"import", kSans, dir.Path("Text.inc"), "--size", "11", "--chars-file", textPath});
    ASSERT_EQ(import.status, 0) << import.err;
    std::set<unsigned> asked = BeyondAscii(text.substr(3));
    EXPECT_EQ(MapCodePoints(ReadFile(dir.Path("Text.inc"))), asked);
    EXPECT_NE(import.err.find("font set Text: 2 pages, " + std::to_string(asked.size()) +
                              " characters beyond ASCII, 0 missing\n"),
              std::string::npos)
        << import.err;
}

// A bitmap font of another encoding than Unicode is reached through the
// encoding it declares: the same Cyrillic from a KOI8-R and an ISO8859-5
// build of one font draws the same, and what KOI8-R lacks is named.
TEST(Fontset, BitmapFontsOfOtherEncodingsGiveTheirCharacters)
{
    const std::string koi8r = "/usr/share/fonts/X11/misc/6x13-KOI8-R.pcf.gz";
    const std::string iso8859x5 = "/usr/share/fonts/X11/misc/6x13-ISO8859-5.pcf.gz";
    REQUIRE_FONT(koi8r);
    REQUIRE_FONT(iso8859x5);
    ScratchDir dir;
    const ToolRun fromKoi8r = Sheetkit({"import", koi8r, dir.Path("K.inc"), "--chars", "ПриветЁä"});
    ASSERT_EQ(fromKoi8r.status, 0) << fromKoi8r.err;
    EXPECT_NE(fromKoi8r.err.find("no glyph for 1 of the characters asked for: U+00E4 'ä'\n"),
              std::string::npos)
        << fromKoi8r.err;
    ASSERT_EQ(Sheetkit({"import", iso8859x5, dir.Path("I.inc"), "--chars", "ПриветЁ"}).status, 0);
    const ToolRun drawnKoi8r = Sheetkit({"preview", dir.Path("K.inc"), "--text", "Привет, Ёж"});
    const ToolRun drawnIso = Sheetkit({"preview", dir.Path("I.inc"), "--text", "Привет, Ёж"});
    ASSERT_EQ(drawnKoi8r.status, 0);
    EXPECT_EQ(drawnKoi8r.out, drawnIso.out);
    EXPECT_NE(drawnKoi8r.out.find('#'), std::string::npos);
}

TEST(Fontset, MissingCharactersAreNamedAndStrictRefusesThem)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    const ToolRun lenient =
        Sheetkit({"import", kSans, dir.Path("Set.inc"), "--size", "11", "--chars", "ä中文"});
    EXPECT_EQ(lenient.status, 0) << lenient.err;
    EXPECT_NE(lenient.err.find("sheetkit: " + kSans +
                               ": no glyph for 2 of the characters asked for: U+4E2D '中', "
                               "U+6587 '文'\n"),
              std::string::npos)
        << lenient.err;
    EXPECT_EQ(MapCodePoints(ReadFile(dir.Path("Set.inc"))), std::set<unsigned>{0xE4});

    ScratchDir strictDir;
    const ToolRun strict =
        Sheetkit({"import", kSans, strictDir.Path("Set.png"), "--size", "11", "--chars", "ä中", "--strict"});
    EXPECT_EQ(strict.status, 2);
    EXPECT_NE(strict.err.find("U+4E2D '中'; nothing written (--strict)"), std::string::npos) << strict.err;
    EXPECT_TRUE(strictDir.Names().empty());
}

TEST(Fontset, CommandLineMistakesAreStatusOneAndWriteNothing)
{
    REQUIRE_FONT(kSans);
    const std::vector<std::vector<std::string>> cases = {
        {"--range", "U+0100-U+00FF"},
        {"--range", "U+00A0-"},
        {"--range", "00A0"},
        {"--range", "U+00A0,,U+00B0"},
        {"--range", "U+00A0,"},
        {"--chars", "\xC3("},
        {"--chars", "ä", "--put", "127=U+00B0"},
        {"--chars", "ä", "--name", "Text-11"},
        {"--chars", "ä", "--name", ""},
    };
    for (const std::vector<std::string> &options : cases) {
        SCOPED_TRACE(options[1]);
        ScratchDir dir;
        std::vector<std::string> args = {"import", kSans, dir.Path("Set.inc"), "--size", "11"};
        args.insert(args.end(), options.begin(), options.end());
        const ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.find("sheetkit import: "), 0u) << run.err;
        EXPECT_TRUE(dir.Names().empty());
    }
    ScratchDir sheet;
    const ToolRun nameForSheets = Sheetkit(
        {"import", kSans, sheet.Path("Set.png"), "--size", "11", "--chars", "ä", "--name", "Text11"});
    EXPECT_EQ(nameForSheets.status, 1);
    EXPECT_TRUE(sheet.Names().empty());
    ScratchDir dir;
    const std::string bad = dir.Write("bad.txt", "ok \xE2\x82 cut");
    const ToolRun badFile =
        Sheetkit({"import", kSans, dir.Path("Set.inc"), "--size", "11", "--chars-file", bad});
    EXPECT_EQ(badFile.status, 2);
    EXPECT_EQ(badFile.err, "sheetkit: " + bad + ": not UTF-8 text: a malformed sequence at byte 3\n");
    const std::string marked = dir.Write("marked.txt", "\xEF\xBB\xBFok \xC0");
    const ToolRun markedFile =
        Sheetkit({"import", kSans, dir.Path("Set.inc"), "--size", "11", "--chars-file", marked});
    EXPECT_EQ(markedFile.err, "sheetkit: " + marked + ": not UTF-8 text: a malformed sequence at byte 6\n");
    const ToolRun noFile = Sheetkit(
        {"import", kSans, dir.Path("Set.inc"), "--size", "11", "--chars-file", dir.Path("none.txt")});
    EXPECT_EQ(noFile.status, 2);
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"bad.txt", "marked.txt"}));
}

// The picture README.md and docs/unicode.md show, as the tools draw it now.
TEST(Fontset, CommittedPictureIsWhatTheToolsDrawNow)
{
    REQUIRE_FONT(kSans);
    ScratchDir dir;
    const ToolRun run = RunTool("/bin/bash", {SAMPLES_SOURCE "/fontset_preview", SHEETKIT_PATH, dir.path});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(SamePngPixels(SAMPLES_SOURCE "/fontset-line.png", dir.Path("fontset-line.png"),
                              "run examples/fontset_preview build/sheetkit/sheetkit examples"));
}

// What fontset_avr.cpp draws; keep in step with it.
const std::vector<std::string> kAvrLines = {
    "Grüße aus Köln!",
    "Ça va? Łódź čšž ñ",
    "Привет, Ελλάδα!",
    "21 °C, 5 € ş ğ",
    "bad: a\x80"
    "b \xC0\xAF \xED\xA0\x80 \xE2\x82",
};

// A firmware on the simulated ATmega328P draws the lines through the set and
// sends them; the host build of the same header, whose glyphs the tests
// above hold to FreeType's, draws the same pixels.
TEST(Fontset, FirmwareOnTheAvrDrawsAMultiLanguageLine)
{
    REQUIRE_FONT(kSans);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    REQUIRE_TOOL(AVR_SIZE, kAvrPackages);
    REQUIRE_TOOL(SIMAVR, "simavr");
    ScratchDir dir;
    std::string chars;
    for (const std::string &line : kAvrLines)
        chars += line.find("bad") == 0 ? "" : line;
    const ToolRun import =
        Sheetkit({"import", kSans, dir.Path("fontset.inc"), "--size", "11", "--chars", chars});
    ASSERT_EQ(import.status, 0) << import.err;

    const std::string elf = dir.Path("fontset.elf");
    const ToolRun build =
        RunTool(AVR_GXX, Join(kAvrImageFlags, {"-I", kHeaders, "-I", dir.path, "-DFONTSET_ID=fontset",
                                               kFirmware + "/fontset_avr.cpp", "-o", elf}));
    ASSERT_EQ(build.status, 0) << build.err;
    const AvrUse use = MeasureAvrImage(AVR_SIZE, elf);
    EXPECT_GT(use.cbFlash, 0);
    EXPECT_LE(use.cbFlash, kCbFlashAtmega328p);
    EXPECT_LE(use.cbRam, kCbRamAtmega328p);
    const ToolRun run = RunTool(TIMEOUT_PROGRAM, {"60", SIMAVR, "-m", "atmega328p", "-f", "16000000", elf});
    ASSERT_EQ(run.status, 0) << run.err;
    std::string sent;
    for (const std::string &line : UartLines(run.err))
        sent += line + "\n";

    ASSERT_TRUE(BuiltDrawer(dir, "fontset"));
    const ToolRun host = RunTool(dir.Path("draw"), Join({"3F"}, kAvrLines));
    ASSERT_EQ(host.status, 0) << host.out;
    EXPECT_EQ(sent, host.out + "done\n");
    EXPECT_EQ(Drawings(host.out).size(), kAvrLines.size());
}

// A set taken in and never drawn from costs nothing once linked; a set of
// ASCII alone costs the font's own tables and the set's code.
TEST(Fontset, UnusedSetCostsNothingOnceLinked)
{
    REQUIRE_FONT(kSans);
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    REQUIRE_TOOL(AVR_SIZE, kAvrPackages);
    ScratchDir dir;
    const ToolRun import =
        Sheetkit({"import", kSans, dir.Path("Sans11.inc"), "--size", "11", "--chars", "ABC"});
    ASSERT_EQ(import.status, 0) << import.err;
    dir.Write("font.inc", ReadFile(dir.Path("Sans11.inc")));
    const std::vector<std::vector<std::string>> builds = {
        {}, {"-DTAKE_IN_FONT"}, {"-DTAKE_IN_FONT", "-DDRAW"}, {"-DTAKE_IN_FONT", "-DDRAW_SET"}};
    std::vector<AvrUse> uses;
    for (const std::vector<std::string> &defines : builds) {
        const std::string elf = dir.Path("unused.elf");
        const ToolRun build = RunTool(
            AVR_GXX, Join(Join(kAvrImageFlags, defines),
                          {"-I", kHeaders, "-I", dir.path, kFirmware + "/unused_font.cpp", "-o", elf}));
        ASSERT_EQ(build.status, 0) << build.err;
        uses.push_back(MeasureAvrImage(AVR_SIZE, elf));
    }
    EXPECT_EQ(uses[1].cbFlash, uses[0].cbFlash);
    EXPECT_EQ(uses[1].cbRam, uses[0].cbRam);
    EXPECT_GT(uses[2].cbFlash, uses[0].cbFlash + 1000);
    // The set's own share: its decoder, lookup and page table, no more.
    EXPECT_LT(uses[3].cbFlash, uses[2].cbFlash + 1000) << uses[2].cbFlash << " for the font alone";
}

// Characters that draw nothing and advance nothing (joiners, the zero width
// space, variation selectors, a byte order mark inside a text) are in the
// map at a cell that glyphrake keeps within the page's characters, so the
// set's own chart and preview take it, and they draw with width 0; alone,
// at a page's end or amid drawn ones.
TEST(Fontset, InklessCharactersStayWithinTheirPageAndDrawWithWidthZero)
{
    REQUIRE_FONT(kSans);
    struct Case {
        std::string label;
        std::vector<std::string> options;
        std::vector<unsigned> inkless;  // code points asked for that draw nothing
    };
    const Case cases[] = {
        {"zero width space alone", {"--chars", "\u200B"}, {0x200B}},
        {"a heart's variation selector", {"--chars", "\u2764\uFE0F"}, {0xFE0F}},
        {"zero width joiner after ink", {"--chars", "\u00E4\u200D"}, {0x200D}},
        {"word joiner before ink", {"--chars", "\u2060\u20AC"}, {0x2060}},
        {"general punctuation", {"--range", "U+2000-U+206F"}, {0x200B, 0x200C, 0x200D, 0x2060}},
        {"a full page, then a joiner", {"--range", "U+00A0-U+0100,U+200D"}, {0x200D}},
        {"a chars file with a second byte order mark", {"--chars-file", "marks.txt"}, {0xFEFF}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDir dir;
        dir.Write("marks.txt", "\xEF\xBB\xBFok\xEF\xBB\xBF\xC3\xA4");
        std::vector<std::string> args = {"import", kSans, dir.Path("Z.inc"), "--size", "11"};
        for (const std::string &option : c.options)
            args.push_back(option == "marks.txt" ? dir.Path(option) : option);
        const ToolRun import = Sheetkit(args);
        ASSERT_EQ(import.status, 0) << import.err;
        const std::set<unsigned> map = MapCodePoints(ReadFile(dir.Path("Z.inc")));
        for (unsigned codePoint : c.inkless)
            EXPECT_EQ(map.count(codePoint), 1u) << std::hex << codePoint;
        const ToolRun chart = Sheetkit({"chart", dir.Path("Z.inc")});
        EXPECT_EQ(chart.status, 0) << chart.err;
        const ToolRun plain = Sheetkit({"preview", dir.Path("Z.inc"), "--text", "ab"});
        EXPECT_EQ(plain.status, 0) << plain.err;
        for (unsigned codePoint : c.inkless) {
            const ToolRun amid =
                Sheetkit({"preview", dir.Path("Z.inc"), "--text", "a" + Utf8(codePoint) + "b"});
            EXPECT_EQ(amid.status, 0) << amid.err;
            EXPECT_EQ(amid.out, plain.out) << std::hex << codePoint;
        }
    }
}

}  // namespace
