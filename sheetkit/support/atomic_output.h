// An output file written whole or not at all: the pieces go to a temporary
// file in the same folder, which replaces the target only once all of it is
// written (on Linux by rename, on Windows by MoveFileExW with replace).
#pragma once

#include <cstddef>
#include <string>

#include "fault.h"

// An output file written piece by piece. Until Commit, the pieces go to a
// temporary file beside path (its name within the folder's name limit),
// which SIGINT, SIGTERM and SIGHUP remove before they end the run; a
// file-size limit fails the write instead of killing the run. On Windows,
// Ctrl+C, Ctrl+Break and closing the console remove it, and a target that
// another program holds open is reported and left as it was. One at a time.
class AtomicOutput {
public:
    AtomicOutput() = default;
    AtomicOutput(const AtomicOutput &) = delete;
    AtomicOutput &operator=(const AtomicOutput &) = delete;
    ~AtomicOutput();  // removes the temporary file unless committed

    bool Open(const std::string &path, Fault *fault);
    bool Write(const void *data, size_t size, Fault *fault);
    bool Commit(Fault *fault);

private:
    bool Fail(int reason, Fault *fault);
    void Discard();

    std::string path_;
#ifdef _WIN32
    std::wstring tempPath_;
    void *handle_ = nullptr;  // the temporary file's HANDLE
#else
    std::string tempPath_;
    int fd_ = -1;
#endif
};
