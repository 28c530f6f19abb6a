// sheetkit's main run command after command in one process, as a fuzz
// target runs it: each command run starts afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sheetkit/command_line.h"
#include "sheetkit/support/run_output.h"
#include "tests/support/run_tool.h"

int SheetkitMain(int argc, char **argv);

namespace {

int RunSheetkit(std::vector<std::string> args)
{
    args.insert(args.begin(), "sheetkit");
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(&arg[0]);
    argv.push_back(nullptr);
    return SheetkitMain(static_cast<int>(args.size()), argv.data());
}

// The inputs a run read are its own: a later run may write over them, while
// a run that writes over its own input is still refused.
TEST(SheetkitInProcess, AnEarlierRunsInputIsNoInputOfTheNext)
{
    ScratchDir dir;
    const std::string text = dir.Write("a.txt", ReadFile(EXAMPLES_DIR "/Sans11.txt"));
    const std::string png = dir.Path("a.png");
    ASSERT_EQ(RunSheetkit({"convert", text, png}), 0);
    EXPECT_EQ(RunSheetkit({"convert", png, text}), 0);
    EXPECT_EQ(ReadFile(text), ReadFile(EXAMPLES_DIR "/Sans11.txt"));
    EXPECT_EQ(RunSheetkit({"convert", png, png}), 2);
}

// A run's text and messages go to the destinations it was given, here
// strings, and none of them to standard output or standard error.
TEST(SheetkitInProcess, TextAndMessagesGoWhereTheRunSendsThem)
{
    const std::string sheet = EXAMPLES_DIR "/Sans11.txt";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string text;
        std::string messages;
    };
    const Case cases[] = {
        {{"lint", sheet},
         0,
         "note: every glyph but the space and the digits has ink in its first and last column, so neighbouring "
         "glyphs touch when drawn without a gap: leave the gap in the firmware's drawing (preview --gap N shows it) "
         "or put an extent pixel one column right of each glyph's ink\n"
         "ascent 9, descent 2, digit width 5, last character 0x7E '~', bitmap 585 bytes\n"
         "no warnings\n",
         ""},
        {{"lint", sheet, "--bogus"},
         1,
         "",
         "sheetkit lint: unknown option \"--bogus\"\nTry \"sheetkit lint --help\".\n"},
        {{"bogus"}, 1, "", "sheetkit: unknown command \"bogus\"\nTry \"sheetkit --help\".\n"},
    };
    for (const Case &c : cases) {
        std::string text, messages;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status;
        {
            CommandRunOutputs outputs({StringSink(&text), StringSink(&messages), nullptr});
            status = RunSheetkitCommand(c.args);
        }
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, c.status) << c.args[0];
        EXPECT_EQ(text, c.text) << c.args[0];
        EXPECT_EQ(messages, c.messages) << c.args[0];
        EXPECT_EQ(out, "");
        EXPECT_EQ(err, "");
    }
}

}  // namespace
