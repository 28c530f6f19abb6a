// The shared table of converter runs, on the programs of this build.
#include <gtest/gtest.h>

#include "tests/converters/converter_runs.h"

namespace {

class ConverterRunTest : public testing::TestWithParam<ConverterRun> {};

// The files object lives through the whole run, since the arguments name its input file. Standard
// error must stay empty even for failing rows, whose reports are expected on standard output.
TEST_P(ConverterRunTest, GivesItsTextAndStatus)
{
    const ConverterRun &run = GetParam();
    ConverterRunFiles files(run);
    const std::string binary = run.tool == Converter::Glyphrake ? GLYPHRAKE_PATH : PIXBAKE_PATH;
    ToolRun result = RunTool(binary, files.args);
    EXPECT_EQ(result.out, files.expectedOut);
    EXPECT_EQ(result.status, run.status);
    EXPECT_EQ(result.err, "");
}

// The table index in each name keeps rows with equal descriptions apart.
INSTANTIATE_TEST_SUITE_P(Table, ConverterRunTest, testing::ValuesIn(ConverterRuns()),
                         [](const testing::TestParamInfo<ConverterRun> &info) {
                             return ConverterRunName(info.param, info.index);
                         });

}  // namespace
