#include "support/input_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "support/file_status.h"
#include "utf8_files.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "windows_device_names.h"
#endif

namespace {

CommandRunInputs *g_run = nullptr;

void Record(uint64_t device, uint64_t inode, const std::string &path)
{
    if (g_run)
        g_run->inputs.push_back({device, inode, path});
}

#ifdef _WIN32
bool IdentityOf(HANDLE handle, uint64_t *device, uint64_t *inode)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information))
        return false;
    *device = information.dwVolumeSerialNumber;
    *inode = uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
    return true;
}
#endif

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
    if (StatusOf(file, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > INT32_MAX) {
            fclose(file);
            return SetFault(fault, "image file is too large: %lld bytes", static_cast<long long>(status.st_size));
        }
        expected = static_cast<size_t>(status.st_size);
        NoteInputFile(file, path);
    }

    std::string lead;
    if (check.size > 0) {
        lead.resize(check.size);
        lead.resize(fread(&lead[0], 1, check.size, file));
        if (!ferror(file) && !check.accept(lead, fault)) {
            fclose(file);
            return false;
        }
    }

    // A regular file is read straight into a buffer of its size, so the
    // contents are held once; anything else grows chunk by chunk.
    const size_t first = std::max(expected, lead.size());
    contents->clear();
    contents->resize(first);
    std::copy(lead.begin(), lead.end(), contents->begin());
    size_t size = lead.size();
    if (!ferror(file) && first > size)
        size += fread(&(*contents)[size], 1, first - size, file);
    contents->resize(size);
    char chunk[65536];
    size_t n;
    while (size == first && !ferror(file) && (n = fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (contents->size() + n > INT32_MAX) {
            fclose(file);
            return SetFault(fault, "image file is too large: more than %d bytes", INT32_MAX);
        }
        contents->insert(contents->end(), chunk, chunk + n);
    }
    bool failed = ferror(file) != 0;
    int reason = errno;
    fclose(file);
    if (failed)
        return SetFault(fault, "error reading file: %s", strerror(reason));
    return true;
}

}  // namespace

FILE *OpenInputFile(const std::string &path, Fault *fault)
{
#ifdef _WIN32
    const std::string device = WindowsDeviceName(path);
    if (!device.empty()) {
        SetFault(fault, "can't open file: %s is a device on Windows, not a file", device.c_str());
        return nullptr;
    }
#endif
    FILE *file = OpenFile(path.c_str(), "rb");
    if (!file)
        SetFault(fault, "can't open file: %s", strerror(errno));
    return file;
}

CommandRunInputs::CommandRunInputs() : outer_(g_run) { g_run = this; }

CommandRunInputs::~CommandRunInputs() { g_run = outer_; }

bool ReadWholeFile(const std::string &path, std::string *contents, Fault *fault, const LeadCheck &check)
{
    return ReadInto(path, contents, fault, check);
}

bool ReadWholeFile(const std::string &path, std::vector<uint8_t> *contents, Fault *fault, const LeadCheck &check)
{
    return ReadInto(path, contents, fault, check);
}

void NoteInputFile(FILE *file, const std::string &path)
{
    FileStatus status;
    if (StatusOf(file, &status) != 0 || !S_ISREG(status.st_mode))
        return;
#ifdef _WIN32
    uint64_t device = 0, inode = 0;
    if (IdentityOf(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), &device, &inode))
        Record(device, inode, path);
#else
    Record(status.st_dev, status.st_ino, path);
#endif
}

bool WasReadAsInput(dev_t device, ino_t inode, std::string *path)
{
    return FindInput(device, inode, path);
}

#ifdef _WIN32
bool PathWasReadAsInput(const std::string &path, std::string *input)
{
    HANDLE handle = CreateFileW(WideFileName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    uint64_t device = 0, inode = 0;
    const bool known = IdentityOf(handle, &device, &inode);
    CloseHandle(handle);
    return known && FindInput(device, inode, input);
}
#endif
