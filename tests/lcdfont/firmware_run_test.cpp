// A firmware that draws into a FRAME (tests/firmware/frame_uart.cpp) fully
// linked for the ATmega328P with the sample font and photo, run on simavr: what it sends
// over the UART must be the sheet's glyphs, pixel for pixel, and pixbake's
// bytes; with one bit of the font flipped it must not be. The same drawing
// code built for the host must draw what sheetkit preview draws. An unused
// font must cost nothing once linked.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/glyph_oracle.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"
#include "tests/support/sheet_art.h"

namespace {

const std::string kHeaders = FIRMWARE_INCLUDE;  // holds lcdfont/font.h
const std::string kTests = FIRMWARE_SOURCES;
const std::vector<std::string> kAvrFlags = {
    "-mmcu=atmega328p", "-Os",     "-std=gnu++17",        "-Wall",
    "-Wextra",          "-Werror", "-ffunction-sections", "-fdata-sections",
    "-Wl,--gc-sections"};

// What the FRAME firmware draws; keep in step with frame_uart.cpp.
const char kSample[] = "Hello, AVR! 0123 gjpqy";
const int dxFrame = 128;

::testing::AssertionResult Succeeded(const std::string &what, const ToolRun &run)
{
    if (run.status == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " status " << run.status << ":\n" << run.err << run.out;
}

ExpectedFont SampleFont(const std::string &name, bool fMono)
{
    return ReadFontArt(ReadArtFile(SAMPLES_SOURCE "/" + name + ".txt"), fMono);
}

// The text drawn from the sheet's glyphs at x = 0, dxGap blank columns
// between glyphs, each row cut or padded to dx columns.
std::vector<std::string> DrawnFromSheet(const ExpectedFont &font, const std::string &text, int dxGap, int dx)
{
    std::vector<std::string> rows(font.dyFont);
    for (size_t i = 0; i < text.size(); ++i) {
        const ExpectedGlyph &glyph = font.Glyph(static_cast<unsigned char>(text[i]));
        for (int y = 0; y < font.dyFont; ++y)
            rows[y] += (i == 0 ? "" : std::string(dxGap, '.')) + glyph.rows[y];
    }
    if (dx >= 0)
        for (std::string &row : rows)
            row.resize(dx, '.');
    return rows;
}

std::string Lines(const std::vector<std::string> &rows)
{
    std::string text;
    for (const std::string &row : rows)
        text += row + "\n";
    return text;
}

// The bytes of pixbake's text in order: width, height, then a byte a pixel.
std::vector<int> PhotoBytes(const std::string &text)
{
    std::vector<int> bytes;
    for (size_t at = text.find("0x"); at != std::string::npos; at = text.find("0x", at + 2))
        bytes.push_back(std::stoi(text.substr(at + 2, 2), nullptr, 16));
    return bytes;
}

// What the firmware must send for the photo: its size, then 16 pixels of the
// first, the middle and the last row.
std::vector<std::string> ExpectedPhotoLines(const std::vector<int> &bytes)
{
    const int dx = bytes.at(0), dy = bytes.at(1);
    std::vector<std::string> lines = {"photo " + std::to_string(dx) + " " + std::to_string(dy)};
    for (int y : {0, dy / 2, dy - 1}) {
        std::string line = "row " + std::to_string(y) + ":";
        for (int i = 0; i < 16; ++i) {
            char hex[8];
            snprintf(hex, sizeof hex, " %02X", bytes.at(2 + y * dx + i * dx / 16));
            line += hex;
        }
        lines.push_back(line);
    }
    return lines;
}

// Compares what the firmware sent with the sample line drawn from the sheet,
// without and with a one-column gap, and with pixbake's text.
::testing::AssertionResult SentWhatTheSheetShows(const std::vector<std::string> &sent,
                                                 const ExpectedFont &font, const std::string &photoText)
{
    std::vector<std::string> expected = {"frame " + std::to_string(dxFrame) + " " +
                                         std::to_string(2 * font.dyFont)};
    for (int dxGap : {0, 1})
        for (const std::string &row : DrawnFromSheet(font, kSample, dxGap, dxFrame))
            expected.push_back(row);
    for (const std::string &line : ExpectedPhotoLines(PhotoBytes(photoText)))
        expected.push_back(line);
    expected.push_back("done");
    if (sent == expected)
        return ::testing::AssertionSuccess();
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    for (size_t i = 0; i < std::max(sent.size(), expected.size()); ++i) {
        const std::string got = i < sent.size() ? sent[i] : "(nothing)";
        const std::string want = i < expected.size() ? expected[i] : "(nothing)";
        if (got != want)
            failure << "line " << i + 1 << ":\n  sent     " << got << "\n  expected " << want << "\n";
    }
    return failure;
}

class ExampleFirmware : public ::testing::Test {
protected:
    void SetUp() override
    {
        REQUIRE_TOOL(AVR_GXX, kAvrPackages);
        REQUIRE_TOOL(AVR_SIZE, kAvrPackages);
        REQUIRE_TOOL(SIMAVR, "simavr");
        const ToolRun photo = RunTool(PIXBAKE_PATH, {"128", "96", SAMPLES_BUILT "/photo.raw"});
        ASSERT_EQ(photo.status, 0) << photo.out;
        dir.Write("photo.inc", photo.out);
        photoText = photo.out;
        fontText = ReadFile(SAMPLES_BUILT "/Sans11.inc");
    }

    // Builds the firmware with the given font text, checks that it fits the
    // part and runs it on simavr; returns the lines it sent.
    std::vector<std::string> BuildAndRun(const std::string &font)
    {
        dir.Write("Sans11.inc", font);
        const std::string elf = dir.Path("firmware.elf");
        const ToolRun build =
            RunTool(AVR_GXX,
                    Join(kAvrFlags, {"-I", kHeaders, "-I", dir.path, kTests + "/frame_uart.cpp", "-o", elf}));
        EXPECT_TRUE(Succeeded("avr-g++", build));
        const AvrUse use = MeasureAvrImage(AVR_SIZE, elf);
        EXPECT_GT(use.cbFlash, 0);
        EXPECT_LE(use.cbFlash, kCbFlashAtmega328p);
        EXPECT_GT(use.cbRam, 0);
        EXPECT_LE(use.cbRam, kCbRamAtmega328p);
        // The firmware stops itself; the time limit only catches one that hangs.
        const ToolRun run =
            RunTool(TIMEOUT_PROGRAM, {"60", SIMAVR, "-m", "atmega328p", "-f", "16000000", elf});
        EXPECT_TRUE(Succeeded("simavr", run));
        return UartLines(run.err);
    }

    ScratchDir dir;
    std::string photoText, fontText;
};

TEST_F(ExampleFirmware, SendsTheSheetsGlyphsAndPixbakesBytes)
{
    EXPECT_TRUE(SentWhatTheSheetShows(BuildAndRun(fontText), SampleFont("Sans11", false), photoText));
}

TEST_F(ExampleFirmware, OneFlippedFontBitShowsOnTheDevice)
{
    // The left pixel of the second row of the first glyph drawn, 'H'.
    const ExpectedFont font = SampleFont("Sans11", false);
    long xStart = 0;
    for (int ch = 32; ch < 'H'; ++ch)
        xStart += font.Glyph(ch).dx;
    const ExpectedGlyph &glyph = font.Glyph('H');
    ASSERT_EQ(glyph.rows[1][0], '#');
    const std::string flipped = FlipFontBit(fontText, "Sans11", xStart * font.dyFont + glyph.dx);
    ASSERT_NE(flipped, fontText);

    const ::testing::AssertionResult result = SentWhatTheSheetShows(BuildAndRun(flipped), font, photoText);
    ASSERT_FALSE(result);
    // The pixel is missing in both drawings of the sample (the frame's lines
    // follow the "frame" line), and nothing else differs.
    const std::string message = result.message();
    const std::string inFirst = "line 3:", inSecond = "line " + std::to_string(3 + font.dyFont) + ":";
    EXPECT_NE(message.find(inFirst), std::string::npos) << message;
    EXPECT_NE(message.find(inSecond), std::string::npos) << message;
    EXPECT_EQ(message.find("line "), message.find(inFirst)) << message;
    EXPECT_EQ(message.rfind("line "), message.find(inSecond)) << message;
}

TEST_F(ExampleFirmware, UnusedFontCostsNothingOnceLinked)
{
    dir.Write("font.inc", fontText);
    struct Build {
        const char *label;
        std::vector<std::string> defines;
    } const builds[] = {{"without the font", {}},
                        {"with the font taken in, unused", {"-DTAKE_IN_FONT"}},
                        {"drawing with the font", {"-DTAKE_IN_FONT", "-DDRAW"}}};
    std::vector<AvrUse> uses;
    for (const Build &build : builds) {
        const std::string elf = dir.Path("unused.elf");
        ASSERT_TRUE(Succeeded(build.label, RunTool(AVR_GXX, Join(Join(kAvrFlags, build.defines),
                                                                 {"-I", kHeaders, "-I", dir.path,
                                                                  kTests + "/unused_font.cpp", "-o", elf}))));
        uses.push_back(MeasureAvrImage(AVR_SIZE, elf));
    }
    EXPECT_EQ(uses[1].cbFlash, uses[0].cbFlash);
    EXPECT_EQ(uses[1].cbRam, uses[0].cbRam);
    // ... while drawing brings in the tables, far larger than the code.
    EXPECT_GT(uses[2].cbFlash, uses[0].cbFlash + 1000);
}

// avr-g++ 5.4 compiles C++98 unless told otherwise; the header then says in
// one line what it needs instead of failing on every constexpr.
TEST(DrawingHeader, UnderAvrGxxsDefaultLanguageNamesTheOptionItNeeds)
{
    REQUIRE_TOOL(AVR_GXX, kAvrPackages);
    ScratchDir dir;
    dir.Write("take_in.cpp", "#include <lcdfont/font.h>\n");
    const std::vector<std::string> compile = {
        "-mmcu=atmega328p", "-I", kHeaders, "-c", dir.Path("take_in.cpp"), "-o", dir.Path("take_in.o")};
    const ToolRun old = RunTool(AVR_GXX, compile);
    EXPECT_NE(old.status, 0);
    EXPECT_NE(old.err.find("lcdfont/font.h needs C++11 or later (avr-g++: -std=gnu++11)"), std::string::npos)
        << old.err;
    EXPECT_EQ(old.err.find("constexpr"), std::string::npos) << old.err;
    EXPECT_TRUE(Succeeded("avr-g++ -std=gnu++11", RunTool(AVR_GXX, Join({"-std=gnu++11"}, compile))));
}

struct DrawCase {
    std::string label;
    std::string name;  // the sheet's base name, which names the font
    std::vector<std::string> art;
    bool fMono;
    std::string id;  // identifier suffix of glyphrake's font
    std::string text;
};

void PrintTo(const DrawCase &c, std::ostream *os)
{
    *os << c.label;
}

std::string AllCharacters()
{
    std::string text;
    for (int ch = 32; ch < 127; ++ch)
        text += static_cast<char>(ch);
    return text;
}

// Two mono glyphs of 4 x 4 pixels: the bitmap ends on a byte boundary, and
// the last glyph's last pixel is ink.
std::vector<std::string> ByteAlignedSheet()
{
    return LayOutSheet({{"....", "....", "....", "...:"}, {"#..#", ".##.", ".##.", "#..#"}}, 4, 4, 2);
}

std::vector<DrawCase> DrawCases()
{
    const std::vector<std::string> sans = ReadArtFile(SAMPLES_SOURCE "/Sans11.txt");
    const std::vector<std::string> fixed = ReadArtFile(SAMPLES_SOURCE "/Fixed5x7.txt");
    return {
        {"Sans11Sample", "Sans11", sans, false, "Sans11", kSample},
        {"Sans11All", "Sans11", sans, false, "Sans11", AllCharacters()},
        {"Fixed5x7MonoAll", "Fixed5x7", fixed, true, "Fixed5x7Mono", AllCharacters()},
        {"Fixed5x7ProportionalAll", "Fixed5x7", fixed, false, "Fixed5x7", AllCharacters()},
        {"ByteAlignedMono", "Aligned", ByteAlignedSheet(), true, "AlignedMono", "! !!"},
    };
}

// The reference drawing code, built for the host over the case's font.
class HostDrawing : public ::testing::TestWithParam<DrawCase> {
protected:
    void SetUp() override
    {
        const DrawCase &c = GetParam();
        const std::string sheet = dir.Write(c.name + ".raw", SheetFromArt(c.art));
        const ToolRun font = RunTool(GLYPHRAKE_PATH, {sheet, c.fMono ? "mono" : "proportional"});
        ASSERT_EQ(font.status, 0) << font.out;
        fontPath = dir.Write("font.inc", font.out);
        ASSERT_TRUE(Succeeded("host compiler",
                              // Under the sanitizers a read past a table fails the run.
                              RunTool(HOST_CXX, {"-std=c++17", "-Wall", "-Wextra", "-Wpedantic", "-Werror",
                                                 "-fsanitize=address,undefined", "-fno-sanitize-recover=all",
                                                 "-I", kHeaders, "-I", dir.path, "-DFONT_ID=" + c.id,
                                                 kTests + "/draw_host.cpp", "-o", dir.Path("draw")})));
    }

    ToolRun Draw(int dxGap) { return RunTool(dir.Path("draw"), {GetParam().text, std::to_string(dxGap)}); }

    ScratchDir dir;
    std::string fontPath;
};

TEST_P(HostDrawing, DrawsTheSheetsGlyphsWithAndWithoutGaps)
{
    const DrawCase &c = GetParam();
    for (int dxGap : {0, 1, 3}) {
        SCOPED_TRACE("gap " + std::to_string(dxGap));
        const ToolRun drawn = Draw(dxGap);
        ASSERT_EQ(drawn.status, 0) << drawn.out;
        EXPECT_EQ(drawn.out, Lines(DrawnFromSheet(ReadFontArt(c.art, c.fMono), c.text, dxGap, -1)));
    }
}

TEST_P(HostDrawing, CutsOffWhatFallsOutsideTheFrame)
{
    const DrawCase &c = GetParam();
    const std::vector<std::string> whole = DrawnFromSheet(ReadFontArt(c.art, c.fMono), c.text, 1, -1);
    const int dx = static_cast<int>(whole.at(0).size()), dy = static_cast<int>(whole.size());
    // Shifted by whole glyphs and by parts of one, each way, and all out.
    for (const auto &[x, y] : std::vector<std::pair<int, int>>{
             {-3, 0}, {2, 0}, {0, -4}, {0, 5}, {-11, 3}, {7, -1}, {dx - 1, dy - 1}, {dx, 0}, {0, -dy}}) {
        SCOPED_TRACE("at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        std::vector<std::string> expected(dy, std::string(dx, '.'));
        for (int yRow = 0; yRow < dy; ++yRow)
            for (int xCol = 0; xCol < dx; ++xCol)
                if (yRow - y >= 0 && yRow - y < dy && xCol - x >= 0 && xCol - x < dx)
                    expected[yRow][xCol] = whole[yRow - y][xCol - x];
        const ToolRun drawn = RunTool(dir.Path("draw"), {c.text, "1", std::to_string(x), std::to_string(y)});
        ASSERT_EQ(drawn.status, 0) << drawn.out;
        EXPECT_EQ(drawn.out, Lines(expected));
    }
}

TEST_P(HostDrawing, DrawsWhatSheetkitPreviewShows)
{
    const ToolRun drawn = Draw(0);
    ASSERT_EQ(drawn.status, 0) << drawn.out;
    const ToolRun preview = RunTool(SHEETKIT_PATH, {"preview", fontPath, "--text", GetParam().text});
    ASSERT_EQ(preview.status, 0) << preview.err;
    EXPECT_EQ(drawn.out, preview.out);
}

// sheetkit preview --gap N: blank columns between glyphs, as DrawString's gap.
TEST_P(HostDrawing, DrawsWhatSheetkitPreviewShowsWithAGap)
{
    for (int dxGap : {1, 3}) {
        SCOPED_TRACE("gap " + std::to_string(dxGap));
        const ToolRun drawn = Draw(dxGap);
        ASSERT_EQ(drawn.status, 0) << drawn.out;
        const ToolRun preview = RunTool(
            SHEETKIT_PATH, {"preview", fontPath, "--text", GetParam().text, "--gap", std::to_string(dxGap)});
        ASSERT_EQ(preview.status, 0) << preview.err;
        EXPECT_EQ(drawn.out, preview.out);
    }
}

INSTANTIATE_TEST_SUITE_P(, HostDrawing, ::testing::ValuesIn(DrawCases()),
                         [](const ::testing::TestParamInfo<DrawCase> &info) { return info.param.label; });

}  // namespace
