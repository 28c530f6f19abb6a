// sheetkit's sheet files under real editing and real failures: PNGs as image
// editors save them, huge sheets, long names, signals, file-size and memory
// limits.
#include <png.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>

#include <gtest/gtest.h>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/photo_fixtures.h"
#include "tests/support/required_tool.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

const std::vector<std::string> &kSheet = kFourCodeArt;

const std::vector<uint8_t> kWhite = {255, 255, 255}, kBlack = {0, 0, 0}, kGrey = {128, 128, 128},
                           kRed = {255, 0, 0};

// kSheet as an indexed PNG whose entry for pixel code c is at index[c].
TestPng IndexedSheet(const std::vector<std::vector<uint8_t>> &palette, const std::vector<uint8_t> &index)
{
    TestPng png;
    png.width = 12;
    png.height = 11;
    png.colourType = PNG_COLOR_TYPE_PALETTE;
    png.palette = palette;
    for (char code : SheetFromArt(kSheet))
        png.samples.push_back(index[static_cast<size_t>(code)]);
    return png;
}

// Editors keep their own palette order: sorted by brightness, by use, or a
// full 256-entry palette with the sheet colours anywhere in it.
TEST(SheetkitPalette, IndexedPngsAreReadByColourWhateverThePaletteOrder)
{
    std::vector<std::vector<uint8_t>> full;
    for (int i = 0; i < 256; ++i)
        full.push_back({static_cast<uint8_t>(i), 7, static_cast<uint8_t>(255 - i)});
    full[200] = kGrey;
    full[17] = kRed;
    full[255] = kWhite;
    full[3] = kBlack;
    struct Case {
        std::string name;
        TestPng png;
    };
    const std::vector<Case> cases = {
        {"by brightness", IndexedSheet({kBlack, kRed, kGrey, kWhite}, {3, 0, 2, 1})},
        {"reversed", IndexedSheet({kRed, kGrey, kBlack, kWhite}, {3, 2, 1, 0})},
        {"256 entries", IndexedSheet(full, {255, 3, 200, 17})},
        {"white twice", IndexedSheet({kWhite, kGrey, kWhite, kBlack, kRed}, {2, 3, 1, 4})},
        {"opaque tRNS",
         [] {
             TestPng png = IndexedSheet({kRed, kWhite, kGrey, kBlack}, {1, 3, 2, 0});
             png.alphas = {255, 255, 255, 255};
             return png;
         }()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const std::string in = scratch.Write("in.png", EncodeTestPng(c.png));
        ToolRun run = Sheetkit({"convert", in, scratch.Path("out.txt")});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(scratch.Path("out.txt")), Lines(kSheet));
    }
}

TEST(SheetkitPalette, AUsedEntryOfAnotherColourIsRefusedWithItsIndexColourAndAPixel)
{
    const std::string colours =
        "none of the sheet colours #FFFFFF blank, #000000 ink, #808080 frame and #FF0000 extent";
    // An entry nobody uses may be any colour.
    TestPng unused = IndexedSheet({{1, 2, 3}, kWhite, kBlack, kGrey, kRed}, {1, 2, 3, 4});
    unused.alphas = {0};
    TestPng blue = IndexedSheet({kWhite, kBlack, kGrey, kRed, {0, 0, 255}}, {0, 1, 2, 3});
    blue.samples[8 * 12 + 2] = 4;  // pixel (2, 8)
    TestPng clear = IndexedSheet({kWhite, kBlack, kGrey, kRed}, {0, 1, 2, 3});
    clear.alphas = {255, 0};
    TestPng shortPalette = IndexedSheet({kWhite, kBlack, kGrey, kRed}, {0, 1, 2, 3});
    shortPalette.samples[5 * 12 + 7] = 9;  // pixel (7, 5)
    struct Case {
        std::string name;
        TestPng png;
        std::string message;  // empty: read
    };
    const std::vector<Case> cases = {
        {"unused entry", unused, ""},
        {"blue", blue, "pixel (2, 8) has palette index 4, colour #0000FF, " + colours},
        {"clear ink", clear, "pixel (6, 1) is not opaque: palette index 1 has alpha 0 of 255"},
        {"past the palette", shortPalette, "pixel (7, 5) has palette index 9, but the palette has 4 entries"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScratchDir scratch;
        const std::string in = scratch.Write("in.png", EncodeTestPng(c.png));
        const std::string out = scratch.Write("out.txt", "earlier output\n");
        ToolRun run = Sheetkit({"convert", in, out});
        if (c.message.empty()) {
            EXPECT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(ReadFile(out), Lines(kSheet));
            continue;
        }
        EXPECT_EQ(run.err, "sheetkit: " + in + ": " + c.message + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(ReadFile(out), "earlier output\n");
    }
}

// The tutorial's editing walk-through, with the files ImageMagick itself
// writes: its default save, and each of its PNG forms.
TEST(SheetkitPalette, SheetsThatImageMagickSavesReadBack)
{
    REQUIRE_TOOL(IMAGEMAGICK_CONVERT, "imagemagick");
    ScratchDir scratch;
    const std::string mini = scratch.Path("Mini.txt");
    ASSERT_EQ(
        Sheetkit({"template", mini, "--cell", "5x7", "--cells", "3", "--digit-width", "4", "--ascent", "6"})
            .status,
        0);
    ASSERT_EQ(Sheetkit({"convert", mini, scratch.Path("Mini.png")}).status, 0);
    std::string edited = ReadFile(mini);
    edited[2 * 20 + 2] = '#';  // line 3, column 3: pixel (2, 2)
    struct Case {
        std::vector<std::string> args;  // ImageMagick's, after the input
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"-fill", "black", "-draw", "point 2,2", "PNG8:" + scratch.Path("Mini_edited.png")}, edited},
        {{scratch.Path("resaved.png")}, ReadFile(mini)},
        {{"PNG8:" + scratch.Path("png8.png")}, ReadFile(mini)},
        {{"PNG24:" + scratch.Path("png24.png")}, ReadFile(mini)},
        {{"PNG32:" + scratch.Path("png32.png")}, ReadFile(mini)},
        {{"-fill", "black", "-draw", "point 2,2", scratch.Path("drawn.png")}, edited},
    };
    for (const Case &c : cases) {
        const std::string saved = c.args.back().substr(c.args.back().find(':') + 1);
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = {scratch.Path("Mini.png")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun magick = RunTool(IMAGEMAGICK_CONVERT, args);
        ASSERT_EQ(magick.status, 0) << magick.err;
        ToolRun run = Sheetkit({"convert", saved, scratch.Path("back.txt")});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(scratch.Path("back.txt")), c.expected);
    }
}

// PNG sheets are as large as the other forms: up to 2147483647 pixels, in
// any shape.
TEST(SheetkitPng, SheetsWiderOrTallerThanAMillionPixelsRoundTrip)
{
    for (const char *cell : {"1000000x1", "1x1000000"}) {
        SCOPED_TRACE(cell);
        ScratchDir scratch;
        const std::string raw = scratch.Path("t.raw");
        ASSERT_EQ(Sheetkit({"template", raw, "--cell", cell, "--cells", "1"}).status, 0);
        ToolRun there = Sheetkit({"convert", raw, scratch.Path("t.png")});
        ASSERT_EQ(there.status, 0) << there.err;
        ToolRun back = Sheetkit({"convert", scratch.Path("t.png"), scratch.Path("back.raw")});
        ASSERT_EQ(back.status, 0) << back.err;
        EXPECT_TRUE(ReadFile(scratch.Path("back.raw")) == ReadFile(raw));
    }
}

// A temporary name beside an output name of 249 to 255 bytes must still be a
// name the folder takes.
TEST(SheetkitOutput, OutputNamesUpToTheFoldersNameLimitAreWritten)
{
    ScratchDir scratch;
    const std::string raw = scratch.Write("sheet.raw", SheetFromArt(kSheet));
    const long nameMax = pathconf(scratch.path.c_str(), _PC_NAME_MAX);
    ASSERT_GE(nameMax, 255);
    for (size_t length = 248; length <= 255; ++length) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".txt";
        ToolRun run = Sheetkit({"convert", raw, scratch.Path(name)});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(scratch.Path(name)), Lines(kSheet));
        EXPECT_EQ(scratch.Names(), (std::vector<std::string>{name, "sheet.raw"}));
        unlink(scratch.Path(name).c_str());
    }
}

struct SignalledRun {
    bool wrote = false;  // the signal came during a write to a file
    int signal = 0;      // the signal that ended the run, 0 when it exited
    int status = -1;
    std::string err;
};

// Runs sheetkit under ptrace, as a debugger would, and sends it sig as it
// starts its first write to a file it opened itself (descriptor 3 or above):
// the signal arrives while the output is half written.
SignalledRun SignalDuringWrite(const std::vector<std::string> &args, int sig)
{
    TempFile err("", "stderr");
    pid_t pid = fork();
    if (pid == 0) {
        freopen(err.path.c_str(), "w", stderr);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        std::vector<char *> argv = {const_cast<char *>(SHEETKIT_PATH)};
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(SHEETKIT_PATH, argv.data());
        _exit(127);
    }
    SignalledRun run;
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);  // stopped at the exec
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
    int pass = 0;
    while (ptrace(PTRACE_SYSCALL, pid, nullptr, pass) == 0 && waitpid(pid, &wstatus, 0) == pid) {
        pass = 0;
        if (!WIFSTOPPED(wstatus))
            break;
        if (WSTOPSIG(wstatus) != (SIGTRAP | 0x80)) {
            pass = WSTOPSIG(wstatus);
            continue;
        }
        struct __ptrace_syscall_info info {};
        ptrace(PTRACE_GET_SYSCALL_INFO, pid, sizeof info, &info);
        if (info.op == PTRACE_SYSCALL_INFO_ENTRY && info.entry.nr == SYS_write && info.entry.args[0] >= 3) {
            run.wrote = true;
            kill(pid, sig);
            ptrace(PTRACE_DETACH, pid, nullptr, 0);
            waitpid(pid, &wstatus, 0);
            break;
        }
    }
    if (WIFSIGNALED(wstatus))
        run.signal = WTERMSIG(wstatus);
    if (WIFEXITED(wstatus))
        run.status = WEXITSTATUS(wstatus);
    run.err = ReadFile(err.path);
    return run;
}

TEST(SheetkitOutput, ASignalDuringTheWriteLeavesNoTemporaryFileAndTheOutputAsItWas)
{
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(sig));
        ScratchDir scratch;
        const std::string raw = scratch.Write("sheet.raw", SheetFromArt(kSheet));
        for (const char *name : {"out.txt", "out.png", "out.raw"}) {
            const std::string out = scratch.Write(name, "earlier output\n");
            SignalledRun run = SignalDuringWrite({"convert", raw, out}, sig);
            EXPECT_TRUE(run.wrote);
            EXPECT_EQ(run.signal, sig) << run.err;
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(ReadFile(out), "earlier output\n");
            unlink(out.c_str());
            EXPECT_EQ(scratch.Names(), std::vector<std::string>{"sheet.raw"});
        }
        const std::string tmpl = scratch.Path("t.txt");
        SignalledRun run = SignalDuringWrite({"template", tmpl, "--cell", "5x7"}, sig);
        EXPECT_TRUE(run.wrote);
        EXPECT_EQ(run.signal, sig);
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"sheet.raw"});
    }
}

// A file-size limit (ulimit -f) is a write failure like a full disk, not a
// kill by SIGXFSZ that leaves the temporary file.
TEST(SheetkitOutput, AFileSizeLimitIsAWriteFailure)
{
    ScratchDir scratch;
    const std::string out = scratch.Write("big.txt", "earlier output\n");
    ToolRun run = RunTool("/bin/sh", {"-c", "ulimit -f 8; exec \"$0\" \"$@\"", SHEETKIT_PATH, "template", out,
                                      "--cell", "40x40"});
    EXPECT_EQ(run.err, "sheetkit: " + out + ": can't write file: File too large\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(out), "earlier output\n");
    EXPECT_EQ(scratch.Names(), std::vector<std::string>{"big.txt"});
}

// A sheet too large for the memory there is: status 2 and the file it is
// about, from every command.
TEST(SheetkitMemory, OutOfMemoryIsReportedWithTheFile)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the sanitizers' own memory map does not fit a memory limit";
    ScratchDir scratch;
    // 1.5 GB of blank pixels, which take no disk.
    const std::string huge = scratch.Write("huge.raw", "");
    ASSERT_EQ(truncate(huge.c_str(), 1500000000), 0);
    const std::string out = scratch.Path("out.txt");
    struct Case {
        std::vector<std::string> args;
        std::string file;
    };
    const std::vector<Case> cases = {
        {{"template", out, "--cell", "9000x9000", "--cells", "16"}, out},
        {{"convert", huge, out}, huge},
        {{"lint", huge}, huge},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0]);
        std::vector<std::string> args = {"-c", "ulimit -v 400000; exec \"$0\" \"$@\"", SHEETKIT_PATH};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = RunTool("/bin/sh", args);
        EXPECT_EQ(run.err, "sheetkit: " + c.file + ": out of memory\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"huge.raw"});
    }
}

// lint and convert hold the sheet once, whatever the forms.
TEST(SheetkitMemory, ASheetIsHeldOnce)
{
    ScratchDir scratch;
    const std::string raw = scratch.Path("big.raw");
    const std::vector<std::string> layout = {"--cell", "640x640", "--digit-width", "4", "--ascent", "6"};
    std::vector<std::vector<std::string>> runs = {
        {"template", raw},
        {"template", scratch.Path("big.txt")},
        {"template", scratch.Path("big.png")},
    };
    for (std::vector<std::string> &args : runs)
        args.insert(args.end(), layout.begin(), layout.end());
    runs.push_back({"convert", raw, scratch.Path("copy.raw")});
    runs.push_back({"convert", raw, scratch.Path("copy.txt")});
    runs.push_back({"convert", raw, scratch.Path("copy.png")});
    runs.push_back({"convert", scratch.Path("big.png"), scratch.Path("back.raw")});
    runs.push_back({"convert", scratch.Path("big.txt"), scratch.Path("back.txt")});
    runs.push_back({"lint", raw});
    runs.push_back({"lint", scratch.Path("big.txt")});
    const long baseKb = Sheetkit({"template", scratch.Path("small.raw"), "--cell", "5x7"}).peakKb;
    for (const std::vector<std::string> &args : runs) {
        SCOPED_TRACE(args[0] + " " + args[1] + " " + (args.size() > 2 ? args[2] : ""));
        ToolRun run = Sheetkit(args);
        ASSERT_NE(run.status, 2) << run.err;
        struct stat status;
        ASSERT_EQ(stat(raw.c_str(), &status), 0);
        const long sheetKb = static_cast<long>(status.st_size / 1024);
        EXPECT_LT(run.peakKb - baseKb, sheetKb + sheetKb / 4) << "sheet " << sheetKb << " kB";
    }
}

// A file is told to be of the wrong kind from its first bytes, before the
// rest is read; and an interlaced PNG, held whole as it decodes, is refused
// before that costs memory when its header claims more pixels than its bytes
// can hold. Each run costs no more than a small one does, give or take a few
// MB.
TEST(SheetkitMemory, AFileOfTheWrongKindOrAHeaderThatClaimsTooMuchCostsLittle)
{
    ScratchDir scratch;
    PhotoPng small{2, 2, PNG_COLOR_TYPE_RGB, 8, false, std::vector<uint8_t>(12, 0x40), {}, {}, {}};
    const std::string smallPng = scratch.Write("small.png", EncodePhotoPng(small));
    const long baseKb = Sheetkit({"photo", smallPng, scratch.Path("small.raw"), "--size", "2x2"}).peakKb;
    // 1.5 GB of zero bytes, which take no disk.
    const std::string hugeJpg = scratch.Write("huge.jpg", ""), hugePng = scratch.Write("huge.png", "");
    ASSERT_EQ(truncate(hugeJpg.c_str(), 1500000000), 0);
    ASSERT_EQ(truncate(hugePng.c_str(), 1500000000), 0);
    const std::string claiming =
        scratch.Write("claiming.png", PngClaiming(30000, 1000, PNG_COLOR_TYPE_RGB_ALPHA, 8, true));
    const std::string out = scratch.Path("out.raw");
    struct Case {
        std::vector<std::string> args;
        std::string file;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"photo", hugeJpg, out, "--size", "8x8"},
         hugeJpg,
         "neither a PNG nor a JPEG file; photo reads PNG and JPEG images"},
        {{"photo", hugePng, out, "--size", "8x8"},
         hugePng,
         "neither a PNG nor a JPEG file; photo reads PNG and JPEG images"},
        {{"convert", hugePng, scratch.Path("out.txt")}, hugePng, "not a PNG file"},
        {{"lint", hugePng}, hugePng, "not a PNG file"},
        {{"chart", hugePng}, hugePng, "not a PNG file"},
        {{"photo", claiming, out, "--fit", "128x96"},
         claiming,
         "not a valid PNG file: 30000 x 1000 pixels are more than its " +
             std::to_string(ReadFile(claiming).size()) + " bytes can hold"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args[1]);
        ToolRun run = Sheetkit(c.args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: " + c.file + ": " + c.message + "\n");
        EXPECT_LT(run.peakKb, baseKb + 4 * 1024);
    }
}

}  // namespace
