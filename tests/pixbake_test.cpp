// pixbake run end to end: arguments and photo bytes in, exact standard output
// and exit status out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pixbake_fixtures.h"
#include "run_tool.h"

namespace {

// PIXBAKE_PATH has to be defined as the path of the built tool; the runs below start that program
// itself.
const std::string kPixbake = PIXBAKE_PATH;

// Every "@" argument stands for the path of a photo file holding these bytes.
std::vector<std::string> WithPhoto(std::vector<std::string> args, const std::string &path)
{
    // Works on its own copy of the list, so the table row stays as written. Only an argument that
    // is exactly "@" is replaced; a path that merely holds that character is left alone.
    for (std::string &arg : args)
        if (arg == "@")
            arg = path;
    return args;
}

// Each row is one run, compared with the whole of standard output, so a second message after the
// first fails the row. Rows with two mistakes pin the order of the checks: a bad width is reported
// before a bad height, and either of them before a missing file.
TEST(PixbakeChecks, ReportsEachBadCommandLineAndFileAlone)
{
    // 130 x 130 pixels of 3 bytes are 50700 bytes; two rows below drop or add one byte to miss
    // that size by one.
    const std::string bytes130 = std::string(130 * 130 * 3, '\x40');
    TempFile folder("");
    const std::string missing = folder.dir + "/missing.raw";
    // A path used as a printf format would come out changed, so the expected message holds these
    // characters as they are.
    const std::string percent = folder.dir + "/%d%s%n.raw";
    struct Case {
        const char *what;
        // The tool counts its own name too: an empty list gives "got 1 arguments", and three
        // entries make the 4 it needs.
        std::vector<std::string> args;
        std::string photo;
        // Must match to the last character: the messages about a size or side end in a line end of
        // their own, those about the argument count and the opening do not.
        std::string message;
    } const cases[] = {
        {"no arguments", {}, "", "got 1 arguments, need 4"},
        {"two arguments", {"1", "1"}, "", "got 3 arguments, need 4"},
        {"four arguments", {"1", "1", "@", "1"}, "abc", "got 5 arguments, need 4"},
        {"width 0", {"0", "1", "@"}, "abc",
         "specified width is 0, but needs to be between 1 and 130\n"},
        {"negative width", {"-5", "1", "@"}, "abc",
         "specified width is -5, but needs to be between 1 and 130\n"},
        {"empty width", {"", "1", "@"}, "abc",
         "specified width is 0, but needs to be between 1 and 130\n"},
        {"width not a number", {"x7", "1", "@"}, "abc",
         "specified width is 0, but needs to be between 1 and 130\n"},
        {"width 131", {"131", "1", "@"}, "abc",
         "specified width is 131, but needs to be between 1 and 130\n"},
        {"width that wraps", {"2147483648", "1", "@"}, "abc",
         "specified width is -2147483648, but needs to be between 1 and 130\n"},
        {"width and height both bad", {"0", "0", "@"}, "abc",
         "specified width is 0, but needs to be between 1 and 130\n"},
        {"bad width, missing file", {"131", "1", missing}, "",
         "specified width is 131, but needs to be between 1 and 130\n"},
        {"height 0", {"1", "0", "@"}, "abc",
         "specified height is 0, but needs to be between 1 and 130\n"},
        {"height 131", {"1", "131", "@"}, "abc",
         "specified height is 131, but needs to be between 1 and 130\n"},
        {"bad height, missing file", {"1", "-1", missing}, "",
         "specified height is -1, but needs to be between 1 and 130\n"},
        {"missing file", {"1", "1", missing}, "", "could not open file " + missing},
        {"empty file name", {"1", "1", ""}, "", "could not open file "},
        {"\"%\" in a missing file's name", {"1", "1", percent}, "",
         "could not open file " + percent},
        {"empty file for 1 x 1", {"1", "1", "@"}, "", "file size is 0, but needs to be 3\n"},
        {"130 x 130 one byte short", {"130", "130", "@"}, bytes130.substr(1),
         "file size is 50699, but needs to be 50700\n"},
        {"130 x 130 one byte long", {"130", "130", "@"}, bytes130 + "x",
         "file size is 50701, but needs to be 50700\n"},
        {"photo that is not whole pixels", {"2", "1", "@"}, "abcde",
         "file size is 5, but needs to be 6\n"},
    };
    for (const Case &c : cases) {
        // Written for rows without "@" as well, where no argument names it. It has to live until
        // the run is over.
        TempFile photo(c.photo, "photo.raw");
        ToolRun run = RunTool(kPixbake, WithPhoto(c.args, photo.path));
        EXPECT_EQ(run.out, PixbakeFailure(c.message)) << c.what;
        EXPECT_EQ(run.status, 255) << c.what;
    }
}

// The pipe holds exactly the 3 bytes that a 1 x 1 photo needs, so the contents give no reason to
// reject it; what fails is finding its size, because a pipe has no position to seek to.
TEST(PixbakeChecks, PipeHasNoSizeToTell)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string bytes = Photo({0x808080});
    // Three bytes fit the pipe's buffer, so this returns although nobody reads yet.
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), 3);
    // With the writing end closed, a reader meets the end of the input instead of waiting for
    // more.
    close(fds[1]);
    // The path names a descriptor of the process that opens it, so the reading end must still be
    // open here for the tool to inherit.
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
    // Stops one character short of the built text, which keeps the number printed for the folder
    // out of the comparison. Output shorter than that gives a shorter substr and a plain mismatch.
    EXPECT_EQ(run.out.substr(0, failure.size() - 1), failure.substr(0, failure.size() - 1));
    EXPECT_EQ(run.status, 255);
}

// The text of a photo whose rows are given as their colour bytes.
std::string ByteArray(int width, int height, const std::vector<std::string> &rows)
{
    char header[64];
    // Two hex digits hold the largest side, 130, as 0x82. The line is then 24 characters, well
    // inside the array, and the blank after "header" belongs to the expected text.
    snprintf(header, sizeof header, "\t0x%02X, 0x%02X, // header \n", width, height);
    std::string text = std::string("{\n") + header;
    // Rows arrive as finished lines with their tab, row number and line end; nothing is put
    // between them.
    for (const std::string &row : rows)
        text += row;
    return text + "};\n";
}

// The expected bytes follow the reduction to 3 bits of red, 3 of green and 2 of blue. For
// 0x808080, red and green give (128 * 7 + 127) / 255 = 4 and blue gives (128 * 3 + 127) / 255 = 2,
// so the byte is 4 * 32 + 4 * 4 + 2 = 0x92.
TEST(PixbakeOutput, WritesOneRowLinePerImageRow)
{
    // Used for both 3 x 2 and 2 x 3: the file has no sides of its own, so the arguments alone
    // decide where rows break.
    const std::vector<uint32_t> sixPixels = {0xFF0000, 0x00FF00, 0x0000FF,
                                             0xFFFFFF, 0x7F7F7F, 0x808080};
    struct Case {
        const char *what;
        // Sides may have a blank and a plus sign before the digits and other characters after
        // them: " +2px" and "1x" give the header 0x02, 0x01.
        std::vector<std::string> args;
        std::string photo;
        std::string out;
    } const cases[] = {
        {"1 x 1", {"1", "1", "@"}, Photo({0x808080}),
         "{\n"
         "\t0x01, 0x01, // header \n"
         "\t0x92,  // row 1\n"
         "};\n"},
        {"2 x 2", {"2", "2", "@"}, Photo({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}),
         "{\n"
         "\t0x02, 0x02, // header \n"
         "\t0xE0, 0x1C,  // row 1\n"
         "\t0x03, 0xFF,  // row 2\n"
         "};\n"},
        {"width 1", {"1", "3", "@"}, Photo({0x000000, 0x7F7F7F, 0x0000FF}),
         "{\n"
         "\t0x01, 0x03, // header \n"
         "\t0x00,  // row 1\n"
         "\t0x6D,  // row 2\n"
         "\t0x03,  // row 3\n"
         "};\n"},
        {"height 1", {"3", "1", "@"}, Photo({0x000000, 0x7F7F7F, 0x0000FF}),
         "{\n"
         "\t0x03, 0x01, // header \n"
         "\t0x00, 0x6D, 0x03,  // row 1\n"
         "};\n"},
        {"3 x 2", {"3", "2", "@"}, Photo(sixPixels),
         "{\n"
         "\t0x03, 0x02, // header \n"
         "\t0xE0, 0x1C, 0x03,  // row 1\n"
         "\t0xFF, 0x6D, 0x92,  // row 2\n"
         "};\n"},
        {"the same file as 2 x 3", {"2", "3", "@"}, Photo(sixPixels),
         "{\n"
         "\t0x02, 0x03, // header \n"
         "\t0xE0, 0x1C,  // row 1\n"
         "\t0x03, 0xFF,  // row 2\n"
         "\t0x6D, 0x92,  // row 3\n"
         "};\n"},
        {"numbers that go on with other characters", {" +2px", "1x", "@"},
         Photo({0x131313, 0x121212}),
         "{\n"
         "\t0x02, 0x01, // header \n"
         "\t0x24, 0x00,  // row 1\n"
         "};\n"},
    };
    for (const Case &c : cases) {
        TempFile photo(c.photo, "photo.raw");
        ToolRun run = RunTool(kPixbake, WithPhoto(c.args, photo.path));
        EXPECT_EQ(run.out, c.out) << c.what;
        EXPECT_EQ(run.status, 0) << c.what;
        EXPECT_EQ(run.err, "") << c.what;
    }
}

TEST(PixbakeOutput, LargestPhoto)
{
    // Colours with known bytes, in a diagonal pattern, so every row differs.
    const uint32_t colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00,
                                0x0000FF, 0x7F7F7F, 0x808080};
    // Runs parallel to colours: entry i is the byte that colour i reduces to, such as 0x7F7F7F and
    // 0x6D at index 5. Reorder both or neither.
    const char *bytes[] = {"0x00", "0xFF", "0xE0", "0x1C", "0x03", "0x6D", "0x92"};
    std::vector<uint32_t> pixels;
    std::vector<std::string> rows;
    for (int y = 0; y < 130; ++y) {
        std::string row = "\t";
        for (int x = 0; x < 130; ++x) {
            // Row y starts at colour y % 7, one further than the row above, so a row that is
            // repeated or shifted by a pixel shows up. At x = 3, y = 4 the index is 7 % 7 = 0,
            // which is black and "0x00".
            pixels.push_back(colours[(x + y) % 7]);
            row += std::string(bytes[(x + y) % 7]) + ", ";
        }
        // The last value already ends in a blank, so two blanks stand before the slashes. Row
        // numbers count from 1.
        rows.push_back(row + " // row " + std::to_string(y + 1) + "\n");
    }
    TempFile photo(Photo(pixels), "photo.raw");
    ToolRun run = RunTool(kPixbake, {"130", "130", photo.path});
    EXPECT_EQ(run.out, ByteArray(130, 130, rows));
    EXPECT_EQ(run.status, 0);
}

TEST(PixbakeOutput, PercentInTheFileNameIsJustAName)
{
    // The tool must open the file under this exact name. Its output holds no name, so a mangled
    // one would show as a failure to open.
    TempFile photo(Photo({0x0000FF}), "%d%s.raw");
    ToolRun run = RunTool(kPixbake, {"1", "1", photo.path});
    EXPECT_EQ(run.out, ByteArray(1, 1, {"\t0x03,  // row 1\n"}));
    EXPECT_EQ(run.status, 0);
}

TEST(PixbakeOutput, SamplePhotoAsTheReadmeShowsIt)
{
    // The two literals join at compile time, so EXAMPLES_DIR has to be a string literal.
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

// The 130 x 130 text has 16900 values of 6 characters each, over 100000 characters, against a few
// dozen for 1 x 1.
TEST(PixbakeOutput, FailedWriteIsNotSuccess)
{
    // The small photo's text fits the output buffer, so only the flush at the
    // end finds the failure; the large one fails while rows are written.
    for (int side : {1, 130}) {
        TempFile photo(std::string(static_cast<size_t>(side * side * 3), '\x7F'), "photo.raw");
        const std::string arg = std::to_string(side);
        ToolRun run = RunTool(kPixbake, {arg, arg, photo.path}, "/dev/full");
        EXPECT_EQ(run.status, 255) << side;
        // Searching backwards from position 0 can match there alone, so this asks whether the text
        // starts with the prefix.
        EXPECT_EQ(run.err.rfind("pixbake: ", 0), 0u) << run.err;
        // The first line end is also the last character, so there is exactly one line. For empty
        // text both sides would be npos; the check above is what rejects that.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

}  // namespace
