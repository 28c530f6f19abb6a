// Several output files replaced together: every path is checked and every
// file written to its temporary file before any target is replaced, so a
// refused path, a full disk or a failed write leaves all the targets as
// they were.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "common/fault.h"
#include "sheetkit/platform/atomic_output.h"

class OutputGroup {
public:
    // The output for path, its target checked now as AtomicOutput::Open
    // checks it; nullptr, with the fault, when it can't be written.
    AtomicOutput *Open(const std::string &path, Fault *fault);

    // Replaces every target (see CommitTogether), then removes each file of
    // removed that exists: files left from an earlier, larger output, each
    // checked first, so that none is an input of this run. *pathFailed is the
    // path the fault is about.
    bool Commit(const std::vector<std::string> &removed, std::string *pathFailed, Fault *fault);

private:
    std::vector<std::unique_ptr<AtomicOutput>> outputs_;
    std::vector<std::string> paths_;
};
