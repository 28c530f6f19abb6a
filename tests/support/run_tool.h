// Runs a built converter as a user would: arguments in, standard output bytes
// and exit status out.
#pragma once

#include <string>
#include <vector>

struct ToolRun {
    std::string out;  // standard output, byte for byte
    std::string err;  // standard error
    int status;       // exit status, or -1 when the tool was killed by a signal
    long peakKb;      // the tool's largest resident set, in kB
};

ToolRun RunTool(const std::string &binary, const std::vector<std::string> &args,
                const std::string &stdoutPath = "");
// The same with standard output closed; out stays empty.
ToolRun RunToolWithStdoutClosed(const std::string &binary, const std::vector<std::string> &args);

// A scratch file that removes itself; its path has no "/" after the folder.
struct TempFile {
    explicit TempFile(const std::string &contents, const std::string &name = "sheet.raw");
    ~TempFile();
    TempFile(const TempFile &) = delete;
    TempFile &operator=(const TempFile &) = delete;
    std::string dir;
    std::string path;
};

// A scratch folder for a test's files, removed with everything in it.
struct ScratchDir {
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir &) = delete;
    ScratchDir &operator=(const ScratchDir &) = delete;
    std::string Path(const std::string &name) const { return path + "/" + name; }
    std::string Write(const std::string &name, const std::string &contents) const;  // returns the file's path
    std::vector<std::string> Names() const;                                         // sorted
    std::string path;
};

std::string ReadFile(const std::string &path);

// Banner lines 2 to 4 of a tool, taken from a real run of it with no
// arguments, so that tests compare everything else byte for byte. Checks the
// build date and time line's shape.
std::string BuiltOnLine(const std::string &binary);

// a with b's elements after its own: a command line put together.
std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string> &b);

// The text with every LF turned into CR LF, as a Windows program writes it.
std::string WithCrLf(const std::string &text);
