/*
 * Reads files whole into a string and replaces files in one step. Reading is capped at INT32_MAX
 * bytes. Writing fills a temporary file beside the target and renames it only after every write
 * and the close have succeeded; otherwise the temporary file is removed. Failures are reported
 * through the Fault with the system's reason.
 */
#include "file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

bool ReadWholeFile(const std::string &path, std::string *contents, Fault *fault)
{
    FILE *file = fopen(path.c_str(), "rb");
    if (!file)
        return SetFault(fault, "can't open file: %s", strerror(errno));

    // Every reader holds sizes and offsets in 32 bits, as glyphrake does.
    struct stat status;
    const bool regular = fstat(fileno(file), &status) == 0 && S_ISREG(status.st_mode);
    if (regular && status.st_size > INT32_MAX) {
        fclose(file);
        return SetFault(fault, "image file is too large: %ld bytes", static_cast<long>(status.st_size));
    }

    contents->clear();
    // A file read in growing steps would pass through twice its size.
    if (regular)
        contents->reserve(static_cast<size_t>(status.st_size));
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) {
        // A pipe has no size to check beforehand and a file may grow while being read, so the
        // limit is tested again before each append.
        if (contents->size() + n > INT32_MAX) {
            fclose(file);
            return SetFault(fault, "image file is too large: more than %d bytes", INT32_MAX);
        }
        contents->append(chunk, n);
    }
    bool failed = ferror(file) != 0;
    // Saved now because fclose may change errno.
    int reason = errno;
    fclose(file);
    if (failed)
        return SetFault(fault, "error reading file: %s", strerror(reason));
    return true;
}

bool WriteFileAtomically(const std::string &path, const std::string &contents, Fault *fault)
{
    std::string tempPath = path + ".XXXXXX";
    int fd = mkstemp(&tempPath[0]);
    if (fd < 0)
        return SetFault(fault, "can't write file: %s", strerror(errno));

    // mkstemp makes the file private; give it the mode a plain create would.
    mode_t mask = umask(0);
    // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives mode
    // 0644 below.
    umask(mask);
    bool ok = fchmod(fd, 0666 & ~mask) == 0;
    for (size_t done = 0; ok && done < contents.size();) {
        // write may take only part of the data, so the next round goes on from done.
        ssize_t n = write(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        ok = n > 0;
        done += ok ? static_cast<size_t>(n) : 0;
    }
    int reason = errno;
    // The descriptor is closed even after a failure, but the first failure's reason is kept.
    if (close(fd) != 0 && ok) {
        ok = false;
        reason = errno;
    }
    if (ok && rename(tempPath.c_str(), path.c_str()) != 0) {
        ok = false;
        reason = errno;
    }
    if (!ok) {
        unlink(tempPath.c_str());
        return SetFault(fault, "can't write file: %s", strerror(reason));
    }
    return true;
}

bool FlushStandardOutput(Fault *fault)
{
    // A write that failed earlier left its reason in errno.
    int reason = errno;
    if (fflush(stdout) != 0)
        reason = errno;
    else if (!ferror(stdout))
        return true;
    return SetFault(fault, "can't write: %s", strerror(reason != 0 ? reason : EIO));
}
