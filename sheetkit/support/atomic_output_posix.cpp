#include "support/atomic_output.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The temporary file that a signal handler removes. It is set and cleared
// with the signals blocked, so the handler sees a whole path or none.
const char *volatile g_tempPath = nullptr;
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_endingBefore[3];
struct sigaction g_fileSizeBefore;

void RemoveTempFileAndEnd(int sig)
{
    const char *path = g_tempPath;
    if (path)
        unlink(path);
    // The handler was reset to the default on entry: the signal, pending
    // until the handler returns, then ends the run as it would have.
    raise(sig);
}

// Holds the ending signals back while it lives, so the handler never sees
// the temporary path half set.
struct EndingSignalsBlocked {
    EndingSignalsBlocked()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (int sig : kEndingSignals)
            sigaddset(&ending, sig);
        sigprocmask(SIG_BLOCK, &ending, &before);
    }
    ~EndingSignalsBlocked() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    EndingSignalsBlocked(const EndingSignalsBlocked &) = delete;
    EndingSignalsBlocked &operator=(const EndingSignalsBlocked &) = delete;
    sigset_t before;
};

void GuardTempFile(const char *path)
{
    g_tempPath = path;
    struct sigaction removing {};
    removing.sa_handler = RemoveTempFileAndEnd;
    removing.sa_flags = SA_RESETHAND;
    sigemptyset(&removing.sa_mask);
    for (size_t i = 0; i < 3; ++i) {
        sigaction(kEndingSignals[i], nullptr, &g_endingBefore[i]);
        // A signal the caller ignores (as nohup does) stays ignored.
        if (g_endingBefore[i].sa_handler != SIG_IGN)
            sigaction(kEndingSignals[i], &removing, nullptr);
    }
    // Past a file-size limit, write then fails with EFBIG.
    struct sigaction ignoring {};
    ignoring.sa_handler = SIG_IGN;
    sigemptyset(&ignoring.sa_mask);
    sigaction(SIGXFSZ, &ignoring, &g_fileSizeBefore);
}

void UnguardTempFile()
{
    for (size_t i = 0; i < 3; ++i)
        sigaction(kEndingSignals[i], &g_endingBefore[i], nullptr);
    sigaction(SIGXFSZ, &g_fileSizeBefore, nullptr);
    g_tempPath = nullptr;
}

// The temporary name: the output's name and ".XXXXXX", the name cut short
// where it would pass the folder's limit.
std::string TempTemplate(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string::size_type nameStart = slash == std::string::npos ? 0 : slash + 1;
    long nameMax = pathconf(folder.c_str(), _PC_NAME_MAX);
    if (nameMax < 14)
        nameMax = NAME_MAX;
    const std::string suffix = ".XXXXXX";
    const size_t nameRoom = static_cast<size_t>(nameMax) - suffix.size();
    const size_t nameLength = path.size() - nameStart;
    return path.substr(0, nameStart + (nameLength < nameRoom ? nameLength : nameRoom)) + suffix;
}

}  // namespace

AtomicOutput::~AtomicOutput()
{
    Discard();
}

bool AtomicOutput::Open(const std::string &path, Fault *fault)
{
    path_ = path;
    tempPath_ = TempTemplate(path);
    int reason = 0;
    {
        EndingSignalsBlocked blocked;
        fd_ = mkstemp(&tempPath_[0]);
        reason = errno;
        if (fd_ >= 0)
            GuardTempFile(tempPath_.c_str());
    }
    if (fd_ < 0) {
        tempPath_.clear();
        return SetFault(fault, "can't write file: %s", strerror(reason));
    }

    // mkstemp makes the file private; give it the mode a plain create would.
    mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd_, 0666 & ~mask) != 0)
        return Fail(errno, fault);
    return true;
}

bool AtomicOutput::Write(const void *data, size_t size, Fault *fault)
{
    const char *bytes = static_cast<const char *>(data);
    for (size_t done = 0; done < size;) {
        ssize_t n = write(fd_, bytes + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(n < 0 ? errno : EIO, fault);
        done += static_cast<size_t>(n);
    }
    return true;
}

bool AtomicOutput::Commit(Fault *fault)
{
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0)
        return Fail(errno, fault);
    EndingSignalsBlocked blocked;
    if (rename(tempPath_.c_str(), path_.c_str()) != 0)
        return Fail(errno, fault);
    UnguardTempFile();
    tempPath_.clear();
    return true;
}

bool AtomicOutput::Fail(int reason, Fault *fault)
{
    Discard();
    return SetFault(fault, "can't write file: %s", strerror(reason));
}

void AtomicOutput::Discard()
{
    if (fd_ >= 0)
        close(fd_);
    fd_ = -1;
    if (tempPath_.empty())
        return;
    EndingSignalsBlocked blocked;
    unlink(tempPath_.c_str());
    UnguardTempFile();
    tempPath_.clear();
}
