/*
 * Tells whether a path names something this process may execute.
 */
#include "required_tool.h"

#include <unistd.h>

bool ToolIsThere(const std::string &path)
{
    return !path.empty() && access(path.c_str(), X_OK) == 0;
}
