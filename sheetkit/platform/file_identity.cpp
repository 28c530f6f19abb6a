/*
 * Reduces a file to a device and inode pair, so that two names for one file give equal pairs. An
 * open stream must be a regular file; a path may also name a folder. On Windows both routes end in
 * one query on a handle.
 */
#include "sheetkit/platform/file_identity.h"

#include <sys/stat.h>

#include "sheetkit/platform/file_status.h"

#ifdef _WIN32
#include <io.h>
#include <windows.h>

#include "common/platform/utf8_files.h"

namespace {

bool IdentityOf(HANDLE handle, FileIdentity *identity)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information))
        return false;
    identity->device = information.dwVolumeSerialNumber;
    // Widened before the shift, as shifting 32 bits by 32 is undefined: high 1 and low 2 give
    // 0x100000002.
    identity->inode = uint64_t{information.nFileIndexHigh} << 32 | information.nFileIndexLow;
    return true;
}

}  // namespace
#endif

bool IdentityOfRegularFile(FILE *file, FileIdentity *identity)
{
    FileStatus status;
    if (StatusOf(file, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
#ifdef _WIN32
    return IdentityOf(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(file))), identity);
#else
    identity->device = status.st_dev;
    identity->inode = status.st_ino;
    return true;
#endif
}

bool IdentityOfPath(const std::string &path, FileIdentity *identity)
{
#ifdef _WIN32
    // Access 0 asks for attributes only, and full sharing admits other programs' handles; backup
    // semantics lets a folder open.
    HANDLE handle =
        CreateFileW(WideFileName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    const bool known = IdentityOf(handle, identity);
    CloseHandle(handle);
    return known;
#else
    struct stat status;
    // Unlike lstat, this gives a link its target's identity.
    if (stat(path.c_str(), &status) != 0)
        return false;
    identity->device = status.st_dev;
    identity->inode = status.st_ino;
    return true;
#endif
}
