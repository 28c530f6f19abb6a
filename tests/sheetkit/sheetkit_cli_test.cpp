// sheetkit's command line: help, commands and exit statuses.
#include <gtest/gtest.h>

#include "tests/sheetkit/sheetkit_support.h"

namespace {

// The help tests loop over this list, so a new command is covered by them once its name is added
// here.
const char *const kCommands[] = {"template", "convert", "preview", "lint", "chart", "import", "photo"};

TEST(SheetkitCli, HelpGoesToStandardOutputWithStatusZero)
{
    ToolRun overview = Sheetkit({"--help"});
    EXPECT_EQ(overview.status, 0);
    EXPECT_EQ(overview.err, "");
    // rfind with position 0 can match at the very start alone, which makes it a prefix test.
    EXPECT_EQ(overview.out.rfind("usage: sheetkit COMMAND [ARGUMENTS]\n", 0), 0u) << overview.out;
    for (const char *command : kCommands) {
        SCOPED_TRACE(command);
        // The two spaces before and the one after match a command's entry in the listing, not the
        // same word inside a sentence.
        EXPECT_NE(overview.out.find(std::string("  ") + command + " "), std::string::npos);
        ToolRun help = Sheetkit({command, "--help"});
        EXPECT_EQ(help.status, 0);
        EXPECT_EQ(help.err, "");
        EXPECT_EQ(help.out.rfind(std::string("usage: sheetkit ") + command + " ", 0), 0u) << help.out;
        // Help wins over whatever else is on the line.
        EXPECT_EQ(Sheetkit({command, "x.raw", "--help"}).out, help.out);
    }
}

// An unknown option, or one that lacks its value, does not hide the help
// asked for before or after it.
TEST(SheetkitCli, HelpWinsOverAMistakeAnywhereOnTheLine)
{
    // The mistakes come before and after --help, as long and short options, and among file names.
    // A final --scale lacks its value in the commands that take it, such as chart.
    const std::vector<std::vector<std::string>> lines = {
        {"--bogus", "--help"}, {"--help", "--bogus"}, {"-x", "--help"},
        {"--help", "-x"},      {"--help", "--scale"}, {"x.raw", "--bogus=1", "y.txt", "--help"},
    };
    for (const char *command : kCommands) {
        // The plain help text is fetched once per command and is what each faulty line must
        // reproduce exactly.
        const std::string help = Sheetkit({command, "--help"}).out;
        for (const std::vector<std::string> &line : lines) {
            std::vector<std::string> args = {command};
            args.insert(args.end(), line.begin(), line.end());
            // The trace shows the first two words of the line, which is enough to tell the six
            // lines apart.
            SCOPED_TRACE(command + (" " + line[0]) + " " + line[1]);
            ToolRun run = Sheetkit(args);
            EXPECT_EQ(run.status, 0);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out, help);
        }
    }
}

// Help that never reached the reader is not a success.
TEST(SheetkitCli, HelpThatCannotBeWrittenIsBadOutput)
{
    // The general help and each command's help are tested alike, since all of them must notice a
    // failed write.
    std::vector<std::vector<std::string>> lines = {{"--help"}};
    for (const char *command : kCommands)
        lines.push_back({command, "--help"});
    for (const std::vector<std::string> &args : lines) {
        SCOPED_TRACE(args[0]);
        // /dev/full opens normally and then fails writes with "No space left on device". Buffered
        // output may meet that error as late as the final flush, so an exit status settled before
        // the flush would miss it.
        ToolRun full = RunTool(SHEETKIT_PATH, args, "/dev/full");
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err, "sheetkit: standard output: can't write: No space left on device\n");
        // Here there is no descriptor to write to at all, so the same message ends in the system's
        // text for a bad descriptor.
        ToolRun closed = RunToolWithStdoutClosed(SHEETKIT_PATH, args);
        EXPECT_EQ(closed.status, 2);
        EXPECT_EQ(closed.err, "sheetkit: standard output: can't write: Bad file descriptor\n");
    }
}

TEST(SheetkitCli, NoCommandOrAnUnknownOneIsAUsageError)
{
    ToolRun none = Sheetkit({});
    EXPECT_EQ(none.status, 1);
    EXPECT_EQ(none.out, "");
    // Without a command the full help text appears, but on standard error and with status 1, so a
    // script can't take it for a successful run.
    EXPECT_EQ(none.err, Sheetkit({"--help"}).out);

    ToolRun unknown = Sheetkit({"draw", "x.raw"});
    EXPECT_EQ(unknown.status, 1);
    EXPECT_EQ(unknown.out, "");
    EXPECT_EQ(unknown.err, "sheetkit: unknown command \"draw\"\nTry \"sheetkit --help\".\n");
}

// Text art and lint reports are only worth something whole.
TEST(SheetkitCli, AFailedWriteToStandardOutputIsBadInputNotSuccess)
{
    ScratchDir scratch;
    const std::string sheet = scratch.Path("t.raw");
    // Makes a real sheet with the tool itself. ASSERT ends the test if that fails, as both
    // commands below depend on the file.
    ASSERT_EQ(
        Sheetkit({"template", sheet, "--cell", "3x3", "--cells", "2", "--digit-width", "2", "--ascent", "2"})
            .status,
        0);
    const std::string font = scratch.Write("t.h", GlyphrakeOutput({sheet}));
    // The element type is spelled out because a range-for can't deduce it from nested braces
    // alone. Both commands get input that exists, so the error expected below is the write's and
    // not a missing file's.
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"preview", font}, std::vector<std::string>{"lint", sheet}}) {
        SCOPED_TRACE(args[0]);
        ToolRun run = RunTool(SHEETKIT_PATH, args, "/dev/full");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: standard output: can't write: No space left on device\n");
    }
}

// An option of one shape reads the same values in every command that takes
// it, and refuses the others in the same words.
TEST(SheetkitCli, OptionsOfOneShapeReadAlikeInEveryCommand)
{
    ScratchDir scratch;
    // Nothing is created under this name. A command given it can get past its command line and
    // still fail on the input, which separates status 2 from the usage error's 1.
    const std::string missing = scratch.path + "/missing";
    struct Use {
        std::vector<std::string> line;  // the option's value follows
        std::string option;
    };
    // Each value of a shape is tried with each of its uses, so two commands sharing an option are
    // held to the same accepted values and the same words.
    struct Shape {
        std::vector<Use> uses;
        std::vector<std::string> accepted;
        std::vector<std::pair<std::string, std::string>>
            refused;  // value, the message after "sheetkit CMD: "
    };
    const std::string out = scratch.path + "/t.raw";
    // Messages that begin with --OPT serve several options or any one of them: the loop below puts
    // the real name in. The others name their option outright. Accepted values include leading
    // zeros, a capital X and, for --per-band, a number beyond 32 bits.
    const std::vector<Shape> shapes = {
        {{{{"template", out, "--cell", "3x3", "--per-band"}, "per-band"},
          {{"import", missing + ".ttf", out, "--size", "11", "--per-band"}, "per-band"}},
         {"1", "16", "97", "99999999999", "000000000000000000002"},
         {{"0", "--per-band takes a number from 1 up, not \"0\""},
          {"-3", "--per-band takes a number from 1 up, not \"-3\""},
          {"1e3", "--per-band takes a number from 1 up, not \"1e3\""},
          {"", "--per-band takes a number from 1 up, not \"\""}}},
        {{{{"preview", missing + ".inc", scratch.path + "/p.png", "--scale"}, "scale"},
          {{"chart", missing + ".raw", scratch.path + "/c.png", "--scale"}, "scale"}},
         {"1", "64", "0064"},
         {{"0", "--scale takes a number from 1 to 64, not \"0\""},
          {"65", "--scale takes a number from 1 to 64, not \"65\""},
          {"99999999999", "--scale takes a number from 1 to 64, not \"99999999999\""}}},
        {{{{"photo", missing + ".png", scratch.path + "/p.raw", "--size"}, "size"},
          {{"photo", missing + ".png", scratch.path + "/p.raw", "--fit"}, "fit"}},
         {"1x1", "130X130", "64x32"},
         {{"131x1", "--OPT takes WxH, two numbers from 1 to 130 such as 128x96, not \"131x1\""},
          {"12", "--OPT takes WxH, two numbers from 1 to 130 such as 128x96, not \"12\""},
          {"0x5", "--OPT takes WxH, two numbers from 1 to 130 such as 128x96, not \"0x5\""}}},
        {{{{"template", out, "--cell"}, "cell"}},
         {"1x1", "5X8"},
         {{"0x3", "--OPT takes WxH, two numbers from 1 up such as 5x8, not \"0x3\""},
          {"3x", "--OPT takes WxH, two numbers from 1 up such as 5x8, not \"3x\""}}},
        {{{{"photo", missing + ".png", scratch.path + "/p.raw", "--fit", "4x4", "--background"},
           "background"}},
         {"#000000", "#a0B0c0"},
         {{"#12345", "--OPT takes a colour #RRGGBB such as #FFFFFF, not \"#12345\""},
          {"123456", "--OPT takes a colour #RRGGBB such as #FFFFFF, not \"123456\""},
          {"#12345G", "--OPT takes a colour #RRGGBB such as #FFFFFF, not \"#12345G\""}}},
    };
    for (const Shape &shape : shapes) {
        for (const Use &use : shape.uses) {
            const std::string command = use.line[0];
            std::vector<std::string> args = use.line;
            // Adds an empty last argument as the value's slot. The loops overwrite it through
            // args.back(), so the rest of the line stays the same from value to value.
            args.push_back("");
            for (const std::string &value : shape.accepted) {
                args.back() = value;
                SCOPED_TRACE(command + " --" + use.option + " " + value);
                ToolRun run = Sheetkit(args);
                // Accepted means merely "not a usage error". Most of these runs name a missing
                // input and can't succeed, so the test must not ask for status 0.
                EXPECT_NE(run.status, 1) << run.err;
            }
            for (const auto &[value, message] : shape.refused) {
                args.back() = value;
                SCOPED_TRACE(command + " --" + use.option + " " + value);
                ToolRun run = Sheetkit(args);
                std::string expected = message;
                // Position 2, length 3 covers the letters OPT after the dashes: for "fit", "--OPT
                // takes WxH" becomes "--fit takes WxH".
                if (expected.rfind("--OPT", 0) == 0)
                    expected.replace(2, 3, use.option);
                EXPECT_EQ(run.status, 1);
                EXPECT_EQ(run.err, "sheetkit " + command + ": " + expected + "\nTry \"sheetkit " + command +
                                       " --help\".\n");
            }
        }
    }
}

// A single-value option given twice is a mistake in every command, not a
// silent choice of the later value; only import's --put repeats.
TEST(SheetkitCli, ASingleValueOptionGivenTwiceIsAUsageError)
{
    ScratchDir scratch;
    const std::string missing = scratch.path + "/missing";
    struct Case {
        std::vector<std::string> line;
        std::string option;
    };
    // The repeats mix the "--fit=4x4" and "--fit 8x8" spellings, which must count as one option.
    // Some repeat the same value, as in --gap 1 twice, and are refused just like differing ones.
    const std::vector<Case> cases = {
        {{"photo", missing + ".png", scratch.Path("p.raw"), "--size", "4x4", "--size", "8x8"}, "size"},
        {{"photo", missing + ".png", scratch.Path("p.raw"), "--fit=4x4", "--fit", "8x8"}, "fit"},
        {{"photo", missing + ".png", scratch.Path("p.raw"), "--fit", "4x4", "--dither", "none",
          "--dither=none"},
         "dither"},
        {{"template", scratch.Path("t.raw"), "--cell", "3x3", "--cell", "4x4"}, "cell"},
        {{"template", scratch.Path("t.raw"), "--cell", "3x3", "--cells", "2", "--cells", "3"}, "cells"},
        {{"preview", missing + ".inc", "--gap", "1", "--gap", "1"}, "gap"},
        {{"chart", missing + ".raw", scratch.Path("c.png"), "--scale", "2", "--scale", "3"}, "scale"},
        {{"import", missing + ".ttf", scratch.Path("i.raw"), "--size", "11", "--size", "12"}, "size"},
        {{"import", missing + ".ttf", scratch.Path("i.raw"), "--hinting", "auto", "--hinting", "none"},
         "hinting"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line[0] + " --" + c.option);
        // Where a line names a missing input, status 1 also shows that the repeat is found before
        // the file is opened, which would give 2.
        ToolRun run = Sheetkit(c.line);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "sheetkit " + c.line[0] + ": option \"--" + c.option +
                               "\" is given more than once\n" + "Try \"sheetkit " + c.line[0] +
                               " --help\".\n");
        // No output may be left behind. This matters most for template, which reads no input and
        // so has no missing file to stop it from writing.
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{});
    }
    // --put repeats: two codes each take their own code point, so the run
    // goes on to the missing font.
    ToolRun put = Sheetkit({"import", missing + ".ttf", scratch.Path("i.raw"), "--size", "11", "--put",
                            "127=U+00B0", "--put", "126=U+00B1"});
    // Status 1 here would mean that the second --put was refused as a repeat.
    EXPECT_EQ(put.status, 2) << put.err;
}

}  // namespace
