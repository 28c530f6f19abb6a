// An output file written whole or not at all: the pieces go to a temporary
// file in the same folder, which replaces the target only once all of it is
// written (on Linux by rename, on Windows by MoveFileExW with replace).
// On Linux, what is not a plain file of ours to rename over is written
// otherwise: a device, FIFO or socket (and a name for one of this run's open
// descriptors, such as /dev/stdout) is written through; a symbolic link is
// followed and the file it names replaced; an existing file keeps its mode,
// and one with several hard links, or whose owner could not be kept, is
// rewritten in place from the finished temporary file, with a note that says
// so. A file this run read as an input is never written.
#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstddef>
#include <string>
#include <vector>

#include "common/fault.h"

// An output file written piece by piece. Until Commit, the pieces go to a
// temporary file beside path (its name within the folder's name limit),
// which SIGINT, SIGTERM and SIGHUP remove before they end the run; a
// file-size limit fails the write instead of killing the run. On Windows,
// Ctrl+C, Ctrl+Break and closing the console remove it, and a target that
// another program holds open is reported and left as it was. Up to
// ctempOpenMost at once.
constexpr size_t ctempOpenMost = 300;

class AtomicOutput {
public:
    AtomicOutput() = default;
    AtomicOutput(const AtomicOutput &) = delete;
    AtomicOutput &operator=(const AtomicOutput &) = delete;
    ~AtomicOutput();  // removes the temporary file unless committed

    bool Open(const std::string &path, Fault *fault);
    bool Write(const void *data, size_t size, Fault *fault);
    bool Commit(Fault *fault);
    // Whether Commit can replace the target as things stand: false, with the
    // fault, for a file that another program holds open on Windows.
    bool Replaceable(Fault *fault);

private:
    bool Fail(int reason, Fault *fault);
    void Discard();

    std::string path_;
#ifdef _WIN32
    std::wstring tempPath_;
    void *handle_ = nullptr;  // the temporary file's HANDLE
#else
    enum class Way { replace, inPlace, through };
    bool OpenThrough(int fd, Fault *fault);
    bool OpenTemporary(const std::string &beside, const struct stat *existing, Fault *fault);
    bool CopyInPlace(Fault *fault);

    std::string target_;  // the file replaced: path_ with its links followed
    std::string tempPath_;
    Way way_ = Way::replace;
    const char *whyInPlace_ = "";
    int fd_ = -1;
#endif
};

// Commits the outputs in order, with the signals and console events that
// end the run held back until the last is done, so that a run stopped by one
// leaves every target old or every target new. The first that fails stops
// it, at *ifailed; those after it are not committed.
bool CommitTogether(const std::vector<AtomicOutput *> &outputs, size_t *ifailed, Fault *fault);
