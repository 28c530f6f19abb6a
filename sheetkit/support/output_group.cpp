/*
 * Gathers several outputs, puts them in place together and then removes stale files of an earlier
 * run. Each Open adds an output that the caller writes through the returned pointer; Commit comes
 * last. It checks the stale files before it commits anything, and deletes them only after the
 * commit succeeds, so a refusal or failed commit costs none of them.
 */
#include "sheetkit/support/output_group.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "sheetkit/support/input_file.h"
#include "common/platform/utf8_files.h"

namespace {

// Whether a file (or a link) stands at path: a folder or a device of that
// name is no output's and stays.
bool IsLeftFile(const std::string &path)
{
    std::error_code error;
    // Looks at a link itself, not its target, so a dangling link counts as left too.
    const std::filesystem::file_status status =
        std::filesystem::symlink_status(FilePath(path.c_str()), error);
    return !error && (std::filesystem::is_regular_file(status) || std::filesystem::is_symlink(status));
}

}  // namespace

AtomicOutput *OutputGroup::Open(const std::string &path, Fault *fault)
{
    // The group owns the output, and the pointer stays good when the vector grows. Both vectors
    // grow together, so CommitTogether's failed index also finds the path.
    outputs_.push_back(std::make_unique<AtomicOutput>());
    paths_.push_back(path);
    return outputs_.back()->Open(path, fault) ? outputs_.back().get() : nullptr;
}

bool OutputGroup::Commit(const std::vector<std::string> &removed, std::string *pathFailed, Fault *fault)
{
    std::vector<std::string> left;
    for (const std::string &path : removed) {
        if (!IsLeftFile(path))
            continue;
        std::string input;
        if (PathWasReadAsInput(path, &input)) {
            *pathFailed = path;
            return SetFault(fault,
                            "is left from an earlier, larger output and would be removed, but it is the "
                            "input %s: write the output to another file",
                            input.c_str());
        }
        left.push_back(path);
    }
    std::vector<AtomicOutput *> outputs;
    for (const std::unique_ptr<AtomicOutput> &output : outputs_)
        outputs.push_back(output.get());
    size_t ifailed = 0;
    if (!CommitTogether(outputs, &ifailed, fault)) {
        *pathFailed = paths_[ifailed];
        return false;
    }
    for (const std::string &path : left) {
        std::error_code error;
        // A file that has vanished meanwhile gives false without an error and is fine. On a real
        // error the new outputs are already in place.
        if (!std::filesystem::remove(FilePath(path.c_str()), error) && error) {
            *pathFailed = path;
            return SetFault(fault, "can't remove this file left from an earlier, larger output: %s",
                            error.message().c_str());
        }
    }
    return true;
}
