/*
 * Runs a tool's main() inside the fuzzing process, with stdout and stderr swapped for memory
 * streams and its file and heap calls recorded. RunToolMain turns recording on just around that
 * call; outside it the four wrappers pass straight through. What remains in the two sets
 * afterwards is a finding after a normal return, or is released after a ToolExit. This state is
 * global and unlocked, so runs must not overlap or nest.
 */
#include "fuzz/tool_process.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "fuzz/tool_exit.h"

// The fuzz targets that run a main() link with -Wl,--wrap for these four, so
// the tools' own calls come here while the real ones stay reachable.
extern "C" {
FILE *__real_fopen(const char *path, const char *mode);
int __real_fclose(FILE *file);
void *__real_malloc(size_t size);
void __real_free(void *block);
}

namespace {

bool g_tracking = false;
std::set<FILE *> *g_files;
std::set<void *> *g_blocks;

}  // namespace

extern "C" FILE *__wrap_fopen(const char *path, const char *mode)
{
    FILE *file = __real_fopen(path, mode);
    if (g_tracking && file)
        g_files->insert(file);
    return file;
}

extern "C" int __wrap_fclose(FILE *file)
{
    // Erasing before the real close means a second fclose of the same stream finds no entry and is
    // reported.
    if (g_tracking && g_files->erase(file) == 0)
        FuzzFinding("fclose of a file the tool did not open");
    return __real_fclose(file);
}

extern "C" void *__wrap_malloc(size_t size)
{
    void *block = __real_malloc(size);
    if (g_tracking && block)
        g_blocks->insert(block);
    return block;
}

extern "C" void __wrap_free(void *block)
{
    // Freeing null is allowed. Only malloc blocks are recorded, so freeing one from calloc during
    // a run also ends here.
    if (g_tracking && block && g_blocks->erase(block) == 0)
        FuzzFinding("free of a block the tool did not allocate");
    __real_free(block);
}

ToolEnd RunToolMain(int (*toolMain)(int, char **), const std::vector<std::string> &args)
{
    static std::set<FILE *> files;
    static std::set<void *> blocks;
    g_files = &files;
    g_blocks = &blocks;

    // A private copy gives main() writable arguments; argv points into these strings, so words
    // must not change afterwards.
    std::vector<std::string> words = args;
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    char *text = nullptr;
    size_t cbText = 0;
    char *errText = nullptr;
    size_t cbErrText = 0;
    FILE *savedStdout = stdout;
    FILE *savedStderr = stderr;
    stdout = open_memstream(&text, &cbText);
    stderr = open_memstream(&errText, &cbErrText);
    if (!stdout || !stderr)
        FuzzFinding("open_memstream failed");

    ToolEnd end;
    g_tracking = true;
    try {
        // Keeps the low eight bits, as a shell does: -1 becomes 255 and 256 becomes 0.
        end.status = toolMain(static_cast<int>(words.size()), argv.data()) & 0xFF;
    } catch (const ToolExit &exit) {
        end.reported = true;
        end.message = exit.message;
        end.status = 255;
    }
    // Must precede the fclose calls below: the memory streams were never recorded, so closing them
    // while tracking would be a finding.
    g_tracking = false;

    // Closing flushes the streams and settles text and cbText; the buffers then belong to this
    // function.
    fclose(stdout);
    fclose(stderr);
    stdout = savedStdout;
    stderr = savedStderr;
    end.out.assign(text, cbText);
    end.err.assign(errText, cbErrText);
    free(text);
    free(errText);

    if (!end.reported && (!files.empty() || !blocks.empty()))
        FuzzFinding("a run that ended normally left a file open or a block allocated");
    for (FILE *file : files)
        __real_fclose(file);
    for (void *block : blocks)
        __real_free(block);
    // The sets are static, so stale entries would be blamed on the next run.
    files.clear();
    blocks.clear();
    return end;
}

std::string CaptureStandardOutput(void (*run)(void *context), void *context)
{
    char *text = nullptr;
    size_t cbText = 0;
    FILE *savedStdout = stdout;
    stdout = open_memstream(&text, &cbText);
    if (!stdout)
        FuzzFinding("open_memstream failed");
    try {
        run(context);
    } catch (...) {
        // Restores stdout before passing the exception on, so a ToolExit still reaches the caller.
        fclose(stdout);
        stdout = savedStdout;
        free(text);
        throw;
    }
    fclose(stdout);
    stdout = savedStdout;
    std::string out(text, cbText);
    free(text);
    return out;
}

namespace {

struct Scratch {
    std::string path;
    Scratch()
    {
        char name[] = "/tmp/lcd-fuzz-XXXXXX";
        if (!mkdtemp(name))
            FuzzFinding("mkdtemp failed");
        path = name;
    }
    ~Scratch()
    {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

}  // namespace

const std::string &ScratchFolder()
{
    static Scratch scratch;
    return scratch.path;
}

MemoryFile::MemoryFile(const char *name) : fd_(memfd_create("fuzz-input", 0))
{
    if (fd_ < 0)
        FuzzFinding("memfd_create failed");
    path_ = "/proc/self/fd/" + std::to_string(fd_);
    if (name) {
        std::string link = ScratchFolder() + "/" + name;
        // symlink fails on an existing name, so each name can be used once per process.
        if (symlink(path_.c_str(), link.c_str()) != 0)
            FuzzFinding("cannot name the input file");
        path_ = link;
    }
}

void MemoryFile::Fill(const void *data, size_t size)
{
    // Truncating first drops the previous input's tail: 4 bytes after 10 leave a 4-byte file.
    if (ftruncate(fd_, 0) != 0 || pwrite(fd_, data, size, 0) != static_cast<ssize_t>(size))
        FuzzFinding("cannot fill the input file");
}

std::string ReadWholeFileOrEmpty(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}
