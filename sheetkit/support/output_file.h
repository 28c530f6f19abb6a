// Output files are written to a temporary file in the same folder that is
// renamed over the target, so a failed or killed run leaves no half file.
#pragma once

#include <cstddef>
#include <string>

#include "fault.h"

// An output file written piece by piece. Until Commit, the pieces go to a
// temporary file beside path (its name within the folder's name limit),
// which SIGINT, SIGTERM and SIGHUP remove before they end the run; a
// file-size limit fails the write instead of killing the run. One at a time.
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
    std::string tempPath_;
    int fd_ = -1;
};

bool WriteFileAtomically(const std::string &path, const std::string &contents, Fault *fault);
