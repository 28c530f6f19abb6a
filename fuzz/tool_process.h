// Runs a tool's main() inside the fuzzer as if it were its own process: its
// standard output and error go to memory, the reporter's exit comes back as the end
// of the run, and what a real exit would leave to the system (open files,
// heap blocks taken with malloc) is released afterwards.
#pragma once

#include <string>
#include <vector>

struct ToolEnd {
    bool reported = false;  // ended through the reporter
    std::string message;    // the reporter's message, when it did
    int status = 0;         // exit status as a shell sees it
    std::string out;        // everything written to standard output
    std::string err;        // everything written to standard error
};

// args[0] is the program's name. A run that returns normally must have closed
// every file and freed every block it took; anything else is a finding.
ToolEnd RunToolMain(int (*toolMain)(int, char **), const std::vector<std::string> &args);

// What run writes to standard output while it runs.
std::string CaptureStandardOutput(void (*run)(void *context), void *context);

// A folder of the fuzz target's own for the files a run writes; removed with
// everything in it when the target ends.
const std::string &ScratchFolder();

// A file that lives in memory and has a path the tools can open. A name
// gives it that name in ScratchFolder(), for tools that look at the
// extension.
class MemoryFile {
public:
    explicit MemoryFile(const char *name = nullptr);
    void Fill(const void *data, size_t size);
    const std::string &Path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

// The whole content of a file, or "" when it cannot be read.
std::string ReadWholeFileOrEmpty(const std::string &path);
