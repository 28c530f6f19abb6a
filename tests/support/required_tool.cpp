/*
 * Asks access() whether this process may execute or read a path; an empty path counts as absent.
 */
#include "tests/support/required_tool.h"

#include <unistd.h>

bool ToolIsThere(const std::string &path)
{
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}

bool FileIsThere(const std::string &path)
{
    return !path.empty() && access(path.c_str(), R_OK) == 0;
}
