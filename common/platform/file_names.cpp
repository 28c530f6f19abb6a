/*
 * Finds the last name by searching backwards for a separator; a path that ends in one gives an
 * empty name.
 */
#include "common/platform/file_names.h"

size_t FileNameStart(const std::string &path)
{
#ifdef _WIN32
    const size_t slash = path.find_last_of("/\\:");
#else
    const size_t slash = path.rfind('/');
#endif
    return slash == std::string::npos ? 0 : slash + 1;
}

std::string FileNameOf(const std::string &path)
{
    return path.substr(FileNameStart(path));
}
