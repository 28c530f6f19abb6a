// Hostile files and streams, end to end: every converter gets the same inputs
// that no user means to give it, and each must end with a clear error and a
// non-zero status, or with exactly the text its rules give; never a crash, a
// hang or a read outside a buffer (the sanitizer build runs these too).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "glyphrake_run.h"
#include "pixbake_fixtures.h"
#include "run_tool.h"
#include "sheet_art.h"

namespace {

const std::string kPixbake = PIXBAKE_PATH;

// HostileInput's constructor turns each of these into a path. A value without a case there would
// leave the path empty, so add both together.
enum class Input {
    Directory,     // the input names a folder
    Pipe,          // /dev/fd/N of a pipe that holds a valid input, as <(cat file) gives
    EmptyFile,     // a file of 0 bytes
    DevNull,       // /dev/null
    Sparse3GiB,    // a file of 3 GiB made with truncate: no disk used, nothing to read
    OverlongPath,  // a path longer than PATH_MAX
    PercentName,   // a valid input whose name holds "%" conversions
    NewlineName,   // a valid input whose name holds a line end
    NonAsciiName,  // a valid input whose name holds bytes 0x80 and up, not all UTF-8
    MissingPercentName,  // no such file, and its name holds "%" and a line end
    AllFF,         // an input whose every byte is 0xFF
    Valid,         // a valid input, for the rows about standard output
};

// DevFull opens normally and fails on writing with "No space left on device"; Closed leaves no
// descriptor 1 at all, so writing fails with "Bad file descriptor".
enum class Stdout { Captured, DevFull, Closed };

// A row's input made real for one run; removes what it made.
class HostileInput {
public:
    // valid is the tool's own good input. Its contents go into the pipe and the oddly named files,
    // and its length alone sets the size of the AllFF file.
    HostileInput(Input input, const std::string &valid)
    {
        switch (input) {
        case Input::Directory: Make(""); path = file_->dir; break;
        case Input::Pipe: MakePipe(valid); break;
        case Input::EmptyFile: Make(""); break;
        case Input::DevNull: path = "/dev/null"; break;
        case Input::Sparse3GiB:
            Make("");
            if (truncate(path.c_str(), 3LL << 30) != 0)
                ADD_FAILURE() << "truncate failed";
            break;
        case Input::OverlongPath:
            path = "/tmp";
            // Each folder name is short, so it is the total length that makes opening fail with
            // "File name too long", before the missing folders matter.
            while (path.size() <= PATH_MAX)
                path += "/a-directory-that-is-not-there";
            // The .raw ending lets lint and chart accept the file type and get as far as opening
            // the path.
            path += "/input.raw";
            break;
        // Used as a printf format, this name would come out changed, and %n would write to memory;
        // the expected text keeps the name as it stands.
        case Input::PercentName: Make(valid, "%d%s%n%%.raw"); break;
        case Input::NewlineName: Make(valid, "new\nline.raw"); break;
        case Input::NonAsciiName: Make(valid, "gr\xC3\xBC\xC3\x9F-\xFF\xFE.raw"); break;
        case Input::MissingPercentName:
            // Makes a real folder, so that just the last part of the path is missing.
            Make("");
            path = file_->dir + "/%s%n\nmissing.raw";
            break;
        // Same length as the valid input, so that pixbake, which wants an exact byte count, still
        // goes on to the bytes.
        case Input::AllFF: Make(std::string(valid.size(), '\xFF')); break;
        case Input::Valid: Make(valid); break;
        }
    }
    ~HostileInput()
    {
        // The read end has to stay open through the run, since /dev/fd/N names a descriptor that
        // the tool inherits.
        if (pipeRead_ >= 0)
            close(pipeRead_);
    }
    std::string path;

private:
    void Make(const std::string &contents, const std::string &name = "input.raw")
    {
        file_ = std::make_unique<TempFile>(contents, name);
        path = file_->path;
    }
    // Nobody reads the pipe until the tool starts, so contents must fit in the pipe's buffer or
    // write would block for ever.
    void MakePipe(const std::string &contents)
    {
        int fds[2];
        if (pipe(fds) != 0 ||
            write(fds[1], contents.data(), contents.size()) != static_cast<ssize_t>(contents.size()))
            ADD_FAILURE() << "pipe failed";
        // With the write end still open, a tool that reads to the end of the stream would wait for
        // ever.
        close(fds[1]);
        pipeRead_ = fds[0];
        path = "/dev/fd/" + std::to_string(pipeRead_);
    }
    std::unique_ptr<TempFile> file_;
    // -1 means no pipe; a real descriptor may be 0, hence the >= 0 test in the destructor.
    int pipeRead_ = -1;
};

// Runs binary with its standard output closed, so the first file it opens
// takes descriptor 1.
ToolRun RunWithStdoutClosed(const std::string &binary, const std::vector<std::string> &args)
{
    TempFile errFile("", "stderr");
    pid_t pid = fork();
    if (pid == 0) {
        int errFd = open(errFile.path.c_str(), O_WRONLY);
        dup2(errFd, 2);
        close(errFd);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        close(devNull);
        close(1);
        std::vector<char *> argv{const_cast<char *>(binary.c_str())};
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);
    return ToolRun{"", ReadFile(errFile.path), WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1};
}

struct Row {
    const char *what;
    Input input;
    Stdout out;
    int status;
    // Standard output expected for the input's path; not checked unless
    // standard output is captured.
    std::function<std::string(const std::string &path)> expectedOut;
    std::string expectedErr;
};

// args builds the command line around the input's path, so one table runner can drive tools that
// also take sizes, subcommands or an output file.
struct Tool {
    std::string binary;
    std::string valid;  // a small valid input
    std::function<std::vector<std::string>(const std::string &path)> args;
};

void RunTable(const Tool &tool, const std::vector<Row> &rows)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        HostileInput input(row.input, tool.valid);
        const std::vector<std::string> args = tool.args(input.path);
        ToolRun run = row.out == Stdout::Closed ? RunWithStdoutClosed(tool.binary, args)
                      : row.out == Stdout::DevFull ? RunTool(tool.binary, args, "/dev/full")
                                                    : RunTool(tool.binary, args);
        EXPECT_EQ(run.status, row.status);
        if (row.out == Stdout::Captured) {
            EXPECT_EQ(run.out, row.expectedOut(input.path));
        }
        EXPECT_EQ(run.err, row.expectedErr);
    }
}

// The reporter formats its message into 1024 bytes, so a long path is cut.
std::string Cut(const std::string &message)
{
    // The last of the 1024 bytes is the terminating zero. Glyphrake's "can't open file" and its
    // opening quote take 17 characters, so 1006 characters of a long path survive and the closing
    // quote and line end are lost. A shorter message comes back unchanged.
    return message.substr(0, 1023);
}

// glyphrake's text for kTinySheet, named name, whose identifiers end in suffix.
std::string TinyFont(const std::string &name, const std::string &suffix)
{
    // name keeps the file name's own bytes, while suffix has them made fit for identifiers. The
    // pixel byte below is the space's four 0 bits, two 1 bits for "!" and two of padding: 0000 11
    // 00 is 0x0C. The columns start at 0 and 2 and end at 2 + 1 = 3.
    const std::string &s = suffix;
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
}

TEST(HostileInputs, Glyphrake)
{
    // The space cell's extent pixel gives digit width 2, ascent 1, descent 1;
    // the "!" is two ink pixels in a column.
    const Tool glyphrake{kGlyphrake,
                         SheetFromArt({"++++++",
                                       "+.:+#+",
                                       "+..+#+",
                                       "++++++"}),
                         [](const std::string &path) { return std::vector<std::string>{path}; }};
    auto failure = [](const std::string &message) {
        return [message](const std::string &) { return GlyphrakeFailure(message); };
    };
    auto cantOpen = [](const std::string &path) { return GlyphrakeFailure(Cut("can't open file \"" + path + "\"\n")); };
    auto font = [](const std::string &name, const std::string &suffix) {
        return [=](const std::string &) { return TinyFont(name, suffix); };
    };
    const std::string noSpace = "glyphrake: error writing standard output: No space left on device\n";
    const std::string badFd = "glyphrake: error writing standard output: Bad file descriptor\n";
    RunTable(glyphrake, {
        {"directory", Input::Directory, Stdout::Captured, 255, cantOpen, ""},
        {"pipe", Input::Pipe, Stdout::Captured, 255, failure("error reading image file\n"), ""},
        {"empty file", Input::EmptyFile, Stdout::Captured, 255,
         failure("Image frame doesn't make sense; width is 1?"), ""},
        {"/dev/null", Input::DevNull, Stdout::Captured, 255,
         failure("Image frame doesn't make sense; width is 1?"), ""},
        {"3 GiB sparse file", Input::Sparse3GiB, Stdout::Captured, 255,
         failure("image file is too large: 3221225472 bytes"), ""},
        {"path longer than PATH_MAX", Input::OverlongPath, Stdout::Captured, 255, cantOpen, ""},
        {"name with %", Input::PercentName, Stdout::Captured, 0, font("%d%s%n%%", "_d_s_n__"), ""},
        {"name with a line end", Input::NewlineName, Stdout::Captured, 0, font("new\nline", "new_line"), ""},
        {"name with non-ASCII bytes", Input::NonAsciiName, Stdout::Captured, 0,
         font("gr\xC3\xBC\xC3\x9F-\xFF\xFE", "gr_______"), ""},
        {"missing file, name with % and a line end", Input::MissingPercentName, Stdout::Captured, 255,
         cantOpen, ""},
        {"sheet of 0xFF bytes", Input::AllFF, Stdout::Captured, 255,
         failure("unknown pixel value -1 at offset 0"), ""},
        {"stdout /dev/full", Input::Valid, Stdout::DevFull, 255, nullptr, noSpace},
        {"stdout /dev/full, rejected sheet", Input::AllFF, Stdout::DevFull, 255, nullptr, ""},
        {"stdout closed", Input::Valid, Stdout::Closed, 255, nullptr, badFd},
        {"stdout closed, rejected sheet", Input::AllFF, Stdout::Closed, 255, nullptr, ""},
    });
}

TEST(HostileInputs, Pixbake)
{
    // A 2 x 1 photo: red, then green.
    const Tool pixbake{kPixbake, Photo({0xFF0000, 0x00FF00}), [](const std::string &path) {
                           return std::vector<std::string>{"2", "1", path};
                       }};
    auto failure = [](const std::string &message) {
        return [message](const std::string &) { return PixbakeFailure(message); };
    };
    auto cantOpen = [](const std::string &path) { return PixbakeFailure(Cut("could not open file " + path)); };
    auto photo = [](const std::string &row) {
        return [row](const std::string &) { return "{\n\t0x02, 0x01, // header \n\t" + row + "  // row 1\n};\n"; };
    };
    const std::string noSpace = "pixbake: error writing standard output: No space left on device\n";
    const std::string badFd = "pixbake: error writing standard output: Bad file descriptor\n";
    RunTable(pixbake, {
        {"directory", Input::Directory, Stdout::Captured, 255, cantOpen, ""},
        {"pipe", Input::Pipe, Stdout::Captured, 255, failure("file size is -1, but needs to be 6\n"), ""},
        {"empty file", Input::EmptyFile, Stdout::Captured, 255, failure("file size is 0, but needs to be 6\n"), ""},
        {"/dev/null", Input::DevNull, Stdout::Captured, 255, failure("file size is 0, but needs to be 6\n"), ""},
        {"3 GiB sparse file", Input::Sparse3GiB, Stdout::Captured, 255,
         failure("file size is 3221225472, but needs to be 6\n"), ""},
        {"path longer than PATH_MAX", Input::OverlongPath, Stdout::Captured, 255, cantOpen, ""},
        {"name with %", Input::PercentName, Stdout::Captured, 0, photo("0xE0, 0x1C,"), ""},
        {"name with a line end", Input::NewlineName, Stdout::Captured, 0, photo("0xE0, 0x1C,"), ""},
        {"name with non-ASCII bytes", Input::NonAsciiName, Stdout::Captured, 0, photo("0xE0, 0x1C,"), ""},
        {"missing file, name with % and a line end", Input::MissingPercentName, Stdout::Captured, 255,
         cantOpen, ""},
        {"photo of 0xFF bytes", Input::AllFF, Stdout::Captured, 0, photo("0xFF, 0xFF,"), ""},
        {"stdout /dev/full", Input::Valid, Stdout::DevFull, 255, nullptr, noSpace},
        {"stdout /dev/full, rejected photo", Input::EmptyFile, Stdout::DevFull, 255, nullptr, ""},
        {"stdout closed", Input::Valid, Stdout::Closed, 255, nullptr, badFd},
        {"stdout closed, rejected photo", Input::EmptyFile, Stdout::Closed, 255, nullptr, ""},
    });
}

}  // namespace
