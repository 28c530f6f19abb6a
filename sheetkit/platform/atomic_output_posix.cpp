#include "sheetkit/platform/atomic_output.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "sheetkit/support/input_file.h"
#include "sheetkit/support/run_output.h"

namespace {

// The temporary files that a signal handler removes, one slot each for the
// outputs open at once. A slot is set and cleared with the signals blocked,
// so the handler sees a whole path or none.
const char *volatile g_tempPaths[ctempOpenMost];
size_t g_ctempGuarded = 0;
const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction g_endingBefore[3];
struct sigaction g_fileSizeBefore;

void RemoveTempFilesAndEnd(int sig)
{
    for (size_t i = 0; i < ctempOpenMost; ++i) {
        const char *path = g_tempPaths[i];
        if (path)
            unlink(path);
    }
    // The handler was reset to the default on entry: the signal, pending
    // until the handler returns, then ends the run as it would have.
    raise(sig);
}

// Holds the ending signals back while it lives, so the handler never sees
// a temporary path half set.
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

// With the signals blocked: the first guarded file sets the handlers, the
// last one unguarded puts back those from before. False when every slot is
// taken.
bool GuardTempFile(const char *path)
{
    size_t slot = 0;
    while (slot < ctempOpenMost && g_tempPaths[slot])
        ++slot;
    if (slot == ctempOpenMost)
        return false;
    g_tempPaths[slot] = path;
    if (g_ctempGuarded++ > 0)
        return true;
    struct sigaction removing {};
    removing.sa_handler = RemoveTempFilesAndEnd;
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
    return true;
}

void UnguardTempFile(const char *path)
{
    for (size_t i = 0; i < ctempOpenMost; ++i) {
        if (g_tempPaths[i] == path) {
            g_tempPaths[i] = nullptr;
            if (--g_ctempGuarded > 0)
                return;
            for (size_t j = 0; j < 3; ++j)
                sigaction(kEndingSignals[j], &g_endingBefore[j], nullptr);
            sigaction(SIGXFSZ, &g_fileSizeBefore, nullptr);
            return;
        }
    }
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

std::string FolderOf(const std::string &path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Whether path is the name /proc gives one of this run's open descriptors
// (where /dev/stdout and /dev/fd/N lead), and which: such a link names the
// open file, not a path, so the descriptor itself is written.
bool IsOwnDescriptorName(const std::string &path, int *descriptor)
{
    const std::string::size_type slash = path.rfind('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos)
        return false;
    char *folder = realpath(FolderOf(path).c_str(), nullptr);
    char *own = realpath("/proc/self/fd", nullptr);
    const bool same = folder && own && strcmp(folder, own) == 0;
    free(folder);
    free(own);
    if (same)
        *descriptor = atoi(name.c_str());
    return same;
}

// Follows the symbolic links that path is, as far as they lead, to the name
// of the file to write (which may not exist yet), or to one of this run's
// descriptors (descriptor >= 0).
bool FollowLinks(const std::string &path, std::string *target, int *descriptor, int *reason)
{
    std::string current = path;
    *descriptor = -1;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat link;
        if (lstat(current.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
            *target = current;
            return true;
        }
        if (IsOwnDescriptorName(current, descriptor))
            return true;
        char linked[PATH_MAX];
        const ssize_t n = readlink(current.c_str(), linked, sizeof linked);
        if (n < 0 || static_cast<size_t>(n) == sizeof linked) {
            *reason = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string next(linked, static_cast<size_t>(n));
        const std::string::size_type slash = current.rfind('/');
        current = next[0] == '/' || slash == std::string::npos ? next : current.substr(0, slash + 1) + next;
    }
    *reason = ELOOP;
    return false;
}

}  // namespace

AtomicOutput::~AtomicOutput()
{
    Discard();
}

bool AtomicOutput::Open(const std::string &path, Fault *fault)
{
    path_ = path;
    way_ = Way::replace;
    int descriptor = -1, reason = 0;
    if (!FollowLinks(path, &target_, &descriptor, &reason))
        return SetFault(fault, "can't write file: %s", strerror(reason));
    if (descriptor >= 0) {
        const int fd = fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
        if (fd < 0)
            return SetFault(fault, "can't write file: %s", strerror(errno));
        return OpenThrough(fd, fault);
    }
    struct stat existing;
    if (stat(target_.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            return SetFault(fault, "can't write file: %s", strerror(errno));
        return OpenTemporary(target_, nullptr, fault);
    }
    if (!S_ISREG(existing.st_mode)) {
        const int fd = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return SetFault(fault, "can't write file: %s", strerror(errno));
        return OpenThrough(fd, fault);
    }
    std::string input;
    if (WasReadAsInput(existing.st_dev, existing.st_ino, &input))
        return SetFault(fault, "is the same file as the input %s: write the output to another file",
                        input.c_str());
    // Renaming over a file needs only the folder's permission; the file's
    // own says whether it is to be written.
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        return SetFault(fault, "can't write file: %s", strerror(errno));
    return OpenTemporary(target_, &existing, fault);
}

bool AtomicOutput::OpenThrough(int fd, Fault *)
{
    way_ = Way::through;
    fd_ = fd;
    return true;
}

namespace {

// Makes the temporary file from the template tempPath, guarded.
int MakeTemporary(std::string *tempPath, int *reason)
{
    EndingSignalsBlocked blocked;
    const int fd = mkstemp(&(*tempPath)[0]);
    *reason = errno;
    if (fd >= 0 && !GuardTempFile(tempPath->c_str())) {
        unlink(tempPath->c_str());
        close(fd);
        *reason = EMFILE;
        return -1;
    }
    return fd;
}

}  // namespace

bool AtomicOutput::OpenTemporary(const std::string &beside, const struct stat *existing, Fault *fault)
{
    tempPath_ = TempTemplate(beside);
    int reason = 0;
    fd_ = MakeTemporary(&tempPath_, &reason);
    // A file that may be written in a folder that takes no new file is
    // written in place, from a temporary file where one can be made.
    if (fd_ < 0 && existing && reason == EACCES) {
        const char *tmp = getenv("TMPDIR");
        const std::string::size_type slash = beside.rfind('/');
        tempPath_ = TempTemplate(std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/" +
                                 (slash == std::string::npos ? beside : beside.substr(slash + 1)));
        fd_ = MakeTemporary(&tempPath_, &reason);
        if (fd_ >= 0) {
            way_ = Way::inPlace;
            whyInPlace_ = "as its folder takes no new file";
            return true;
        }
        reason = EACCES;
    }
    if (fd_ < 0) {
        tempPath_.clear();
        return SetFault(fault, "can't write file: %s", strerror(reason));
    }

    if (!existing) {
        // mkstemp makes the file private; give it the mode a plain create would.
        mode_t mask = umask(0);
        umask(mask);
        if (fchmod(fd_, 0666 & ~mask) != 0)
            return Fail(errno, fault);
        return true;
    }
    // A rename would part the file's names, or give it another owner: then
    // the finished temporary file is copied into it instead.
    struct stat made;
    if (fstat(fd_, &made) != 0)
        return Fail(errno, fault);
    if (existing->st_nlink > 1) {
        way_ = Way::inPlace;
        whyInPlace_ = "to keep its hard links";
    } else if ((made.st_uid != existing->st_uid || made.st_gid != existing->st_gid) &&
               fchown(fd_, existing->st_uid, existing->st_gid) != 0) {
        way_ = Way::inPlace;
        whyInPlace_ = "to keep its owner";
    } else if (fchmod(fd_, existing->st_mode & 01777) != 0) {  // set-ID bits are not passed to data
        return Fail(errno, fault);
    }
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
    if (way_ == Way::inPlace)
        return CopyInPlace(fault);
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0)
        return Fail(errno, fault);
    if (way_ == Way::through)
        return true;
    EndingSignalsBlocked blocked;
    if (rename(tempPath_.c_str(), target_.c_str()) != 0)
        return Fail(errno, fault);
    UnguardTempFile(tempPath_.c_str());
    tempPath_.clear();
    return true;
}

bool AtomicOutput::CopyInPlace(Fault *fault)
{
    const off_t size = lseek(fd_, 0, SEEK_END);
    if (size < 0)
        return Fail(errno, fault);
    const int out = open(target_.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (out < 0)
        return Fail(errno, fault);
    // The room first, so that the copy cannot run out of space half way.
    struct stat before;
    if (fstat(out, &before) != 0) {
        close(out);
        return Fail(errno, fault);
    }
    const int room = size > before.st_size ? posix_fallocate(out, 0, size) : 0;
    if (room != 0 && room != EOPNOTSUPP && room != EINVAL) {
        // The old contents stay; the size fallocate may have left is undone
        // where it can be.
        const int undone = ftruncate(out, before.st_size);
        static_cast<void>(undone);
        close(out);
        return Fail(room, fault);
    }
    int reason = 0;
    {
        // A signal that would end the run waits for the copy to finish.
        EndingSignalsBlocked blocked;
        char chunk[65536];
        for (off_t done = 0; done < size && reason == 0;) {
            const ssize_t n =
                pread(fd_, chunk, static_cast<size_t>(std::min<off_t>(size - done, sizeof chunk)), done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                reason = n < 0 ? errno : EIO;
                break;
            }
            for (ssize_t put = 0; put < n && reason == 0;) {
                const ssize_t m = pwrite(out, chunk + put, static_cast<size_t>(n - put), done + put);
                if (m < 0 && errno == EINTR)
                    continue;
                if (m <= 0)
                    reason = m < 0 ? errno : EIO;
                else
                    put += m;
            }
            done += n;
        }
        if (reason == 0 && ftruncate(out, size) != 0)
            reason = errno;
        if (close(out) != 0 && reason == 0)
            reason = errno;
    }
    Discard();
    if (reason != 0)
        return SetFault(fault,
                        "can't write file: %s; it was being rewritten in place and may be left incomplete",
                        strerror(reason));
    RunMessages().Printf("sheetkit: %s: rewritten in place %s, not replaced atomically\n", path_.c_str(),
                         whyInPlace_);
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
    UnguardTempFile(tempPath_.c_str());
    tempPath_.clear();
}

bool AtomicOutput::Replaceable(Fault *)
{
    // Open found what stands at the path; nothing holds a file on Linux.
    return true;
}

bool CommitTogether(const std::vector<AtomicOutput *> &outputs, size_t *ifailed, Fault *fault)
{
    EndingSignalsBlocked blocked;
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (!outputs[i]->Commit(fault)) {
            *ifailed = i;
            return false;
        }
    }
    return true;
}
