// Hostile files and streams, end to end: every converter gets the same inputs
// that no user means to give it, and each must end with a clear error and a
// non-zero status, or with exactly the text its rules give; never a crash, a
// hang or a read outside a buffer (the sanitizer build runs these too).
#include <gtest/gtest.h>
#include <unistd.h>

#include <png.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/glyphrake_run.h"
#include "tests/support/photo_fixtures.h"
#include "tests/support/pixbake_fixtures.h"
#include "tests/support/run_tool.h"
#include "tests/support/sheet_art.h"

namespace {

const std::string kPixbake = PIXBAKE_PATH;
const std::string kSheetkit = SHEETKIT_PATH;

// Each value is a recipe that the constructor of HostileInput turns into a path. The switch there
// has no default, so a new value without a case would leave the path empty.
enum class Input {
    Directory,           // the input names a folder
    Pipe,                // /dev/fd/N of a pipe that holds a valid input, as <(cat file) gives
    EmptyFile,           // a file of 0 bytes
    DevNull,             // /dev/null
    Sparse3GiB,          // a file of 3 GiB made with truncate: no disk used, nothing to read
    OverlongPath,        // a path longer than PATH_MAX
    PercentName,         // a valid input whose name holds "%" conversions
    NewlineName,         // a valid input whose name holds a line end
    NonAsciiName,        // a valid input whose name holds bytes 0x80 and up, not all UTF-8
    MissingPercentName,  // no such file, and its name holds "%" and a line end
    AllFF,               // an input whose every byte is 0xFF
    Valid,               // a valid input, for the rows about standard output
};

// Where the tool's standard output goes: into a string, to a device that refuses each write for
// lack of space, or nowhere, with the descriptor closed before the tool starts. RunTable picks the
// way to run from this.
enum class Stdout { Captured, DevFull, Closed };

// A row's input made real for one run; removes what it made.
class HostileInput {
public:
    // Takes the tool's own valid input, because the same recipe has to suit a sheet, a photo, a
    // font text or a PNG. A setup step that goes wrong is recorded with ADD_FAILURE, as the ASSERT
    // macros return from the function and cannot be used in a constructor.
    HostileInput(Input input, const std::string &valid)
    {
        switch (input) {
        case Input::Directory:
            // The file is made just to get a folder; the path is then moved from the file to the
            // folder around it.
            Make("");
            path = file_->dir;
            break;
        case Input::Pipe: MakePipe(valid); break;
        case Input::EmptyFile: Make(""); break;
        case Input::DevNull: path = "/dev/null"; break;
        case Input::Sparse3GiB:
            Make("");
            // The shift is done in long long because 3 GiB, 3221225472 bytes, is more than a
            // 32-bit int holds. The expected messages below name this same number.
            if (truncate(path.c_str(), 3LL << 30) != 0)
                ADD_FAILURE() << "truncate failed";
            break;
        case Input::OverlongPath:
            path = "/tmp";
            // Each piece is a short name of 29 characters after its slash, so it is the whole path
            // that is too long and not one name in it. With a PATH_MAX of 4096 the loop stops
            // after 137 pieces, at 4 + 137 * 30 = 4114 characters.
            while (path.size() <= PATH_MAX)
                path += "/a-directory-that-is-not-there";
            // The extension matters to lint and chart, which would otherwise refuse the path for
            // its type before trying to open it.
            path += "/input.raw";
            break;
        case Input::PercentName: Make(valid, "%d%s%n%%.raw"); break;
        case Input::NewlineName: Make(valid, "new\nline.raw"); break;
        case Input::NonAsciiName: Make(valid, "gr\xC3\xBC\xC3\x9F-\xFF\xFE.raw"); break;
        case Input::MissingPercentName:
            // Creates the folder, so that the missing name is the one thing wrong with the path
            // set next.
            Make("");
            path = file_->dir + "/%s%n\nmissing.raw";
            break;
        // Keeps the length of the valid input, so a check of the size passes and the bytes
        // themselves are put to the test.
        case Input::AllFF: Make(std::string(valid.size(), '\xFF')); break;
        case Input::Valid: Make(valid); break;
        }
    }
    // The reading end stays open for the whole life of the object, since the tool opens it through
    // its number. A value of -1 means that no pipe was made; a temporary file goes with its own
    // member.
    ~HostileInput()
    {
        if (pipeRead_ >= 0)
            close(pipeRead_);
    }
    // Goes both to the tool's command line and to the functions that build the expected text, so
    // the two name the same file.
    std::string path;

private:
    // The default name ends in .raw so that lint and chart accept it. The path is taken from the
    // new file, and cases that need another one change it afterwards.
    void Make(const std::string &contents, const std::string &name = "input.raw")
    {
        file_ = std::make_unique<TempFile>(contents, name);
        path = file_->path;
    }
    // The contents are written before any reader exists, so they must fit the pipe's buffer or the
    // write would block for good. The valid inputs in these tables are small enough.
    void MakePipe(const std::string &contents)
    {
        int fds[2];
        // The write is tried only if the pipe was made, as the descriptors hold nothing usable
        // otherwise. A short write counts as a failure too.
        if (pipe(fds) != 0 ||
            write(fds[1], contents.data(), contents.size()) != static_cast<ssize_t>(contents.size()))
            ADD_FAILURE() << "pipe failed";
        // Leaves no writer behind, so the tool finds the end of the input after the contents
        // instead of waiting for more.
        close(fds[1]);
        pipeRead_ = fds[0];
        path = "/dev/fd/" + std::to_string(pipeRead_);
    }
    // Stays null for the pipe, /dev/null and the overlong path, which need no file. A pointer lets
    // each case choose the contents and name, or none, after construction has begun.
    std::unique_ptr<TempFile> file_;
    int pipeRead_ = -1;
};

// What a row expects on a stream, given the input's path.
using Expected = std::function<std::string(const std::string &path)>;

// For text that does not depend on the input's path. The text is captured by value because the
// returned function is called long after the argument is gone.
Expected Exactly(const std::string &text)
{
    return [text](const std::string &) {
        return text;
    };
}

const Expected nothing = Exactly("");

// Rows are filled in by position, so the order of these fields is part of each table below.
struct Row {
    const char *what;
    Input input;
    Stdout out;
    // glyphrake and pixbake end with 255 on failure. sheetkit uses 1 for a mistake on the command
    // line and 2 for a file or stream that fails.
    int status;
    Expected expectedOut;  // not checked unless standard output is captured
    // Called for each row, whatever standard output is, so unlike expectedOut it may not be
    // nullptr.
    Expected expectedErr;
};

// What the rows of one table share. A row says what is strange about the input or output, and this
// says how to run the program on it.
struct Tool {
    std::string binary;
    std::string valid;  // a small valid input
    // Builds the full argument list around the input's path, with fixed arguments such as a
    // photo's sides or a subcommand.
    std::function<std::vector<std::string>(const std::string &path)> args;
};

// Makes each row's input real, runs the tool on it, then compares status, output and error text.
// The expected functions are given the actual path, as temporary names are not known when the
// table is written.
void RunTable(const Tool &tool, const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        // Has to outlive the checks as well as the run: pixbake's row for a folder opens the path
        // again to work out its expected text.
        HostileInput input(row.input, tool.valid);
        const std::vector<std::string> args = tool.args(input.path);
        ToolRun run = row.out == Stdout::Closed    ? RunToolWithStdoutClosed(tool.binary, args)
                      : row.out == Stdout::DevFull ? RunTool(tool.binary, args, "/dev/full")
                                                   : RunTool(tool.binary, args);
        EXPECT_EQ(run.status, row.status);
        // The rows for a full or closed output have nullptr as expectedOut, and calling an empty
        // std::function throws, so this test guards the call as well as the comparison.
        if (row.out == Stdout::Captured) {
            EXPECT_EQ(run.out, row.expectedOut(input.path));
        }
        EXPECT_EQ(run.err, row.expectedErr(input.path));
    }
}

// The reporter formats its message into 1024 bytes, so a long path is cut.
std::string Cut(const std::string &message)
{
    // One of the 1024 bytes is the terminating zero, which leaves 1023 characters. Shorter
    // messages pass through unchanged; among these inputs the overlong path is the one that gets
    // cut, and it loses whatever followed the path.
    return message.substr(0, 1023);
}

// glyphrake's text for kTinySheet (below), named name, whose identifiers end
// in suffix.
std::string TinyFont(const std::string &name, const std::string &suffix)
{
    // The single bitmap byte holds the sheet's six pixels column by column from the high bit: 00
    // and 00 for the space, 11 for "!", then two spare zero bits, which is 0x0C. The start columns
    // 0, 2, 3 are the space's width of 2 and then the 1 of "!".
    const std::string &s = suffix;
    // clang-format off
    return "/* font base name is \"" + name + "\" */\n"
           "/* total font glyph width = 3 */\n"
           "/* digit width = 2 */\n"
           "/* largest width = 2 */\n"
           "\n"
           "static const uint dyAscentFont" + s + " = 1;\n"
           "static const uint dyDescentFont" + s + " = 1;\n"
           "static const uint dyFont" + s + " = dyAscentFont" + s + " + dyDescentFont" + s + ";\n"
           "static const uchar chMostFont" + s + " = '!';\n"
           "static const uint cchFont" + s + " = chMostFont" + s + " - ' ' + 1;\n"
           "\n"
           "/* font pixels */\n"
           "static const uchar s_apxFont" + s + "[1] PROGMEM =\n"
           "{\n"
           "\t0x0C\n"
           "}; /* 1 bytes */\n"
           "\n"
           "/* array of starting column for each char (with extra entry at end\n"
           "   for calculating the width of the last char) */\n"
           "static const uint s_mpchxFont" + s + "[3] PROGMEM =\n"
           "{\n"
           "\t  0, /* ' ' */    2, /* '!' */    3\n"
           "};\n"
           "\n"
           "FONT g_font" + s + "(dyFont" + s + ", cchFont" + s + ", s_apxFont" + s + ", s_mpchxFont" + s + ");\n"
           "\n";
    // clang-format on
}

// The space cell's extent pixel gives digit width 2, ascent 1, descent 1;
// the "!" is two ink pixels in a column.
const std::vector<std::string> kTinySheet = {
    "++++++",
    "+.:+#+",
    "+..+#+",
    "++++++",
};

// glyphrake reports a failure on standard output in place of the font, so captured rows expect an
// empty standard error even when the status is 255. A pipe is refused although its contents are
// valid, and an empty file and /dev/null give the same message, as both hold no bytes.
TEST(HostileInputs, Glyphrake)
{
    const Tool glyphrake{kGlyphrake, SheetFromArt(kTinySheet), [](const std::string &path) {
                             return std::vector<std::string>{path};
                         }};
    auto failure = [](const std::string &message) {
        return [message](const std::string &) {
            return GlyphrakeFailure(message);
        };
    };
    // Serves the folder, the overlong path and the missing file alike. The path appears as it is,
    // with its "%" and line end.
    auto cantOpen = [](const std::string &path) {
        return GlyphrakeFailure(Cut("can't open file \"" + path + "\"\n"));
    };
    // The name stands unchanged in the font's first comment, while the suffix has "_" for each
    // byte that cannot be in an identifier. The non-ASCII name has seven such bytes after "gr",
    // counting the hyphen, hence seven underscores.
    auto font = [](const std::string &name, const std::string &suffix) {
        return [=](const std::string &) {
            return TinyFont(name, suffix);
        };
    };
    // The words after the colon are the system's own text for the error, so this line and the next
    // depend on the C library's wording.
    const std::string noSpace = "glyphrake: error writing standard output: No space left on device\n";
    const std::string badFd = "glyphrake: error writing standard output: Bad file descriptor\n";
    // When the report cannot be written, its error line goes to standard error.
    const std::string badPixel = "ERROR: unknown pixel value -1 at offset 0\n";
    // In the rows with a rejected sheet both lines are expected, the failed write first and then
    // the error that could not be reported, so neither problem hides the other.
    RunTable(
        glyphrake,
        {
            {"directory", Input::Directory, Stdout::Captured, 255, cantOpen, nothing},
            {"pipe", Input::Pipe, Stdout::Captured, 255, failure("error reading image file\n"), nothing},
            {"empty file", Input::EmptyFile, Stdout::Captured, 255,
             failure("Image frame doesn't make sense; width is 1?"), nothing},
            {"/dev/null", Input::DevNull, Stdout::Captured, 255,
             failure("Image frame doesn't make sense; width is 1?"), nothing},
            {"3 GiB sparse file", Input::Sparse3GiB, Stdout::Captured, 255,
             failure("image file is too large: 3221225472 bytes"), nothing},
            {"path longer than PATH_MAX", Input::OverlongPath, Stdout::Captured, 255, cantOpen, nothing},
            {"name with %", Input::PercentName, Stdout::Captured, 0, font("%d%s%n%%", "_d_s_n__"), nothing},
            {"name with a line end", Input::NewlineName, Stdout::Captured, 0, font("new\nline", "new_line"),
             nothing},
            {"name with non-ASCII bytes", Input::NonAsciiName, Stdout::Captured, 0,
             font("gr\xC3\xBC\xC3\x9F-\xFF\xFE", "gr_______"), nothing},
            {"missing file, name with % and a line end", Input::MissingPercentName, Stdout::Captured, 255,
             cantOpen, nothing},
            {"sheet of 0xFF bytes", Input::AllFF, Stdout::Captured, 255,
             failure("unknown pixel value -1 at offset 0"), nothing},
            {"stdout /dev/full", Input::Valid, Stdout::DevFull, 255, nullptr, Exactly(noSpace)},
            {"stdout /dev/full, rejected sheet", Input::AllFF, Stdout::DevFull, 255, nullptr,
             Exactly(noSpace + badPixel)},
            {"stdout closed", Input::Valid, Stdout::Closed, 255, nullptr, Exactly(badFd)},
            {"stdout closed, rejected sheet", Input::AllFF, Stdout::Closed, 255, nullptr,
             Exactly(badFd + badPixel)},
        });
}

// Any byte is a colour to pixbake, so six bytes of 0xFF are two white pixels and a success. That
// is why the rows about a rejected photo use the empty file, where the other tools' tables use the
// 0xFF bytes.
TEST(HostileInputs, Pixbake)
{
    // A 2 x 1 photo: red, then green.
    const Tool pixbake{kPixbake, Photo({0xFF0000, 0x00FF00}), [](const std::string &path) {
                           return std::vector<std::string>{"2", "1", path};
                       }};
    auto failure = [](const std::string &message) {
        return [message](const std::string &) {
            return PixbakeFailure(message);
        };
    };
    // This message has no quotes and no line end of its own, unlike glyphrake's.
    auto cantOpen = [](const std::string &path) {
        return PixbakeFailure(Cut("could not open file " + path));
    };
    // A folder opens for reading, and its end is whatever position the file
    // system tells for it: never a photo's size.
    auto folderSize = [](const std::string &path) {
        // Asks the file system in the test itself, since the number differs from one to another.
        // It runs after the tool did, on the same folder, which is still there.
        FILE *folder = fopen(path.c_str(), "rb");
        fseek(folder, 0, SEEK_END);
        const long end = ftell(folder);
        fclose(folder);
        return PixbakeFailure("file size is " + std::to_string(end) + ", but needs to be 6\n");
    };
    // Takes the values of the single row. Red 0xFF0000 reduces to 7 * 32 = 0xE0 and green 0x00FF00
    // to 7 * 4 = 0x1C; the row's last comma and the two blanks after it come from the writer's
    // format.
    auto photo = [](const std::string &row) {
        return [row](const std::string &) {
            return "{\n\t0x02, 0x01, // header \n\t" + row + "  // row 1\n};\n";
        };
    };
    const std::string noSpace = "pixbake: error writing standard output: No space left on device\n";
    const std::string badFd = "pixbake: error writing standard output: Bad file descriptor\n";
    // The message ends in a line end of its own; standard error shows one line.
    const std::string badSize = "ERROR: file size is 0, but needs to be 6\n";
    // The sparse file's size is printed in full, 3221225472, which a 32-bit signed number could
    // not show. The pipe's size is -1, as a pipe has no end to seek to.
    RunTable(
        pixbake,
        {
            {"directory", Input::Directory, Stdout::Captured, 255, folderSize, nothing},
            {"pipe", Input::Pipe, Stdout::Captured, 255, failure("file size is -1, but needs to be 6\n"),
             nothing},
            {"empty file", Input::EmptyFile, Stdout::Captured, 255,
             failure("file size is 0, but needs to be 6\n"), nothing},
            {"/dev/null", Input::DevNull, Stdout::Captured, 255,
             failure("file size is 0, but needs to be 6\n"), nothing},
            {"3 GiB sparse file", Input::Sparse3GiB, Stdout::Captured, 255,
             failure("file size is 3221225472, but needs to be 6\n"), nothing},
            {"path longer than PATH_MAX", Input::OverlongPath, Stdout::Captured, 255, cantOpen, nothing},
            {"name with %", Input::PercentName, Stdout::Captured, 0, photo("0xE0, 0x1C,"), nothing},
            {"name with a line end", Input::NewlineName, Stdout::Captured, 0, photo("0xE0, 0x1C,"), nothing},
            {"name with non-ASCII bytes", Input::NonAsciiName, Stdout::Captured, 0, photo("0xE0, 0x1C,"),
             nothing},
            {"missing file, name with % and a line end", Input::MissingPercentName, Stdout::Captured, 255,
             cantOpen, nothing},
            {"photo of 0xFF bytes", Input::AllFF, Stdout::Captured, 0, photo("0xFF, 0xFF,"), nothing},
            {"stdout /dev/full", Input::Valid, Stdout::DevFull, 255, nullptr, Exactly(noSpace)},
            {"stdout /dev/full, rejected photo", Input::EmptyFile, Stdout::DevFull, 255, nullptr,
             Exactly(noSpace + badSize)},
            {"stdout closed", Input::Valid, Stdout::Closed, 255, nullptr, Exactly(badFd)},
            {"stdout closed, rejected photo", Input::EmptyFile, Stdout::Closed, 255, nullptr,
             Exactly(badFd + badSize)},
        });
}

// sheetkit's "sheetkit: FILE: message" line.
Expected SheetkitError(const std::string &message)
{
    // The path is put in whole and not cut, so even the overlong one must come out complete, and a
    // line end in a name stays in the message.
    return [message](const std::string &path) {
        return "sheetkit: " + path + ": " + message + "\n";
    };
}

// A failed write is blamed on standard output and not on the input, so the text is fixed and takes
// no path.
const Expected kSheetkitNoSpace =
    Exactly("sheetkit: standard output: can't write: No space left on device\n");
const Expected kSheetkitBadFd = Exactly("sheetkit: standard output: can't write: Bad file descriptor\n");

// sheetkit reads whole files as streams, so a pipe is read like a file.
TEST(HostileInputs, SheetkitPreview)
{
    // The valid input is the font text that glyphrake is expected to write for the tiny sheet, so
    // preview is held to the same format as the glyphrake table above.
    const Tool preview{kSheetkit, TinyFont("Tiny", "Tiny"), [](const std::string &path) {
                           return std::vector<std::string>{"preview", path};
                       }};
    const Expected neither = SheetkitError(
        "neither glyphrake's font text (no dyAscentFont constant) nor pixbake's "
        "byte list (its first token is not \"{\")");
    // The font's three columns and two rows of pixels: two blank columns for the space, then the
    // ink column of "!". The space's extent pixel is not ink and does not show.
    const Expected drawn = Exactly("..#\n..#\n");
    // A rejected file gives the same error line with a full or closed output as with a captured
    // one: nothing was to be written there, so no write error joins it.
    RunTable(preview,
             {
                 {"directory", Input::Directory, Stdout::Captured, 2, nothing,
                  SheetkitError("error reading file: Is a directory")},
                 {"pipe", Input::Pipe, Stdout::Captured, 0, drawn, nothing},
                 {"empty file", Input::EmptyFile, Stdout::Captured, 2, nothing, neither},
                 {"/dev/null", Input::DevNull, Stdout::Captured, 2, nothing, neither},
                 {"3 GiB sparse file", Input::Sparse3GiB, Stdout::Captured, 2, nothing,
                  SheetkitError("image file is too large: 3221225472 bytes")},
                 {"path longer than PATH_MAX", Input::OverlongPath, Stdout::Captured, 2, nothing,
                  SheetkitError("can't open file: File name too long")},
                 {"name with %", Input::PercentName, Stdout::Captured, 0, drawn, nothing},
                 {"name with a line end", Input::NewlineName, Stdout::Captured, 0, drawn, nothing},
                 {"name with non-ASCII bytes", Input::NonAsciiName, Stdout::Captured, 0, drawn, nothing},
                 {"missing file, name with % and a line end", Input::MissingPercentName, Stdout::Captured, 2,
                  nothing, SheetkitError("can't open file: No such file or directory")},
                 {"file of 0xFF bytes", Input::AllFF, Stdout::Captured, 2, nothing, neither},
                 {"stdout /dev/full", Input::Valid, Stdout::DevFull, 2, nullptr, kSheetkitNoSpace},
                 {"stdout /dev/full, rejected file", Input::AllFF, Stdout::DevFull, 2, nullptr, neither},
                 {"stdout closed", Input::Valid, Stdout::Closed, 2, nullptr, kSheetkitBadFd},
                 {"stdout closed, rejected file", Input::AllFF, Stdout::Closed, 2, nullptr, neither},
             });
}

// lint and chart tell a sheet's form by its extension, so a path without one
// is a mistake on the command line; done is what the command prints for
// kTinySheet.
void RunSheetCommandTable(const std::string &command, const Expected &done)
{
    // The command is captured by value and becomes the first argument, which lets lint and chart
    // share one table.
    const Tool tool{kSheetkit, SheetFromArt(kTinySheet), [command](const std::string &path) {
                        return std::vector<std::string>{command, path};
                    }};
    // The folder, the pipe and /dev/null have no extension, so they end here with status 1
    // whatever they contain. The message quotes the path and adds a second line that points to the
    // command's help.
    const Expected noType = [command](const std::string &path) {
        return "sheetkit " + command + ": can't tell the file type of \"" + path +
               "\": use .raw, .png or .txt\nTry \"sheetkit " + command + " --help\".\n";
    };
    const Expected badPixel = SheetkitError("unknown pixel value -1 at offset 0");
    // Inputs named .raw get past the check of the type and fail, if at all, on opening or on their
    // contents, with status 2. The overlong and the missing path are among them.
    RunTable(tool,
             {
                 {"directory", Input::Directory, Stdout::Captured, 1, nothing, noType},
                 {"pipe", Input::Pipe, Stdout::Captured, 1, nothing, noType},
                 {"empty file", Input::EmptyFile, Stdout::Captured, 2, nothing,
                  SheetkitError("Image frame doesn't make sense; width is 1?")},
                 {"/dev/null", Input::DevNull, Stdout::Captured, 1, nothing, noType},
                 {"3 GiB sparse file", Input::Sparse3GiB, Stdout::Captured, 2, nothing,
                  SheetkitError("image file is too large: 3221225472 bytes")},
                 {"path longer than PATH_MAX", Input::OverlongPath, Stdout::Captured, 2, nothing,
                  SheetkitError("can't open file: File name too long")},
                 {"name with %", Input::PercentName, Stdout::Captured, 0, done, nothing},
                 {"name with a line end", Input::NewlineName, Stdout::Captured, 0, done, nothing},
                 {"name with non-ASCII bytes", Input::NonAsciiName, Stdout::Captured, 0, done, nothing},
                 {"missing file, name with % and a line end", Input::MissingPercentName, Stdout::Captured, 2,
                  nothing, SheetkitError("can't open file: No such file or directory")},
                 {"sheet of 0xFF bytes", Input::AllFF, Stdout::Captured, 2, nothing, badPixel},
                 {"stdout /dev/full", Input::Valid, Stdout::DevFull, 2, nullptr, kSheetkitNoSpace},
                 {"stdout /dev/full, rejected sheet", Input::AllFF, Stdout::DevFull, 2, nullptr, badPixel},
                 {"stdout closed", Input::Valid, Stdout::Closed, 2, nullptr, kSheetkitBadFd},
                 {"stdout closed, rejected sheet", Input::AllFF, Stdout::Closed, 2, nullptr, badPixel},
             });
}

TEST(HostileInputs, SheetkitLint)
{
    // Three columns of two pixels are 6 bits, which round up to the 1 byte reported.
    RunSheetCommandTable(
        "lint", Exactly("ascent 1, descent 1, digit width 2, last character 0x21 '!', bitmap 1 byte\n"
                        "no warnings\n"));
}

// chart's listing is checked as lint's report is.
TEST(HostileInputs, SheetkitChart)
{
    // Lines and columns count from 1 and name a cell's first pixel inside the frame: the space
    // starts at index 1 of the second line, so column 2, and "!" at index 4, so column 5.
    RunSheetCommandTable("chart", Exactly("0x20 ' ' line 2, column 2\n0x21 '!' line 2, column 5\n"));
}

// photo reads whole files as streams, so a pipe is read like a file; it
// writes to a file, so standard output does not matter.
TEST(HostileInputs, SheetkitPhoto)
{
    ScratchDir scratch;
    // One output path serves the whole table, so a later successful run writes over the file of an
    // earlier one.
    const std::string out = scratch.Path("photo.raw");
    PhotoPng png{2, 2, PNG_COLOR_TYPE_RGB, 8, false, FlatRgb(2, 2, 0x123456), {}, {}, {}};
    // The picture is 2 x 2 and so is the size asked for, which keeps the sides in the success
    // message the same for each valid input.
    const Tool photo{kSheetkit, EncodePhotoPng(png), [out](const std::string &path) {
                         return std::vector<std::string>{"photo", path, out, "--size", "2x2"};
                     }};
    auto error = [](const std::string &message) {
        return [message](const std::string &path) {
            return "sheetkit: " + path + ": " + message + "\n";
        };
    };
    const Expected neither = error("neither a PNG nor a JPEG file; photo reads PNG and JPEG images");
    // Goes to standard error, which is why the rows with a full or closed standard output still
    // succeed with status 0. The line ends in the pixbake command that fits the written file, with
    // the output's name changed to .inc.
    const Expected wrote =
        Exactly("wrote " + out + ", 2 x 2: pixbake 2 2 " + out + " > " + scratch.Path("photo.inc") + "\n");
    RunTable(photo,
             {
                 {"directory", Input::Directory, Stdout::Captured, 2, nothing,
                  error("error reading file: Is a directory")},
                 {"pipe", Input::Pipe, Stdout::Captured, 0, nothing, wrote},
                 {"empty file", Input::EmptyFile, Stdout::Captured, 2, nothing, neither},
                 {"/dev/null", Input::DevNull, Stdout::Captured, 2, nothing, neither},
                 {"3 GiB sparse file", Input::Sparse3GiB, Stdout::Captured, 2, nothing,
                  error("image file is too large: 3221225472 bytes")},
                 {"path longer than PATH_MAX", Input::OverlongPath, Stdout::Captured, 2, nothing,
                  error("can't open file: File name too long")},
                 {"name with %", Input::PercentName, Stdout::Captured, 0, nothing, wrote},
                 {"name with a line end", Input::NewlineName, Stdout::Captured, 0, nothing, wrote},
                 {"name with non-ASCII bytes", Input::NonAsciiName, Stdout::Captured, 0, nothing, wrote},
                 {"missing file, name with % and a line end", Input::MissingPercentName, Stdout::Captured, 2,
                  nothing, error("can't open file: No such file or directory")},
                 {"file of 0xFF bytes", Input::AllFF, Stdout::Captured, 2, nothing, neither},
                 {"stdout /dev/full", Input::Valid, Stdout::DevFull, 0, nullptr, wrote},
                 {"stdout closed", Input::Valid, Stdout::Closed, 0, nullptr, wrote},
             });
}

// Damaged pictures and headers that claim huge ones: each is refused with
// status 2 and nothing written, a truncated file never taken as a picture
// padded with grey, and no run needs more than a few hundred megabytes.
TEST(HostileInputs, SheetkitPhotoDamagedAndHugePictures)
{
    PhotoJpeg jpeg{64, 48, 3, false, 90, FlatRgb(64, 48, 0x336699)};
    // The progressive and interlaced variants are copies that differ from their base in one flag,
    // so the truncated forms of each pair show the same picture.
    PhotoJpeg progressive = jpeg;
    progressive.progressive = true;
    const std::string goodJpeg = EncodePhotoJpeg(jpeg), goodProgressive = EncodePhotoJpeg(progressive);
    PhotoPng png{64, 48, PNG_COLOR_TYPE_RGB, 8, false, FlatRgb(64, 48, 0x336699), {}, {}, {}};
    PhotoPng interlaced = png;
    interlaced.interlaced = true;
    const std::string goodPng = EncodePhotoPng(png), goodInterlaced = EncodePhotoPng(interlaced);
    struct Case {
        const char *what;
        std::string picture;
        // What follows "sheetkit: ", the path and a colon; the loop adds those and the line end.
        std::string message;
    };
    // A decoder can take missing data as a warning and fill in the rest of the picture. Here that
    // warning's text has to come out as an error.
    const std::string eof = "not a valid JPEG file: Premature end of JPEG file";
    // The claimed sizes meet different checks in turn. 65535 is over the JPEG library's limit of
    // 65500 on a side; 65500 x 65500 passes that but is over 4 billion pixels; 8000 x 8000 is
    // exactly 64 million, not more, so it gets as far as the missing data. The PNG of 30000 x 1000
    // is under the pixel limit too and is refused because its few bytes cannot hold that many.
    const std::vector<Case> cases = {
        {"truncated JPEG", goodJpeg.substr(0, goodJpeg.size() - 100), eof},
        {"truncated progressive JPEG", goodProgressive.substr(0, goodProgressive.size() - 100), eof},
        {"JPEG without its end marker", goodJpeg.substr(0, goodJpeg.size() - 2), eof},
        {"truncated PNG", goodPng.substr(0, goodPng.size() / 2), "not a valid PNG file: file ends early"},
        {"truncated interlaced PNG", goodInterlaced.substr(0, goodInterlaced.size() / 2),
         "not a valid PNG file: file ends early"},
        {"JPEG claiming 65535 x 65535", JpegClaiming(65535, 65535),
         "not a valid JPEG file: Maximum supported image dimension is 65500 pixels"},
        {"JPEG claiming 65500 x 65500", JpegClaiming(65500, 65500),
         "the image is 65500 x 65500 pixels, more than the 64 million that photo reads"},
        {"progressive JPEG claiming 65500 x 65500", JpegClaiming(65500, 65500, true),
         "the image is 65500 x 65500 pixels, more than the 64 million that photo reads"},
        {"JPEG claiming 8000 x 4000", JpegClaiming(8000, 4000),
         "not a valid JPEG file: Corrupt JPEG data: premature end of data segment"},
        {"progressive JPEG claiming 8000 x 8000", JpegClaiming(8000, 8000, true),
         "not a valid JPEG file: Corrupt JPEG data: premature end of data segment"},
        {"PNG claiming 65535 x 65535", PngClaiming(65535, 65535),
         "the image is 65535 x 65535 pixels, more than the 64 million that photo reads"},
        {"PNG claiming 30000 x 1000", PngClaiming(30000, 1000),
         "not a valid PNG file: 30000 x 1000 pixels are more than its 72 bytes can hold"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the list of names checked below shows what this one run
        // left behind.
        ScratchDir scratch;
        const std::string in = scratch.Write("in.pic", c.picture);
        ToolRun run = RunTool(kSheetkit, {"photo", in, scratch.Path("photo.raw"), "--fit", "128x96"});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "sheetkit: " + in + ": " + c.message + "\n");
        // Nothing but the input may remain: no output under its final name, and no partly written
        // file under another.
        EXPECT_EQ(scratch.Names(), std::vector<std::string>{"in.pic"});
        // The limit is 307200 KB. A picture of 64 million pixels at 3 bytes each takes 187500 KB,
        // so one such buffer fits but two do not.
        EXPECT_LT(run.peakKb, 300 * 1024);
    }
}

}  // namespace
