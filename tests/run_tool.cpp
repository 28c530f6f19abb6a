/*
 * Helpers for tests: they run a program and capture its exit status, stdout and stderr, keep a
 * fixture in a temporary directory of its own, and read files back whole. RunTool sends output to
 * temporary files, which the parent reads with Slurp once the child has ended. BuiltOnLine goes
 * through RunTool to pull the build date line out of a program's output.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>

namespace {

std::string Slurp(int fd)
{
    std::string data;
    char chunk[65536];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        data.append(chunk, static_cast<size_t>(n));
    return data;
}

}  // namespace

ToolRun RunTool(const std::string &binary, const std::vector<std::string> &args,
                const std::string &stdoutPath)
{
    char outName[] = "/tmp/runtool-out-XXXXXX";
    char errName[] = "/tmp/runtool-err-XXXXXX";
    int outFd = mkstemp(outName);
    int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        throw std::runtime_error("mkstemp failed");

    pid_t pid = fork();
    if (pid == 0) {
        // A given stdoutPath must already exist, since open gets no O_CREAT; run.out then stays
        // empty.
        int target = stdoutPath.empty() ? outFd : open(stdoutPath.c_str(), O_WRONLY);
        dup2(target, 1);
        dup2(errFd, 2);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(binary.c_str()));
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached when execv fails, so the caller sees status 127; _exit skips flushing stdio
        // buffers copied from the parent.
        _exit(127);
    }
    int wstatus = 0;
    waitpid(pid, &wstatus, 0);

    ToolRun run;
    // Parent and child share one file offset, which the child's writes have moved, so rewind
    // before reading.
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    run.out = Slurp(outFd);
    run.err = Slurp(errFd);
    // A child ended by a signal has no exit code and gives -1.
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    close(outFd);
    close(errFd);
    unlink(outName);
    unlink(errName);
    return run;
}

TempFile::TempFile(const std::string &contents, const std::string &name)
{
    char dirName[] = "/tmp/lcdtest-XXXXXX";
    if (!mkdtemp(dirName))
        throw std::runtime_error("mkdtemp failed");
    dir = dirName;
    path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
}

TempFile::~TempFile()
{
    unlink(path.c_str());
    rmdir(dir.c_str());
}

// A file that can't be opened yields an empty string, not an error.
std::string ReadFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

std::string BuiltOnLine(const std::string &binary)
{
    ToolRun run = RunTool(binary, {});
    std::smatch match;
    static const std::regex line(
        "\nBuilt on ((Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] [0-9]{4}) at "
        "([0-2][0-9]:[0-5][0-9]:[0-6][0-9])\n");
    if (!std::regex_search(run.out, match, line))
        throw std::runtime_error("no build date line in: " + run.out);
    // Drops the newline that ties the match to the start of a line.
    return match.str(0).substr(1);
}
