// Panel firmware fully linked for the ATmega328P and run on lcd-panel-sim, the
// simulated panel: the example firmware (examples/firmware/main.cpp) for
// each controller shows, pixel for pixel, what the same source draws on the
// host's screen and what sheetkit preview draws; a flipped bit of the font
// or the photo shows at exactly its pixel; the edges cut on the device as on
// the host, through the SPI unit and through pins clocked by hand; the
// visible area's place in RAM, inversion and MADCTL's mirroring show as the
// controller shows them; the command streams the controller would not take
// are reported; the driver costs nothing unused; and the guide's screen is
// the example's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/avr_firmware.h"
#include "tests/support/glyph_oracle.h"
#include "tests/support/panel_screen.h"
#include "tests/support/required_tool.h"
#include "tests/support/run_tool.h"

namespace {

const std::string kHeaders = FIRMWARE_INCLUDE;
const std::string kTests = FIRMWARE_SOURCES;
const std::string kExample = EXAMPLE_FIRMWARE "/main.cpp";
const std::vector<std::string> kAvrFlags = {
    "-mmcu=atmega328p", "-Os",     "-std=gnu++11",        "-Wall",
    "-Wextra",          "-Werror", "-ffunction-sections", "-fdata-sections",
    "-Wl,--gc-sections"};

Screen Bytes(const std::string &text)
{
    return Screen(text.begin(), text.end());
}

struct Controller {
    std::string name;           // panel_sim's --controller
    std::string define;         // LCDFONT_CONTROLLER
    std::string invertDefault;  // LCDFONT_INVERT's default, which shows true colours on the glass
    std::string mirror;         // the setting that mirrors the screen both ways
};

void PrintTo(const Controller &c, std::ostream *os)
{
    *os << c.name;
}

const std::vector<Controller> kControllers = {
    {"pcf8833", "LCDFONT_PCF8833", "0", "-DLCDFONT_MADCTL=0xC0"},
    {"s1d15g00", "LCDFONT_S1D15G00", "1", "-DLCDFONT_DATCTL=0x0300"}};

// pixbake's text with the lowest bit of one pixel's byte flipped (the
// header's two bytes come first).
std::string FlipPhotoBit(const std::string &text, long ipx)
{
    size_t at = text.find("0x");
    for (long i = 0; i < ipx + 2 && at != std::string::npos; ++i)
        at = text.find("0x", at + 1);
    if (at == std::string::npos)
        return text;
    char flipped[8];
    snprintf(flipped, sizeof flipped, "0x%02X", std::stoi(text.substr(at + 2, 2), nullptr, 16) ^ 1);
    return text.substr(0, at) + flipped + text.substr(at + 4);
}

struct SimRun {
    ToolRun run;
    Screen bytes;
    std::vector<uint8_t> rgb;  // the PNG's colours
};

class PanelFirmware : public ::testing::TestWithParam<Controller> {
protected:
    void SetUp() override
    {
        REQUIRE_TOOL(AVR_GXX, kAvrPackages);
        REQUIRE_TOOL(AVR_SIZE, kAvrPackages);
        fontText = ReadFile(SAMPLES_BUILT "/Sans11.inc");
        photoText = ReadFile(SAMPLES_BUILT "/photo.inc");
        Take(fontText, photoText);
    }

    void Take(const std::string &font, const std::string &photo)
    {
        dir.Write("Sans11.inc", font);
        dir.Write("photo.inc", photo);
    }

    // Builds the source for the AVR, checks that it fits the part with
    // next to no RAM, and runs it on panel_sim.
    SimRun BuildAndRun(const std::string &source, const std::vector<std::string> &defines = {},
                       const std::vector<std::string> &simOptions = {}, long cbRamMost = 64)
    {
        const std::string elf = dir.Path("firmware.elf");
        const ToolRun build = RunTool(
            AVR_GXX, Join(Join(kAvrFlags, defines), {"-DLCDFONT_CONTROLLER=" + GetParam().define, "-I",
                                                     kHeaders, "-I", dir.path, source, "-o", elf}));
        EXPECT_EQ(build.status, 0) << build.err;
        const AvrUse use = MeasureAvrImage(AVR_SIZE, elf);
        EXPECT_GT(use.cbFlash, 0);
        EXPECT_LE(use.cbFlash, kCbFlashAtmega328p);
        EXPECT_LE(use.cbRam, cbRamMost) << "the strings and the panel's byte: no frame buffer";
        SimRun sim;
        sim.run = RunTool(TIMEOUT_PROGRAM, Join({"60", PANEL_SIM, elf, dir.Path("screen.png"), "--bytes",
                                                 dir.Path("screen.bin"), "--controller", GetParam().name},
                                                simOptions));
        sim.bytes = Bytes(ReadFile(dir.Path("screen.bin")));
        int dx = 0, dy = 0;
        sim.rgb = ReadRgbPng(dir.Path("screen.png"), &dx, &dy);
        EXPECT_EQ(dx, dxyPanel);
        EXPECT_EQ(dy, dxyPanel);
        return sim;
    }

    // The same source built for the host over a screen in memory.
    Screen DrawnOnTheHost(const std::string &source)
    {
        const std::string program = dir.Path("host");
        const ToolRun build =
            RunTool(HOST_CXX, {"-std=c++11", "-Wall", "-Wextra", "-Werror", "-fsanitize=address,undefined",
                               "-fno-sanitize-recover=all", "-I", kTests + "/host_panel", "-I", kTests, "-I",
                               kHeaders, "-I", dir.path, source, "-o", program});
        EXPECT_EQ(build.status, 0) << build.err;
        const ToolRun run = RunTool(program, {});
        EXPECT_EQ(run.status, 0) << run.err;
        return Bytes(run.out);
    }

    // The example's screen from sheetkit preview's text art and photo.
    Screen ExampleFromPreview()
    {
        const std::string font = dir.Path("Sans11.inc");
        Screen screen(dxyPanel * dxyPanel, 0x03);
        PaintArt(&screen, PreviewArt(SHEETKIT_PATH, font, "Hello", 0), 2, 2, 0xFF, 0x00);
        PaintArt(&screen, PreviewArt(SHEETKIT_PATH, font, "gap", 1), 2, 20, 0xE0, 0x1C);
        int dxPhoto = 0;
        const std::vector<uint8_t> photo =
            PreviewPhoto(SHEETKIT_PATH, dir.Path("photo.inc"), dir.path, &dxPhoto);
        PaintPhoto(&screen, photo, dxPhoto, 10, 40);
        PaintArt(&screen, PreviewArt(SHEETKIT_PATH, font, "over", 0), 12, 44, 0xFC, -1);
        screen[129 * dxyPanel + 129] = 0xE0;
        return screen;
    }

    ScratchDir dir;
    std::string fontText, photoText;
};

TEST_P(PanelFirmware, ExampleShowsWhatTheHostAndSheetkitPreviewDraw)
{
    const SimRun sim = BuildAndRun(kExample);
    EXPECT_EQ(sim.run.status, 0) << sim.run.err;
    const Screen expected = ExampleFromPreview();
    EXPECT_TRUE(SameScreen(sim.bytes, expected)) << "against sheetkit preview";
    EXPECT_TRUE(SameScreen(sim.bytes, DrawnOnTheHost(kExample))) << "against the host's drawing";
    // Each pixel shows the colour the table gives its byte.
    ASSERT_EQ(sim.rgb.size(), expected.size() * 3);
    int cWrong = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
        uint8_t rgb[3];
        PanelColour(expected[i], rgb);
        cWrong += rgb[0] != sim.rgb[3 * i] || rgb[1] != sim.rgb[3 * i + 1] || rgb[2] != sim.rgb[3 * i + 2];
    }
    EXPECT_EQ(cWrong, 0);
}

TEST_P(PanelFirmware, OneFlippedBitShowsAtExactlyItsPixel)
{
    const Screen expected = ExampleFromPreview();
    // The left pixel of the second row of the first glyph drawn, 'H', at (2, 2).
    const ExpectedFont font = ReadFontArt(ReadArtFile(SAMPLES_SOURCE "/Sans11.txt"), false);
    long xStart = 0;
    for (int ch = 32; ch < 'H'; ++ch)
        xStart += font.Glyph(ch).dx;
    ASSERT_EQ(font.Glyph('H').rows[1][0], '#');
    Take(FlipFontBit(fontText, "Sans11", xStart * font.dyFont + font.Glyph('H').dx), photoText);
    const SimRun fontFlipped = BuildAndRun(kExample);
    EXPECT_EQ(DifferingPixels(fontFlipped.bytes, expected), (std::vector<std::pair<int, int>>{{2, 3}}));

    // Pixel (50, 60) of the photo, drawn at (10, 40).
    Take(fontText, FlipPhotoBit(photoText, 60 * 128 + 50));
    const SimRun photoFlipped = BuildAndRun(kExample);
    EXPECT_EQ(DifferingPixels(photoFlipped.bytes, expected), (std::vector<std::pair<int, int>>{{60, 100}}));
}

TEST_P(PanelFirmware, CutsOffAtAllFourEdgesAsOnTheHost)
{
    const std::string source = kTests + "/panel_edges.cpp";
    const Screen host = DrawnOnTheHost(source);
    const SimRun spi = BuildAndRun(source);
    EXPECT_EQ(spi.run.status, 0) << spi.run.err;
    EXPECT_TRUE(SameScreen(spi.bytes, host)) << "through the SPI unit";
    // The same with SCK and MOSI on port D: every bit clocked by hand.
    const SimRun banged = BuildAndRun(source, {"-DLCDFONT_PIN_SCK=D,5", "-DLCDFONT_PIN_MOSI=D,6"},
                                      {"--sck", "D5", "--mosi", "D6"});
    EXPECT_EQ(banged.run.status, 0) << banged.run.err;
    EXPECT_TRUE(SameScreen(banged.bytes, host)) << "bit-banged";
}

// The bytes of the firmware's .data section, which is copied into RAM at
// start-up, from avr-objdump's hex dump.
std::string DataSection(const std::string &elf)
{
    const ToolRun dump = RunTool(AVR_OBJDUMP, {"-s", "-j", ".data", elf});
    std::string bytes;
    std::istringstream in(dump.out);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string address, word;
        if (line.empty() || line[0] != ' ' || !(fields >> address))
            continue;
        for (int i = 0; i < 4 && fields >> word && word.size() % 2 == 0 && word.size() <= 8; ++i)
            for (size_t k = 0; k < word.size(); k += 2)
                bytes += static_cast<char>(std::stoi(word.substr(k, 2), nullptr, 16));
    }
    return bytes;
}

// Strings in program memory (PSTR with the _P calls, Arduino's F() with the
// plain ones) draw what the same strings in RAM draw, through FONT and
// FONTSET, and stay out of RAM.
TEST_P(PanelFirmware, FlashStringsDrawAsRamStringsAndStayOutOfRam)
{
    const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    REQUIRE_FONT(kSans);
    const ToolRun import =
        RunTool(SHEETKIT_PATH, {"import", kSans, dir.Path("Text.inc"), "--size", "11", "--chars", "Grüße€"});
    ASSERT_EQ(import.status, 0) << import.err;
    const std::string source = kTests + "/flash_strings.cpp";
    const std::vector<std::string> texts = {"Hello", "gap, ink", "right", "Grüße €", "bad \xE2\x82 ü", "€€"};
    long cbTexts = 0;
    for (const std::string &text : texts)
        cbTexts += static_cast<long>(text.size()) + 1;

    const SimRun ram = BuildAndRun(source, {"-DTEXT_IN=0"}, {}, 64 + cbTexts);
    EXPECT_EQ(ram.run.status, 0) << ram.run.err;
    const AvrUse ramUse = MeasureAvrImage(AVR_SIZE, dir.Path("firmware.elf"));
    ASSERT_NE(DataSection(dir.Path("firmware.elf")).find("Hello"), std::string::npos)
        << "the RAM build's text";
    EXPECT_TRUE(SameScreen(ram.bytes, DrawnOnTheHost(source))) << "against the host's drawing";
    for (const char *textIn : {"1", "2"}) {
        SCOPED_TRACE(std::string("TEXT_IN=") + textIn);
        const SimRun flash = BuildAndRun(source, {std::string("-DTEXT_IN=") + textIn});
        EXPECT_EQ(flash.run.status, 0) << flash.run.err;
        EXPECT_TRUE(SameScreen(flash.bytes, ram.bytes));
        const std::string data = DataSection(dir.Path("firmware.elf"));
        for (const std::string &text : texts)
            EXPECT_EQ(data.find(text), std::string::npos) << "\"" << text << "\" in RAM";
        EXPECT_EQ(MeasureAvrImage(AVR_SIZE, dir.Path("firmware.elf")).cbRam, ramUse.cbRam - cbTexts);
    }
}

// The visible area elsewhere in the controller's RAM: the driver and the
// simulated panel agree on it.
TEST_P(PanelFirmware, ShowsTheVisibleAreaWhereverItSitsInTheRam)
{
    const SimRun sim = BuildAndRun(kExample, {"-DLCDFONT_X0=2", "-DLCDFONT_Y0=1"}, {"--origin", "2,1"});
    EXPECT_EQ(sim.run.status, 0) << sim.run.err;
    EXPECT_TRUE(SameScreen(sim.bytes, ExampleFromPreview()));
}

// Slower SPI clocks, as the simulated SPI unit takes them too.
TEST_P(PanelFirmware, DrawsTheSameAtSlowerSpiClocks)
{
    for (const char *divider : {"8", "128"}) {
        SCOPED_TRACE(std::string("divider ") + divider);
        const SimRun sim = BuildAndRun(kExample, {std::string("-DLCDFONT_SPI_DIVIDER=") + divider});
        EXPECT_EQ(sim.run.status, 0) << sim.run.err;
        EXPECT_TRUE(SameScreen(sim.bytes, ExampleFromPreview()));
    }
    // Half the CPU clock, the opt-in, within the 150 ns at 8 MHz.
    const SimRun half = BuildAndRun(kExample, {"-DLCDFONT_SPI_DIVIDER=2", "-DLCDFONT_F_CPU=8000000"},
                                    {"--frequency", "8000000"});
    EXPECT_EQ(half.run.status, 0) << half.run.err;
    EXPECT_TRUE(SameScreen(half.bytes, ExampleFromPreview()));
}

// LCDFONT_INVERT: by default true colours on each controller's usual glass
// (the S1D15G00's shows them inverted unless told to invert); the other
// setting shows them so on the other glass, and negatives on the usual one.
// The bytes written are the same.
TEST_P(PanelFirmware, InvertsTheColoursWhenTold)
{
    const bool fGlassInverted = GetParam().invertDefault == "1";
    const std::string otherGlass = fGlassInverted ? "normal" : "inverted";
    const std::string otherInvert = std::string("-DLCDFONT_INVERT=") + (fGlassInverted ? "0" : "1");
    const SimRun plain = BuildAndRun(kExample);
    const SimRun other = BuildAndRun(kExample, {otherInvert}, {"--glass", otherGlass});
    EXPECT_EQ(other.run.status, 0) << other.run.err;
    EXPECT_TRUE(SameScreen(other.bytes, plain.bytes));
    EXPECT_TRUE(other.rgb == plain.rgb);
    const SimRun negative = BuildAndRun(kExample, {otherInvert});
    EXPECT_EQ(negative.run.status, 1) << negative.run.err;
    EXPECT_TRUE(SameScreen(negative.bytes, plain.bytes));
    ASSERT_EQ(negative.rgb.size(), plain.rgb.size());
    int cWrong = 0;
    for (size_t i = 0; i < plain.rgb.size(); ++i)
        cWrong += negative.rgb[i] != 255 - plain.rgb[i];
    EXPECT_EQ(cWrong, 0);
}

// With no settings the firmware drives the SparkFun Color LCD Shield's pins
// on an Arduino Uno: RESET D8 (PB0), CS D9 (PB1), MOSI D11 (PB3), SCK D13
// (PB5).
TEST_P(PanelFirmware, DrivesTheSparkFunShieldsPinsWithNoSettings)
{
    const SimRun sim =
        BuildAndRun(kExample, {}, {"--sck", "B5", "--mosi", "B3", "--cs", "B1", "--reset", "B0"});
    EXPECT_EQ(sim.run.status, 0) << sim.run.err;
    EXPECT_TRUE(SameScreen(sim.bytes, ExampleFromPreview()));
}

// The RAM powers up random and the module shows it from column and row 2
// (ugfx's offset) while the firmware draws from 0, 0: the strips of RAM the
// firmware never draws show black, cleared by Begin().
TEST_P(PanelFirmware, ClearsTheRamRoundTheVisibleArea)
{
    const Screen drawn = ExampleFromPreview();
    for (const char *seed : {"1", "7"}) {
        SCOPED_TRACE(std::string("seed ") + seed);
        const SimRun sim = BuildAndRun(kExample, {}, {"--origin", "2,2", "--seed", seed});
        EXPECT_EQ(sim.run.status, 0) << sim.run.err;
        Screen expected(drawn.size(), 0x00);
        for (int y = 0; y + 2 < dxyPanel; ++y)
            for (int x = 0; x + 2 < dxyPanel; ++x)
                expected[y * dxyPanel + x] = drawn[(y + 2) * dxyPanel + x + 2];
        EXPECT_TRUE(SameScreen(sim.bytes, expected));
    }
}

// LCDFONT_CS_PER_WORD: chip select rises after every word, and the drawing
// is the same, cut at each edge.
TEST_P(PanelFirmware, DrawsTheSameWithChipSelectPerWord)
{
    const std::string source = kTests + "/panel_edges.cpp";
    const SimRun sim = BuildAndRun(source, {"-DLCDFONT_CS_PER_WORD=1"}, {"--cs-per-word"});
    EXPECT_EQ(sim.run.status, 0) << sim.run.err;
    EXPECT_TRUE(SameScreen(sim.bytes, DrawnOnTheHost(source)));
}

// The mounting settings mirror the screen both ways, with the drawing moved
// to RAM column and row 2: the screen turned by half a turn.
TEST_P(PanelFirmware, MirrorsTheScreenWithItsMountingSetting)
{
    const SimRun sim = BuildAndRun(kExample, {GetParam().mirror, "-DLCDFONT_X0=2", "-DLCDFONT_Y0=2"});
    EXPECT_EQ(sim.run.status, 0) << sim.run.err;
    const Screen expected = ExampleFromPreview();
    EXPECT_TRUE(SameScreen(sim.bytes, Screen(expected.rbegin(), expected.rend())));
}

// Each controller's settings outside their range fail the build, naming it.
TEST_P(PanelFirmware, RefusesSettingsOutsideTheirRanges)
{
    struct Case {
        std::string controller;
        std::string define;
        std::string message;  // empty: builds
    } const cases[] = {
        {"pcf8833", "-DLCDFONT_CONTRAST=-64", ""},
        {"pcf8833", "-DLCDFONT_CONTRAST=63", ""},
        {"pcf8833", "-DLCDFONT_CONTRAST=-65", "LCDFONT_CONTRAST is -64 to 63 on the PCF8833"},
        {"pcf8833", "-DLCDFONT_CONTRAST=64", "LCDFONT_CONTRAST is -64 to 63 on the PCF8833"},
        {"s1d15g00", "-DLCDFONT_CONTRAST=0", ""},
        {"s1d15g00", "-DLCDFONT_CONTRAST=63", ""},
        {"s1d15g00", "-DLCDFONT_CONTRAST=-1", "LCDFONT_CONTRAST is 0 to 63 on the S1D15G00"},
        {"s1d15g00", "-DLCDFONT_CONTRAST=64", "LCDFONT_CONTRAST is 0 to 63 on the S1D15G00"},
        {"s1d15g00", "-DLCDFONT_DATCTL=0x0800", "LCDFONT_DATCTL is 0xP1P2: P1 0 to 7, P2 0 or 1"},
        {"s1d15g00", "-DLCDFONT_DATCTL=0x0002", "LCDFONT_DATCTL is 0xP1P2: P1 0 to 7, P2 0 or 1"},
    };
    for (const Case &c : cases) {
        if (c.controller != GetParam().name)
            continue;
        SCOPED_TRACE(c.define);
        const ToolRun build = RunTool(AVR_GXX, Join(Join(kAvrFlags, {c.define}),
                                                    {"-DLCDFONT_CONTROLLER=" + GetParam().define, "-I",
                                                     kHeaders, "-I", dir.path, "-fsyntax-only", kExample}));
        if (c.message.empty()) {
            EXPECT_EQ(build.status, 0) << build.err;
        } else {
            EXPECT_NE(build.status, 0);
            EXPECT_NE(build.err.find(c.message), std::string::npos) << build.err;
        }
    }
}

// A stream the glass would not show right: status 1, the reason on a line
// of its own, and the PNG the glass would show.
TEST_P(PanelFirmware, RefusesWhatTheGlassWouldNotShowWithItsPicture)
{
    enum Shown { blank, negative, garbled };
    const std::string faults = kTests + "/panel_faults.cpp", spiMode = kTests + "/panel_spi_mode.cpp";
    struct Case {
        std::string name;
        std::string controller;
        std::string source;  // empty: the example
        std::vector<std::string> defines, options;
        std::string reason;
        Shown shown;
    } const cases[] = {
        {"no PWRCTR",
         "s1d15g00",
         faults,
         {"-DFAULT=12"},
         {},
         "DISON before PWRCTR with all four supplies (0x0F): the screen stays blank",
         blank},
        {"no VOLCTR",
         "s1d15g00",
         faults,
         {"-DFAULT=13"},
         {},
         "DISON before VOLCTR: the screen stays blank",
         blank},
        {"no SLEEPOUT",
         "pcf8833",
         faults,
         {"-DFAULT=4"},
         {},
         "DISPON before SLEEPOUT: the screen stays blank",
         blank},
        {"DISNOR on Epson glass",
         "s1d15g00",
         "",
         {"-DLCDFONT_INVERT=0"},
         {},
         "the glass shows negatives: it shows true colours only when inverted (DISINV), and the controller was not "
         "(--glass inverted)",
         negative},
        {"INVON on normal glass",
         "pcf8833",
         "",
         {"-DLCDFONT_INVERT=1"},
         {},
         "the glass shows negatives: INVON on glass that shows true colours without it (--glass normal)",
         negative},
        {"8 MHz at 16 MHz",
         "pcf8833",
         "",
         {"-DLCDFONT_SPI_DIVIDER=2"},
         {},
         "SCK's period is 125.0 ns, shorter than the 150 ns the PCF8833 takes: the words arrive garbled",
         garbled},
        {"8 MHz at 16 MHz",
         "s1d15g00",
         "",
         {"-DLCDFONT_SPI_DIVIDER=2"},
         {},
         "SCK's period is 125.0 ns, shorter than the 150 ns the S1D15G00 takes: the words arrive garbled",
         garbled},
        {"chip select low across words",
         "s1d15g00",
         "",
         {},
         {"--cs-per-word"},
         "a second word in one chip-select pulse: this controller (--cs-per-word) takes a word only when chip select "
         "rises right after it",
         blank},
        {"a word split by chip select",
         "pcf8833",
         faults,
         {"-DFAULT=17"},
         {"--cs-per-word"},
         "chip select rose 4 bits into a word",
         blank},
        {"one word a pulse",
         "pcf8833",
         faults,
         {"-DFAULT=0"},
         {"--cs-per-word"},
         "a second word in one chip-select pulse: this controller (--cs-per-word) takes a word only when chip select "
         "rises right after it",
         blank},
        {"SPI mode 1",
         "pcf8833",
         spiMode,
         {"-DSPCR_BITS=_BV(CPHA)"},
         {},
         "the SPI unit in mode 1 changes MOSI on SCK's rising edge, where the controller samples it: the words "
         "arrive garbled",
         garbled},
        {"least significant bit first",
         "pcf8833",
         spiMode,
         {"-DSPCR_BITS=_BV(DORD)"},
         {},
         "the SPI unit sends the least significant bit first (DORD), the controller takes the most significant "
         "first: the words arrive garbled",
         garbled},
    };
    for (const Case &c : cases) {
        if (c.controller != GetParam().name)
            continue;
        SCOPED_TRACE(c.name);
        const SimRun sim = BuildAndRun(c.source.empty() ? kExample : c.source, c.defines, c.options);
        EXPECT_EQ(sim.run.status, 1) << sim.run.err;
        // The reason is a line of its own: the program's name, its time if it has one, the reason.
        const size_t at = sim.run.err.find(c.reason + "\n");
        ASSERT_NE(at, std::string::npos) << sim.run.err;
        const size_t lineStart = sim.run.err.rfind('\n', at) + 1;  // npos + 1: the first line
        EXPECT_EQ(sim.run.err.compare(lineStart, 15, "lcd-panel-sim: "), 0) << sim.run.err;
        // What was drawn, in the colours the glass shows when all is right.
        const Screen drawn = c.source == spiMode ? Screen(dxyPanel * dxyPanel, 0xE0) : ExampleFromPreview();
        std::vector<uint8_t> rgb;
        for (uint8_t b : drawn) {
            uint8_t colour[3];
            PanelColour(b, colour);
            rgb.insert(rgb.end(), colour, colour + 3);
        }
        ASSERT_EQ(sim.rgb.size(), rgb.size());
        if (c.shown == blank) {
            EXPECT_TRUE(sim.rgb == std::vector<uint8_t>(rgb.size(), 0)) << "a blank screen";
        } else if (c.shown == negative) {
            for (uint8_t &v : rgb)
                v = static_cast<uint8_t>(255 - v);
            EXPECT_TRUE(sim.rgb == rgb) << "the negative";
        } else {
            size_t cDiffer = 0;
            for (size_t i = 0; i < rgb.size(); i += 3)
                cDiffer +=
                    sim.rgb[i] != rgb[i] || sim.rgb[i + 1] != rgb[i + 1] || sim.rgb[i + 2] != rgb[i + 2];
            EXPECT_GT(cDiffer, rgb.size() / 3 / 2) << "garbled: most pixels wrong";
        }
    }
}

// SPI modes 0, 2 and 3 all give the controller each bit at the rising edge.
TEST_P(PanelFirmware, TakesTheSpiModesThatSampleOnTheRisingEdge)
{
    for (const char *bits : {"0", "_BV(CPOL)", "_BV(CPOL)|_BV(CPHA)"}) {
        SCOPED_TRACE(bits);
        const SimRun sim = BuildAndRun(kTests + "/panel_spi_mode.cpp", {std::string("-DSPCR_BITS=") + bits});
        EXPECT_EQ(sim.run.status, 0) << sim.run.err;
        EXPECT_TRUE(SameScreen(sim.bytes, Screen(dxyPanel * dxyPanel, 0xE0)));
    }
}

// The S1D15G10-type controllers' fourth DISCTL parameter.
class S1d15g00Firmware : public PanelFirmware {};

TEST_P(S1d15g00Firmware, TakesAFourthDisctlParameter)
{
    const SimRun sim = BuildAndRun(kExample, {"-DLCDFONT_DISCTL_P4=0x01"});
    EXPECT_EQ(sim.run.status, 0) << sim.run.err;
    EXPECT_TRUE(SameScreen(sim.bytes, ExampleFromPreview()));
}

INSTANTIATE_TEST_SUITE_P(, PanelFirmware, ::testing::ValuesIn(kControllers),
                         [](const ::testing::TestParamInfo<Controller> &info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(, S1d15g00Firmware, ::testing::Values(kControllers[1]),
                         [](const ::testing::TestParamInfo<Controller> &info) { return info.param.name; });

class PanelSim : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_TOOL(AVR_GXX, kAvrPackages); }

    ToolRun Run(const std::string &source, const std::vector<std::string> &defines,
                const std::vector<std::string> &options)
    {
        const std::string elf = dir.Path("firmware.elf");
        const ToolRun build = RunTool(
            AVR_GXX, Join(Join(kAvrFlags, defines), {"-I", kHeaders, "-I", dir.path, source, "-o", elf}));
        EXPECT_EQ(build.status, 0) << build.err;
        return RunTool(TIMEOUT_PROGRAM, Join({"60", PANEL_SIM, elf, dir.Path("screen.png")}, options));
    }

    ScratchDir dir;
};

TEST_F(PanelSim, ReportsCommandStreamsTheControllerWouldNotTake)
{
    struct Case {
        int fault;
        std::string controller;
        std::string message;  // empty: none
    } const cases[] = {
        {0, "pcf8833", ""},
        {1, "pcf8833", "RAMWR before any window (CASET and PASET)"},
        {2, "pcf8833", "CASET 128 to 132: a window outside the RAM's 0 to 131"},
        {3, "pcf8833", "bits sent while chip select is high"},
        {4, "pcf8833", "pixel data while the controller is still asleep (no sleep-out command)"},
        {4, "pcf8833", "DISPON before SLEEPOUT: the screen stays blank"},
        {5, "s1d15g00", "pixel data while the controller is still asleep (no sleep-out command)"},
        {6, "pcf8833", "ms, less than the 5 ms that resets the controller"},
        {7, "pcf8833", "ms after RESET rose, sooner than the 5 ms it takes"},
        {8, "pcf8833", "less than the 5 ms that resets the controller"},
        {9, "pcf8833", "ms after sleep-out, sooner than the 10 ms the supply takes: the screen stays blank"},
        {10, "pcf8833", "data 0xFF with no command that takes it"},
        {11, "s1d15g00", ""},
        {12, "s1d15g00", "DISON before PWRCTR with all four supplies (0x0F): the screen stays blank"},
        {13, "s1d15g00", "DISON before VOLCTR: the screen stays blank"},
        {14, "s1d15g00", "DISON before OSCON: the screen stays blank"},
        {15, "s1d15g00", "DISON before PWRCTR with all four supplies (0x0F): the screen stays blank"},
        {16, "s1d15g00", "sooner than the 100 ms the supply takes: the screen stays blank"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("fault " + std::to_string(c.fault));
        const ToolRun run = Run(kTests + "/panel_faults.cpp", {"-DFAULT=" + std::to_string(c.fault)},
                                {"--controller", c.controller});
        if (c.message.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.err.find("at "), std::string::npos) << run.err;
        } else {
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find(c.message + "\n"), std::string::npos) << run.err;
        }
    }
}

TEST_F(PanelSim, RefusesWhatItCannotRun)
{
    const ToolRun missing = RunTool(PANEL_SIM, {dir.Path("none.elf"), dir.Path("screen.png")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_NE(missing.err.find("cannot read the firmware"), std::string::npos) << missing.err;
    const ToolRun notPng = RunTool(PANEL_SIM, {dir.Path("none.elf"), dir.Path("screen.bmp")});
    EXPECT_EQ(notPng.status, 2);
    EXPECT_NE(notPng.err.find("must end in .png"), std::string::npos) << notPng.err;
    // Not an AVR's: a file of other bytes, a program for the host.
    dir.Write("junk.elf", std::string("\x7F"
                                      "ELF\x01\x01\x01",
                                      7) +
                              std::string(200, '\xA5'));
    for (const std::string &elf : {dir.Path("junk.elf"), std::string(PANEL_SIM)}) {
        const ToolRun other = RunTool(PANEL_SIM, {elf, dir.Path("screen.png")});
        EXPECT_EQ(other.status, 2) << other.err;
        EXPECT_NE(other.err.find("cannot read the firmware"), std::string::npos) << other.err;
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"junk.elf"});
}

// --help answers on standard output with every option; a wrong value is
// named.
TEST_F(PanelSim, AnswersHelpAndNamesAWrongOption)
{
    const ToolRun help = RunTool(PANEL_SIM, {"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(help.out.rfind("usage: ", 0), 0u) << help.out;
    for (const char *option : {"--controller", "--glass", "--origin", "--scale", "--bytes", "--cs-per-word",
                               "--seed", "--sck", "--frequency", "--seconds", "--idle", "Exit status"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } const cases[] = {
        {{"--glass", "dark"}, "--glass is inverted or normal, not dark"},
        {{"--seed", "-1"}, "--seed is 0 to 4294967295"},
        {{"--origin", "3,0"}, "--origin is X,Y, each 0 to 2"},
        {{"--seconds"}, "--seconds needs a value"},
        {{"--idle", "-1"}, "--idle is 0 to 3600000 ms"},
    };
    for (const Case &c : cases) {
        const ToolRun run = RunTool(PANEL_SIM, Join({dir.Path("a.elf"), dir.Path("a.png")}, c.args));
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find(c.message + "\n"), std::string::npos) << run.err;
    }
}

// A firmware that never switches the display on is refused for its blank
// screen; the time limit itself is no fault.
TEST_F(PanelSim, StopsAFirmwareThatNeverEnds)
{
    dir.Write("hang.cpp",
              "#include <avr/interrupt.h>\nint main()\n{\n    sei();\n    for (;;) {\n    }\n}\n");
    const ToolRun run = Run(dir.Path("hang.cpp"), {}, {"--seconds", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(
                  "at 1000.000 ms: the firmware was still running after 1 s (simulated); stopped it there\n"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("the display is off at the end (no DISPON or DISON): the screen shows black\n"),
              std::string::npos)
        << run.err;
}

// A firmware that never ends but has drawn (an Arduino sketch's loop()): the
// run ends once it has sent the panel nothing for --idle ms with the display
// on, or at --seconds when it keeps drawing; neither is a fault.
TEST_F(PanelSim, EndsAFirmwareThatHasStoppedDrawing)
{
    const std::string kLimit = "the firmware was still running after 2 s (simulated); stopped it there\n";
    struct Case {
        std::vector<std::string> defines, options;
        int pixel;    // what (0, 0) shows: red when the pixel drawn 300 ms late was taken; -1 either
        bool fLimit;  // the run reached --seconds
    } const cases[] = {
        {{"-DLATE_MS=300"}, {}, 0xE0, false},
        {{"-DLATE_MS=300"}, {"--idle", "200"}, 0x03, false},
        {{"-DLATE_MS=300"}, {"--idle", "0"}, 0xE0, true},
        {{"-DANIMATE"}, {}, -1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(Join(c.defines, c.options).back());
        const ToolRun run = Run(kTests + "/panel_after_drawing.cpp", c.defines,
                                Join({"--seconds", "2", "--bytes", dir.Path("screen.bin")}, c.options));
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("at 2000.000 ms: " + kLimit) != std::string::npos, c.fLimit) << run.err;
        const Screen shown = Bytes(ReadFile(dir.Path("screen.bin")));
        ASSERT_EQ(shown.size(), size_t{dxyPanel * dxyPanel});
        EXPECT_TRUE(std::all_of(shown.begin() + 1, shown.end(), [](uint8_t b) { return b == 0x03; }));
        if (c.pixel >= 0) {
            EXPECT_EQ(shown[0], c.pixel);
        }
    }
}

// A firmware that sleeps once its drawing is done, interrupts on: the run
// ends there, long before the time limit.
TEST_F(PanelSim, StopsWhenTheFirmwareSleeps)
{
    dir.Write("sleep.cpp",
              "#include <avr/interrupt.h>\n#include <avr/sleep.h>\nint main()\n{\n    sei();\n"
              "    for (;;)\n        sleep_mode();\n}\n");
    const ToolRun run = Run(dir.Path("sleep.cpp"), {}, {"--seconds", "5"});
    EXPECT_EQ(run.status, 1) << run.err;
    EXPECT_EQ(run.err.find("still running"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the display is off at the end (no DISPON or DISON): the screen shows black\n"),
              std::string::npos)
        << run.err;
}

TEST_F(PanelSim, UnusedPanelCostsNothingOnceLinked)
{
    REQUIRE_TOOL(AVR_SIZE, kAvrPackages);
    std::vector<AvrUse> uses;
    for (const std::vector<std::string> &defines : {std::vector<std::string>{}, {"-DTAKE_IN_PANEL"}}) {
        const std::string elf = dir.Path("unused.elf");
        const ToolRun build =
            RunTool(AVR_GXX, Join(Join(kAvrFlags, defines),
                                  {"-I", kHeaders, kTests + "/unused_panel.cpp", "-o", elf}));
        ASSERT_EQ(build.status, 0) << build.err;
        uses.push_back(MeasureAvrImage(AVR_SIZE, elf));
    }
    EXPECT_EQ(uses[1].cbFlash, uses[0].cbFlash);
    // At most the PANEL object's two bytes of state.
    EXPECT_LE(uses[1].cbRam, uses[0].cbRam + 2);
}

// docs/panel-screen.png is what the example firmware shows (at scale 2).
TEST_F(PanelSim, TheGuidesScreenIsTheExamplesScreen)
{
    dir.Write("Sans11.inc", ReadFile(SAMPLES_BUILT "/Sans11.inc"));
    dir.Write("photo.inc", ReadFile(SAMPLES_BUILT "/photo.inc"));
    const ToolRun run = Run(kExample, {}, {"--scale", "2"});
    ASSERT_EQ(run.status, 0) << run.err;
    int dx = 0, dy = 0, dxDocs = 0, dyDocs = 0;
    const std::vector<uint8_t> fresh = ReadRgbPng(dir.Path("screen.png"), &dx, &dy);
    const std::vector<uint8_t> committed = ReadRgbPng(DOCS_DIR "/panel-screen.png", &dxDocs, &dyDocs);
    EXPECT_EQ(dxDocs, dx);
    EXPECT_EQ(dyDocs, dy);
    EXPECT_TRUE(fresh == committed)
        << "docs/panel-screen.png is stale: make it again with "
           "lcd-panel-sim firmware.elf docs/panel-screen.png --scale 2 (docs/panel.md)";
}

}  // namespace
