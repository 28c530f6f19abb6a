// pixbake run end to end: arguments and photo bytes in, exact standard output
// and exit status out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/pixbake_fixtures.h"
#include "tests/support/run_tool.h"

namespace {

const std::string kPixbake = PIXBAKE_PATH;

// The checks of the command line and file size, and the text of small
// photos, are rows of the table in converter_runs.cpp; here are the runs
// that need a pipe, a folder or a full device.

TEST(PixbakeChecks, PipeHasNoSizeToTell)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string bytes = Photo({0x808080});
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), 3);
    close(fds[1]);
    ToolRun run = RunTool(kPixbake, {"1", "1", "/dev/fd/" + std::to_string(fds[0])});
    close(fds[0]);
    EXPECT_EQ(run.out, PixbakeFailure("file size is -1, but needs to be 3\n"));
    EXPECT_EQ(run.status, 255);
}

TEST(PixbakeChecks, AFolderFailsTheSizeCheck)
{
    // A folder opens for reading; whatever position its end reports, it is not
    // the photo's size.
    TempFile inFolder("");
    ToolRun run = RunTool(kPixbake, {"1", "1", inFolder.dir});
    const std::string failure = PixbakeFailure("file size is ");
    EXPECT_EQ(run.out.substr(0, failure.size() - 1), failure.substr(0, failure.size() - 1));
    EXPECT_EQ(run.status, 255);
}

TEST(PixbakeOutput, SamplePhotoAsTheReadmeShowsIt)
{
    ToolRun run = RunTool(kPixbake, {"4", "3", EXAMPLES_DIR "/photo-4x3.raw"});
    EXPECT_EQ(run.out,
              "{\n"
              "\t0x04, 0x03, // header \n"
              "\t0xE0, 0x1C, 0x03, 0xFF,  // row 1\n"
              "\t0x9B, 0x30, 0xF5, 0x88,  // row 2\n"
              "\t0x00, 0x49, 0xB6, 0x92,  // row 3\n"
              "};\n");
    EXPECT_EQ(run.status, 0);
}

TEST(PixbakeOutput, FailedWriteIsNotSuccess)
{
    // The small photo's text fits the output buffer, so only the flush at the
    // end finds the failure; the large one fails while rows are written.
    for (int side : {1, 130}) {
        TempFile photo(std::string(static_cast<size_t>(side * side * 3), '\x7F'), "photo.raw");
        const std::string arg = std::to_string(side);
        ToolRun run = RunTool(kPixbake, {arg, arg, photo.path}, "/dev/full");
        EXPECT_EQ(run.status, 255) << side;
        EXPECT_EQ(run.err.rfind("pixbake: ", 0), 0u) << run.err;
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
