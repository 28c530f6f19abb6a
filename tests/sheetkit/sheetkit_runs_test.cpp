// The shared table of sheetkit runs, on the sheetkit of this build: each run
// ends with its status and message and leaves its output files, and nothing
// else, in its folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/sheetkit/sheetkit_runs.h"
#include "tests/sheetkit/sheetkit_support.h"

namespace {

class SheetkitRunTest : public testing::TestWithParam<SheetkitRun> {};

TEST_P(SheetkitRunTest, GivesItsFilesMessageAndStatus)
{
    const SheetkitRun &run = GetParam();
    SheetkitRunFolder folder(run);
    ToolRun result = Sheetkit(folder.Args(run.args));
    EXPECT_EQ(result.status, run.status) << result.err;
    if (run.message.empty())
        EXPECT_EQ(result.err, "");
    else
        EXPECT_NE(result.err.find(folder.Expand(run.message)), std::string::npos) << result.err;
    std::vector<std::string> names;
    for (const SheetkitRunInput &input : run.inputs)
        names.push_back(input.name);
    names.insert(names.end(), run.outputs.begin(), run.outputs.end());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(folder.dir.Names(), names);
}

INSTANTIATE_TEST_SUITE_P(Table, SheetkitRunTest, testing::ValuesIn(SheetkitRuns()),
                         [](const testing::TestParamInfo<SheetkitRun> &info) {
                             return SheetkitRunName(info.param, info.index);
                         });

}  // namespace
