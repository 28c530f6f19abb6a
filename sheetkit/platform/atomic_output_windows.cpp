#include "sheetkit/platform/atomic_output.h"

#include <windows.h>

#include <cerrno>
#include <cstring>

#include "sheetkit/support/input_file.h"
#include "common/platform/utf8_files.h"
#include "common/platform/windows_device_names.h"

namespace {

// The temporary files that the console's control handler removes, one slot
// each for the outputs open at once. A slot is set, cleared and renamed
// under the lock, so the handler sees a whole path or none, and never
// removes a file that has just become the target. The commit lock holds the
// handler back while several outputs are committed together.
SRWLOCK g_tempLock = SRWLOCK_INIT;
SRWLOCK g_commitLock = SRWLOCK_INIT;
const std::wstring *g_tempPaths[ctempOpenMost];
size_t g_ctempGuarded = 0;

struct TempLocked {
    TempLocked() { AcquireSRWLockExclusive(&g_tempLock); }
    ~TempLocked() { ReleaseSRWLockExclusive(&g_tempLock); }
    TempLocked(const TempLocked &) = delete;
    TempLocked &operator=(const TempLocked &) = delete;
};

// Ctrl+C, Ctrl+Break, a closed console, logoff or shutdown: the temporary
// files go (they are open with FILE_SHARE_DELETE, so they can), then the
// next handler, the system's, ends the run as it would have.
BOOL WINAPI RemoveTempFiles(DWORD)
{
    AcquireSRWLockExclusive(&g_commitLock);
    {
        TempLocked locked;
        for (const std::wstring *path : g_tempPaths)
            if (path)
                DeleteFileW(path->c_str());
    }
    ReleaseSRWLockExclusive(&g_commitLock);
    return FALSE;
}

// Under the lock: the first guarded file sets the handler, the last one
// unguarded takes it away. False when every slot is taken.
bool GuardTempFile(const std::wstring *path)
{
    size_t slot = 0;
    while (slot < ctempOpenMost && g_tempPaths[slot])
        ++slot;
    if (slot == ctempOpenMost)
        return false;
    g_tempPaths[slot] = path;
    if (g_ctempGuarded++ == 0)
        SetConsoleCtrlHandler(RemoveTempFiles, TRUE);
    return true;
}

void UnguardTempFile(const std::wstring *path)
{
    for (const std::wstring *&slot : g_tempPaths) {
        if (slot == path) {
            slot = nullptr;
            if (--g_ctempGuarded == 0)
                SetConsoleCtrlHandler(RemoveTempFiles, FALSE);
            return;
        }
    }
}

// The wide temporary name: the output's name, "." and six letters or digits,
// the name cut short where it would pass 255 UTF-16 units.
std::wstring TempName(const std::wstring &path, unsigned serial)
{
    const size_t slash = path.find_last_of(L"\\/:");
    const size_t nameStart = slash == std::wstring::npos ? 0 : slash + 1;
    const size_t nameRoom = 255 - 7;
    size_t end = path.size();
    if (end - nameStart > nameRoom) {
        end = nameStart + nameRoom;
        // A character outside the BMP is not cut in half.
        if (path[end - 1] >= 0xD800 && path[end - 1] < 0xDC00)
            --end;
    }
    std::wstring name = path.substr(0, end) + L".";
    static const wchar_t kDigits[] = L"abcdefghijklmnopqrstuvwxyz0123456789";
    for (int i = 0; i < 6; ++i, serial /= 36)
        name += kDigits[serial % 36];
    return name;
}

// The system's reason as the Linux build words it, where there is one.
const char *ReasonText(DWORD error)
{
    switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE: return "the file is open in another program; close it there and run again";
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_NETPATH: return strerror(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return strerror(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return strerror(ENOSPC);
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY: return strerror(ENOMEM);
    default: return nullptr;
    }
}

// Replacing a file fails with "access denied" also when another program has
// it open; opening it with no sharing at all tells the two apart.
DWORD WhyNotReplaced(const std::wstring &path, DWORD error)
{
    if (error != ERROR_ACCESS_DENIED)
        return error;
    HANDLE probe =
        CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return error;
    }
    return GetLastError() == ERROR_SHARING_VIOLATION ? ERROR_SHARING_VIOLATION : error;
}

}  // namespace

AtomicOutput::~AtomicOutput()
{
    Discard();
}

bool AtomicOutput::Open(const std::string &path, Fault *fault)
{
    path_ = path;
    const std::string device = WindowsDeviceName(path);
    if (!device.empty())
        return SetFault(fault,
                        "can't write file: %s is a device on Windows, not a file: give the output another "
                        "name",
                        device.c_str());
    std::string input;
    if (PathWasReadAsInput(path, &input))
        return SetFault(fault, "is the same file as the input %s: write the output to another file",
                        input.c_str());
    const std::wstring widePath = WideFileName(path);
    DWORD error = ERROR_FILE_EXISTS;
    unsigned serial = GetCurrentProcessId() * 2654435761u ^ GetTickCount();
    HANDLE handle = INVALID_HANDLE_VALUE;
    {
        TempLocked locked;
        for (int attempt = 0; attempt < 100 && error == ERROR_FILE_EXISTS;
             ++attempt, serial = serial * 69069u + 1) {
            tempPath_ = TempName(widePath, serial);
            handle = CreateFileW(tempPath_.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                                 nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            error = handle == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        }
        if (handle != INVALID_HANDLE_VALUE && !GuardTempFile(&tempPath_)) {
            CloseHandle(handle);
            DeleteFileW(tempPath_.c_str());
            handle = INVALID_HANDLE_VALUE;
            error = ERROR_TOO_MANY_OPEN_FILES;
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        tempPath_.clear();
        return Fail(static_cast<int>(error), fault);
    }
    handle_ = handle;
    return true;
}

bool AtomicOutput::Write(const void *data, size_t size, Fault *fault)
{
    const char *bytes = static_cast<const char *>(data);
    for (size_t done = 0; done < size;) {
        const DWORD piece = size - done < (1u << 30) ? static_cast<DWORD>(size - done) : 1u << 30;
        DWORD written = 0;
        if (!WriteFile(handle_, bytes + done, piece, &written, nullptr))
            return Fail(static_cast<int>(GetLastError()), fault);
        if (written == 0)
            return Fail(ERROR_HANDLE_DISK_FULL, fault);
        done += written;
    }
    return true;
}

bool AtomicOutput::Commit(Fault *fault)
{
    HANDLE handle = handle_;
    handle_ = nullptr;
    if (!CloseHandle(handle))
        return Fail(static_cast<int>(GetLastError()), fault);
    const std::wstring widePath = WideFileName(path_);
    DWORD error = ERROR_SUCCESS;
    {
        TempLocked locked;
        if (MoveFileExW(tempPath_.c_str(), widePath.c_str(), MOVEFILE_REPLACE_EXISTING)) {
            UnguardTempFile(&tempPath_);
        } else {
            error = WhyNotReplaced(widePath, GetLastError());
        }
    }
    if (error != ERROR_SUCCESS)
        return Fail(static_cast<int>(error), fault);
    tempPath_.clear();
    return true;
}

bool AtomicOutput::Fail(int reason, Fault *fault)
{
    Discard();
    const DWORD error = static_cast<DWORD>(reason);
    if (const char *text = ReasonText(error))
        return SetFault(fault, "can't write file: %s", text);
    return SetFault(fault, "can't write file: Windows error %lu", static_cast<unsigned long>(error));
}

void AtomicOutput::Discard()
{
    if (handle_)
        CloseHandle(handle_);
    handle_ = nullptr;
    if (tempPath_.empty())
        return;
    TempLocked locked;
    DeleteFileW(tempPath_.c_str());
    UnguardTempFile(&tempPath_);
    tempPath_.clear();
}

bool AtomicOutput::Replaceable(Fault *fault)
{
    // A target that no other program has open can be replaced: it opens
    // with no sharing at all. (One open by a program that lets it be
    // deleted could be too, but is taken as held.)
    HANDLE probe = CreateFileW(WideFileName(path_).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
        CloseHandle(probe);
        return true;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION)
        return Fail(static_cast<int>(error), fault);
    return true;  // no file there yet, or a reason that Commit reports
}

bool CommitTogether(const std::vector<AtomicOutput *> &outputs, size_t *ifailed, Fault *fault)
{
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (!outputs[i]->Replaceable(fault)) {
            *ifailed = i;
            return false;
        }
    }
    AcquireSRWLockExclusive(&g_commitLock);
    bool fCommitted = true;
    for (size_t i = 0; i < outputs.size() && fCommitted; ++i) {
        fCommitted = outputs[i]->Commit(fault);
        if (!fCommitted)
            *ifailed = i;
    }
    ReleaseSRWLockExclusive(&g_commitLock);
    return fCommitted;
}
