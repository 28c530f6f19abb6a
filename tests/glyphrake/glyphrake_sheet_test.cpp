/*
 * Checks how a raw sheet gets loaded: once by calling CheckSheet on bytes in memory, otherwise by
 * running the converter on a path and comparing its whole output with the expected failure text.
 * The failing inputs go from paths that can't be opened, through a pipe and an oversized file, to
 * a file too big for the memory allowed.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "glyphrake/sheet_check.h"
#include "tests/support/glyphrake_run.h"
#include "tests/support/sheet_art.h"

// Sheets that loading rejects are rows of the table in converter_runs.cpp.

namespace {

TEST(GlyphrakeSheetLoading, FindsWidthAndHeightFromTheFrameAlone)
{
    // Cells need not make sense for loading: only row 0, (0, 1) and (1, 1) count.
    std::string bytes = SheetFromArt({
        "+++++++",
        "+.#:...",
        "..+..#.",
    });
    Sheet sheet;
    Fault fault;
    ASSERT_TRUE(CheckSheet(reinterpret_cast<const uint8_t *>(bytes.data()), 21, &sheet, &fault));
    EXPECT_EQ(sheet.width, 7);
    EXPECT_EQ(sheet.height, 3);
    EXPECT_EQ(sheet.size, 21);
}

TEST(GlyphrakeSheetLoading, ReportsFilesItCannotRead)
{
    ToolRun missing = Glyphrake({"/no/such/font.raw"});
    EXPECT_EQ(missing.out, GlyphrakeFailure("can't open file \"/no/such/font.raw\"\n"));
    EXPECT_EQ(missing.status, 255);

    TempFile inFolder("");
    ToolRun folder = Glyphrake({inFolder.dir});
    EXPECT_EQ(folder.out, GlyphrakeFailure("can't open file \"" + inFolder.dir + "\"\n"));

    ToolRun empty = Glyphrake({""});
    EXPECT_EQ(empty.out, GlyphrakeFailure("can't open file \"\"\n"));

    // A pipe has no size to tell.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    std::string tiny = SheetFromArt(FramedSheet({{{"..:"}, {"#"}}}));
    // Nothing reads yet, so the sheet has to fit in the pipe's buffer or this write would block.
    ASSERT_EQ(write(fds[1], tiny.data(), tiny.size()), static_cast<ssize_t>(tiny.size()));
    close(fds[1]);
    // The read end stays open until the run returns, because the tool reaches the pipe through
    // this descriptor's number.
    ToolRun piped = Glyphrake({"/dev/fd/" + std::to_string(fds[0])});
    close(fds[0]);
    EXPECT_EQ(piped.out, GlyphrakeFailure("error reading image file\n"));
    EXPECT_EQ(piped.status, 255);

    // A size past 2147483647 bytes is refused before anything is allocated.
    TempFile huge("");
    // truncate sets the length without writing data; 3LL keeps the shift in 64 bits, as 3221225472
    // overflows a 32-bit int.
    ASSERT_EQ(truncate(huge.path.c_str(), 3LL << 30), 0);
    ToolRun tooLarge = Glyphrake({huge.path});
    EXPECT_EQ(tooLarge.out, GlyphrakeFailure("image file is too large: 3221225472 bytes"));
    EXPECT_EQ(tooLarge.status, 255);
}

TEST(GlyphrakeSheetLoading, ReportsAnAllocationItCannotMake)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own memory map does not fit a memory limit";
#else
    TempFile big("");
    // 1073741824 is below the 2147483647 limit, so the run gets as far as the allocation.
    ASSERT_EQ(truncate(big.path.c_str(), 1LL << 30), 0);
    // ulimit counts KiB, so 400000 allows about 410 million bytes, less than the file needs. Only
    // this shell is limited, and exec makes the tool's exit status the one seen here.
    ToolRun run = RunTool("/bin/sh", {"-c", "ulimit -v 400000; exec \"$0\" \"$1\"", kGlyphrake, big.path});
    EXPECT_EQ(run.out, GlyphrakeFailure("out of memory for the 1073741824 bytes of the image file"));
    EXPECT_EQ(run.status, 255);
#endif
}

}  // namespace
