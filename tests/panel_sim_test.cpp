// Panel firmware fully linked for the ATmega328P and run on panel_sim, the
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

#include <cstdio>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "avr_firmware.h"
#include "glyph_oracle.h"
#include "panel_screen.h"
#include "required_tool.h"
#include "run_tool.h"

namespace {

const std::string kHeaders = FIRMWARE_INCLUDE;
const std::string kTests = FIRMWARE_SOURCES;
const std::string kExample = EXAMPLE_FIRMWARE "/main.cpp";
const std::vector<std::string> kAvrFlags = {"-mmcu=atmega328p", "-Os", "-std=gnu++11", "-Wall", "-Wextra",
                                            "-Werror", "-ffunction-sections", "-fdata-sections",
                                            "-Wl,--gc-sections"};

Screen Bytes(const std::string &text)
{
    return Screen(text.begin(), text.end());
}

struct Controller {
    std::string name;    // panel_sim's --controller
    std::string define;  // LCDFONT_CONTROLLER
};

void PrintTo(const Controller &c, std::ostream *os) { *os << c.name; }

const std::vector<Controller> kControllers = {{"pcf8833", "LCDFONT_PCF8833"}, {"s1d15g00", "LCDFONT_S1D15G00"}};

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
            AVR_GXX, Join(Join(kAvrFlags, defines), {"-DLCDFONT_CONTROLLER=" + GetParam().define, "-I", kHeaders,
                                                     "-I", dir.path, source, "-o", elf}));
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
        const std::vector<uint8_t> photo = PreviewPhoto(SHEETKIT_PATH, dir.Path("photo.inc"), dir.path, &dxPhoto);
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
    const SimRun banged =
        BuildAndRun(source, {"-DLCDFONT_PIN_SCK=D,5", "-DLCDFONT_PIN_MOSI=D,6"}, {"--sck", "D5", "--mosi", "D6"});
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
    const ToolRun import = RunTool(SHEETKIT_PATH, {"import", kSans, dir.Path("Text.inc"), "--size", "11", "--chars",
                                                   "Grüße€"});
    ASSERT_EQ(import.status, 0) << import.err;
    const std::string source = kTests + "/flash_strings.cpp";
    const std::vector<std::string> texts = {"Hello", "gap, ink", "right", "Grüße €", "bad \xE2\x82 ü", "€€"};
    long cbTexts = 0;
    for (const std::string &text : texts)
        cbTexts += static_cast<long>(text.size()) + 1;

    const SimRun ram = BuildAndRun(source, {"-DTEXT_IN=0"}, {}, 64 + cbTexts);
    EXPECT_EQ(ram.run.status, 0) << ram.run.err;
    const AvrUse ramUse = MeasureAvrImage(AVR_SIZE, dir.Path("firmware.elf"));
    ASSERT_NE(DataSection(dir.Path("firmware.elf")).find("Hello"), std::string::npos) << "the RAM build's text";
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
}

// LCDFONT_INVERT: the controller shows each colour inverted, the bytes
// written are the same.
TEST_P(PanelFirmware, InvertsTheColoursWhenTold)
{
    const SimRun plain = BuildAndRun(kExample);
    const SimRun inverted = BuildAndRun(kExample, {"-DLCDFONT_INVERT=1"});
    EXPECT_EQ(inverted.run.status, 0) << inverted.run.err;
    EXPECT_TRUE(SameScreen(inverted.bytes, plain.bytes));
    ASSERT_EQ(inverted.rgb.size(), plain.rgb.size());
    int cWrong = 0;
    for (size_t i = 0; i < plain.rgb.size(); ++i)
        cWrong += inverted.rgb[i] != 255 - plain.rgb[i];
    EXPECT_EQ(cWrong, 0);
}

// The PCF8833's MADCTL mirroring both ways, with the drawing moved to RAM
// column and row 2: the screen turned by half a turn.
class Pcf8833Firmware : public PanelFirmware {
};

TEST_P(Pcf8833Firmware, MirrorsTheScreenWithMadctl)
{
    const SimRun sim = BuildAndRun(kExample, {"-DLCDFONT_MADCTL=0xC0", "-DLCDFONT_X0=2", "-DLCDFONT_Y0=2"});
    EXPECT_EQ(sim.run.status, 0) << sim.run.err;
    const Screen expected = ExampleFromPreview();
    EXPECT_TRUE(SameScreen(sim.bytes, Screen(expected.rbegin(), expected.rend())));
}

INSTANTIATE_TEST_SUITE_P(, PanelFirmware, ::testing::ValuesIn(kControllers),
                         [](const ::testing::TestParamInfo<Controller> &info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(, Pcf8833Firmware, ::testing::Values(kControllers[0]),
                         [](const ::testing::TestParamInfo<Controller> &info) { return info.param.name; });

class PanelSim : public ::testing::Test {
protected:
    void SetUp() override { REQUIRE_TOOL(AVR_GXX, kAvrPackages); }

    ToolRun Run(const std::string &source, const std::vector<std::string> &defines,
                const std::vector<std::string> &options)
    {
        const std::string elf = dir.Path("firmware.elf");
        const ToolRun build =
            RunTool(AVR_GXX, Join(Join(kAvrFlags, defines), {"-I", kHeaders, "-I", dir.path, source, "-o", elf}));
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
        {5, "s1d15g00", "pixel data while the controller is still asleep (no sleep-out command)"},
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
            EXPECT_NE(run.err.find("ms: " + c.message + "\n"), std::string::npos) << run.err;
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
    dir.Write("junk.elf", std::string("\x7F" "ELF\x01\x01\x01", 7) + std::string(200, '\xA5'));
    for (const std::string &elf : {dir.Path("junk.elf"), std::string(PANEL_SIM)}) {
        const ToolRun other = RunTool(PANEL_SIM, {elf, dir.Path("screen.png")});
        EXPECT_EQ(other.status, 2) << other.err;
        EXPECT_NE(other.err.find("cannot read the firmware"), std::string::npos) << other.err;
    }
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"junk.elf"});
}

TEST_F(PanelSim, StopsAFirmwareThatNeverEnds)
{
    dir.Write("hang.cpp", "#include <avr/interrupt.h>\nint main()\n{\n    sei();\n    for (;;) {\n    }\n}\n");
    const ToolRun run = Run(dir.Path("hang.cpp"), {}, {"--seconds", "1"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("at 1000.000 ms: the firmware was still running after 1 s (simulated); stopped it there\n"),
              std::string::npos)
        << run.err;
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
        const ToolRun build = RunTool(AVR_GXX, Join(Join(kAvrFlags, defines),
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
    EXPECT_TRUE(fresh == committed) << "docs/panel-screen.png is stale: make it again with "
                                       "panel_sim firmware.elf docs/panel-screen.png --scale 2 (docs/panel.md)";
}

}  // namespace
