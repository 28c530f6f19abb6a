#include "support/input_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

#include "utf8_files.h"

namespace {

#ifdef _WIN32
// The size in 64 bits: long, and so struct stat's, is 32 bits on Windows.
using FileStatus = struct _stat64;
int StatusOf(FILE *file, FileStatus *status)
{
    return _fstat64(_fileno(file), status);
}
#else
using FileStatus = struct stat;
int StatusOf(FILE *file, FileStatus *status)
{
    return fstat(fileno(file), status);
}
#endif

// Every reader holds sizes and offsets in 32 bits, as glyphrake does.
template <typename Bytes>
bool ReadInto(const std::string &path, Bytes *contents, Fault *fault)
{
    FILE *file = OpenFile(path.c_str(), "rb");
    if (!file)
        return SetFault(fault, "can't open file: %s", strerror(errno));

    FileStatus status;
    size_t expected = 0;
    if (StatusOf(file, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > INT32_MAX) {
            fclose(file);
            return SetFault(fault, "image file is too large: %lld bytes", static_cast<long long>(status.st_size));
        }
        expected = static_cast<size_t>(status.st_size);
    }

    // A regular file is read straight into a buffer of its size, so the
    // contents are held once; anything else grows chunk by chunk.
    contents->clear();
    contents->resize(expected);
    size_t size = expected > 0 ? fread(&(*contents)[0], 1, expected, file) : 0;
    contents->resize(size);
    char chunk[65536];
    size_t n;
    while (size == expected && (n = fread(chunk, 1, sizeof chunk, file)) > 0) {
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

bool ReadWholeFile(const std::string &path, std::string *contents, Fault *fault)
{
    return ReadInto(path, contents, fault);
}

bool ReadWholeFile(const std::string &path, std::vector<uint8_t> *contents, Fault *fault)
{
    return ReadInto(path, contents, fault);
}
