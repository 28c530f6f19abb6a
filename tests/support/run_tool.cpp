/*
 * Runs a tool in a child process and collects its output, exit status and peak memory, and keeps
 * the scratch files that tests feed it. RunTool and RunToolWithStdoutClosed differ only in the
 * descriptor they hand to Run, which does the fork, the exec and the collecting. BuiltOnLine is
 * itself a RunTool call whose output is searched. Setup failures in the parent throw; a tool that
 * cannot be started shows up as status 127.
 */
#include "tests/support/run_tool.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Reads from the descriptor's current offset to the end, so the caller rewinds first.
std::string Slurp(int fd)
{
    std::string data;
    char chunk[65536];
    ssize_t n;
    while ((n = read(fd, chunk, sizeof chunk)) > 0)
        data.append(chunk, static_cast<size_t>(n));
    return data;
}

constexpr int kCaptureStdout = -2;
constexpr int kCloseStdout = -1;  // the first file the tool opens then takes descriptor 1

// Runs binary with stdoutFd as its standard output, or one of the two above.
ToolRun Run(const std::string &binary, const std::vector<std::string> &args, int stdoutFd)
{
    // Output goes to files, not pipes, so the tool can write any amount to both streams while the
    // parent just waits; a full pipe would block it.
    char outName[] = "/tmp/runtool-out-XXXXXX";
    char errName[] = "/tmp/runtool-err-XXXXXX";
    int outFd = mkstemp(outName);
    int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        throw std::runtime_error("mkstemp failed");

    pid_t pid = fork();
    if (pid == 0) {
        // Descriptors 0 and 2 are both filled before 1 is closed, which leaves 1 as the lowest
        // free number for the tool's next open.
        dup2(errFd, 2);
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, 0);
        if (stdoutFd == kCloseStdout)
            close(1);
        else
            dup2(stdoutFd == kCaptureStdout ? outFd : stdoutFd, 1);
        std::vector<char *> argv;
        argv.push_back(const_cast<char *>(binary.c_str()));
        for (const std::string &arg : args)
            argv.push_back(const_cast<char *>(arg.c_str()));
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and the stdio buffers
        // copied from the test process, which would otherwise be flushed twice.
        _exit(127);
    }
    int wstatus = 0;
    struct rusage usage {};
    // wait4 reports the usage of this child alone, so peakKb is not mixed with that of tools run
    // earlier.
    wait4(pid, &wstatus, 0, &usage);

    ToolRun run;
    run.peakKb = usage.ru_maxrss;
    // The child wrote through the same open files, so their shared offsets stand at the end of its
    // output.
    lseek(outFd, 0, SEEK_SET);
    lseek(errFd, 0, SEEK_SET);
    run.out = Slurp(outFd);
    run.err = Slurp(errFd);
    run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
    close(outFd);
    close(errFd);
    unlink(outName);
    unlink(errName);
    return run;
}

}  // namespace

ToolRun RunTool(const std::string &binary, const std::vector<std::string> &args,
                const std::string &stdoutPath)
{
    if (stdoutPath.empty())
        return Run(binary, args, kCaptureStdout);
    // Opened without O_CREAT or O_TRUNC: the path must exist already, as a device such as
    // /dev/full does. The result's out is empty then, since the output went to the target.
    int target = open(stdoutPath.c_str(), O_WRONLY);
    if (target < 0)
        throw std::runtime_error("can't open " + stdoutPath);
    ToolRun run = Run(binary, args, target);
    close(target);
    return run;
}

ToolRun RunToolWithStdoutClosed(const std::string &binary, const std::vector<std::string> &args)
{
    return Run(binary, args, kCloseStdout);
}

TempFile::TempFile(const std::string &contents, const std::string &name)
{
    char dirName[] = "/tmp/lcdtest-XXXXXX";
    if (!mkdtemp(dirName))
        throw std::runtime_error("mkdtemp failed");
    // Each instance has a folder of its own, so files of the same name in several tests do not
    // collide.
    dir = dirName;
    path = dir + "/" + name;
    std::ofstream(path, std::ios::binary) << contents;
}

TempFile::~TempFile()
{
    // The file goes first, because rmdir removes only an empty folder.
    unlink(path.c_str());
    rmdir(dir.c_str());
}

ScratchDir::ScratchDir()
{
    char name[] = "/tmp/lcdscratch-XXXXXX";
    if (!mkdtemp(name))
        throw std::runtime_error("mkdtemp failed");
    path = name;
}

ScratchDir::~ScratchDir()
{
    // With an error_code remove_all reports a file system error there; an exception leaving a
    // destructor would end the process.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

std::string ScratchDir::Write(const std::string &name, const std::string &contents) const
{
    // The stream is a temporary that closes at the end of this statement, so the contents are
    // written out before the path is returned.
    std::ofstream(Path(name), std::ios::binary) << contents;
    return Path(name);
}

std::vector<std::string> ScratchDir::Names() const
{
    std::vector<std::string> names;
    for (const auto &entry : std::filesystem::directory_iterator(path))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order; sorting lets tests compare the list directly.
    // Subfolders appear by name but are not entered.
    std::sort(names.begin(), names.end());
    return names;
}

std::string ReadFile(const std::string &path)
{
    // A file that cannot be opened reads as an empty string, just as an empty file does.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream data;
    data << in.rdbuf();
    return data.str();
}

namespace {

// "Mmm dd yyyy at hh:mm:ss", the day with a blank for a leading zero.
bool IsBuildStamp(const std::string &stamp)
{
    static const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
    if (stamp.size() != 23 || months.find(stamp.substr(0, 3)) % 3 != 0)
        return false;
    // The length check above keeps every index used below, up to 22, inside the string.
    auto digit = [&](size_t i) {
        return stamp[i] >= '0' && stamp[i] <= '9';
    };
    bool day = stamp[3] == ' ' && (stamp[4] == ' ' || digit(4)) && digit(5);
    bool year = stamp[6] == ' ' && digit(7) && digit(8) && digit(9) && digit(10);
    bool time = stamp.compare(11, 4, " at ") == 0 && digit(15) && digit(16) && stamp[17] == ':' &&
                digit(18) && digit(19) && stamp[20] == ':' && digit(21) && digit(22);
    return day && year && time;
}

}  // namespace

std::string BuiltOnLine(const std::string &binary)
{
    ToolRun run = RunTool(binary, {});
    const std::string lead = "\nBuilt on ";
    size_t begin = run.out.find(lead);
    // The search starts past the newline that opens lead, so it finds the one that ends the line.
    size_t end = begin == std::string::npos ? begin : run.out.find('\n', begin + 1);
    if (end == std::string::npos ||
        !IsBuildStamp(run.out.substr(begin + lead.size(), end - begin - lead.size())))
        throw std::runtime_error("no build date line in: " + run.out);
    // Leaves out the newline before "Built on" and keeps the one after the date; callers rely on
    // the line being complete.
    return run.out.substr(begin + 1, end - begin);
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string> &b)
{
    // a is the function's own copy, so the caller's list stays as it was.
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string WithCrLf(const std::string &text)
{
    std::string out;
    for (char c : text) {
        // "a\nb" becomes "a\r\nb". A CR already in the text is copied as it is.
        if (c == '\n')
            out += '\r';
        out += c;
    }
    return out;
}
