/*
 * Reads whole inputs and remembers which files they were, so that output code can ask before it
 * replaces or removes one. Both ReadWholeFile overloads go through ReadInto, which opens the file,
 * notes its identity, lets the caller judge the lead and then reads the rest. The identities go
 * into the CommandRunInputs that g_run points to, and the lookups search that same list.
 */
#include "sheetkit/support/input_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "sheetkit/platform/file_identity.h"
#include "sheetkit/platform/file_status.h"
#include "common/platform/utf8_files.h"
#include "common/platform/windows_device_names.h"

namespace {

// The innermost live run, not owned; null outside a run, when Record drops what it gets and
// FindInput finds nothing.
CommandRunInputs *g_run = nullptr;

void Record(uint64_t device, uint64_t inode, const std::string &path)
{
    if (g_run)
        g_run->inputs.push_back({device, inode, path});
}

// A file read under several names is reported by the first; *path is left alone when nothing
// matches.
bool FindInput(uint64_t device, uint64_t inode, std::string *path)
{
    if (!g_run)
        return false;
    for (const InputRead &input : g_run->inputs) {
        if (input.device == device && input.inode == inode) {
            *path = input.path;
            return true;
        }
    }
    return false;
}

// Every reader holds sizes and offsets in 32 bits, as glyphrake does.
template <typename Bytes>
bool ReadInto(const std::string &path, Bytes *contents, Fault *fault, const LeadCheck &check)
{
    FILE *file = OpenInputFile(path, fault);
    if (!file)
        return false;

    FileStatus status;
    size_t expected = 0;
    // A pipe or device has no size to trust, so expected stays 0 and the chunk loop does the
    // reading and enforces the limit.
    if (StatusOf(file, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > INT32_MAX) {
            fclose(file);
            return SetFault(fault, "image file is too large: %lld bytes",
                            static_cast<long long>(status.st_size));
        }
        expected = static_cast<size_t>(status.st_size);
        // Noted before the lead check, so even a file that accept refuses counts as an input.
        NoteInputFile(file, path);
    }

    std::string lead;
    if (check.size > 0) {
        lead.resize(check.size);
        lead.resize(fread(&lead[0], 1, check.size, file));
        // After a read error the lead may be cut short, so accept is skipped and the error is
        // reported below.
        if (!ferror(file) && !check.accept(lead, fault)) {
            fclose(file);
            return false;
        }
    }

    // A regular file is read straight into a buffer of its size, so the
    // contents are held once; anything else grows chunk by chunk.
    const size_t first = std::max(expected, lead.size());
    // For a 1000-byte file with a 16-byte lead, the buffer gets 1000 bytes, the lead fills the
    // first 16 and one fread asks for the other 984.
    contents->clear();
    contents->resize(first);
    std::copy(lead.begin(), lead.end(), contents->begin());
    size_t size = lead.size();
    if (!ferror(file) && first > size)
        size += fread(&(*contents)[size], 1, first - size, file);
    contents->resize(size);
    char chunk[65536];
    size_t n;
    // Runs only if the buffer was filled, which also picks up bytes added since the size was
    // taken. A file that came up short has already reached its end.
    while (size == first && !ferror(file) && (n = fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (contents->size() + n > INT32_MAX) {
            fclose(file);
            return SetFault(fault, "image file is too large: more than %d bytes", INT32_MAX);
        }
        contents->insert(contents->end(), chunk, chunk + n);
    }
    bool failed = ferror(file) != 0;
    // Saved before fclose, which may change errno.
    int reason = errno;
    fclose(file);
    if (failed)
        return SetFault(fault, "error reading file: %s", strerror(reason));
    return true;
}

}  // namespace

FILE *OpenInputFile(const std::string &path, Fault *fault)
{
    const std::string device = DeviceNameHere(path);
    if (!device.empty()) {
        SetFault(fault, "can't open file: %s is a device on Windows, not a file", device.c_str());
        return nullptr;
    }
    FILE *file = OpenFile(path.c_str(), "rb");
    if (!file)
        SetFault(fault, "can't open file: %s", strerror(errno));
    return file;
}

// Runs nest like a stack: the new one hides the outer one's inputs until its destructor puts the
// outer one back, so they must end in reverse order.
CommandRunInputs::CommandRunInputs() : outer_(g_run)
{
    g_run = this;
}

CommandRunInputs::~CommandRunInputs()
{
    g_run = outer_;
}

bool ReadWholeFile(const std::string &path, std::string *contents, Fault *fault, const LeadCheck &check)
{
    return ReadInto(path, contents, fault, check);
}

bool ReadWholeFile(const std::string &path, std::vector<uint8_t> *contents, Fault *fault,
                   const LeadCheck &check)
{
    return ReadInto(path, contents, fault, check);
}

void NoteInputFile(FILE *file, const std::string &path)
{
    FileIdentity identity;
    if (IdentityOfRegularFile(file, &identity))
        Record(identity.device, identity.inode, path);
}

bool WasReadAsInput(dev_t device, ino_t inode, std::string *path)
{
    return FindInput(device, inode, path);
}

// Compares identities, not names, so a link or another spelling of the path still matches.
bool PathWasReadAsInput(const std::string &path, std::string *input)
{
    FileIdentity identity;
    return IdentityOfPath(path, &identity) && FindInput(identity.device, identity.inode, input);
}
