// sheetkit's command line: help, commands and exit statuses.
#include <gtest/gtest.h>

#include "sheetkit_support.h"

namespace {

// Three tests below loop over this list, so a new command is covered by the help tests once it is
// added here.
const char *const kCommands[] = {"template", "convert", "preview", "lint", "chart", "import", "photo"};

TEST(SheetkitCli, HelpGoesToStandardOutputWithStatusZero)
{
    ToolRun overview = Sheetkit({"--help"});
    EXPECT_EQ(overview.status, 0);
    EXPECT_EQ(overview.err, "");
    // rfind with position 0 can only match at the start, which makes this a test of the first
    // line.
    EXPECT_EQ(overview.out.rfind("usage: sheetkit COMMAND [ARGUMENTS]\n", 0), 0u) << overview.out;
    for (const char *command : kCommands) {
        SCOPED_TRACE(command);
        // The spaces on both sides keep a command from being found inside another word of the
        // overview.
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
    const std::vector<std::vector<std::string>> lines = {
        {"--bogus", "--help"}, {"--help", "--bogus"}, {"-x", "--help"},
        {"--help", "-x"},      {"--help", "--scale"}, {"x.raw", "--bogus=1", "y.txt", "--help"},
    };
    for (const char *command : kCommands) {
        const std::string help = Sheetkit({command, "--help"}).out;
        for (const std::vector<std::string> &line : lines) {
            std::vector<std::string> args = {command};
            args.insert(args.end(), line.begin(), line.end());
            // The parentheses make a std::string first, because two C strings can't be added.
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
    std::vector<std::vector<std::string>> lines = {{"--help"}};
    for (const char *command : kCommands)
        lines.push_back({command, "--help"});
    for (const std::vector<std::string> &args : lines) {
        SCOPED_TRACE(args[0]);
        // /dev/full opens normally but fails every write for lack of space, while the closed
        // descriptor below gives a different error. Buffered text may fail only when it is
        // flushed, so the exit status has to wait for the flush.
        ToolRun full = RunTool(SHEETKIT_PATH, args, "/dev/full");
        EXPECT_EQ(full.status, 2);
        EXPECT_EQ(full.err, "sheetkit: standard output: can't write: No space left on device\n");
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
    // With no command the whole help text goes to standard error, unlike an unknown command, which
    // gets its name and a hint.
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
    // The digit width and ascent give the space an extent pixel. Without it every cell is blank,
    // and glyphrake and lint would refuse the sheet before the failing write is reached.
    ASSERT_EQ(Sheetkit({"template", sheet, "--cell", "3x3", "--cells", "2", "--digit-width", "2", "--ascent", "2"})
                  .status,
              0);
    // preview is given glyphrake's text, lint the sheet itself.
    const std::string font = scratch.Write("t.h", GlyphrakeOutput({sheet}));
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{"preview", font}, std::vector<std::string>{"lint", sheet}}) {
        SCOPED_TRACE(args[0]);
        ToolRun run = RunTool(SHEETKIT_PATH, args, "/dev/full");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: standard output: can't write: No space left on device\n");
    }
}

}  // namespace
