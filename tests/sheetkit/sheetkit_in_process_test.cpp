// sheetkit's main run command after command in one process, as a fuzz
// target runs it: each command run starts afresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace
