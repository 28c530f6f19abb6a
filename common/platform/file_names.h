// Where a path's last name starts, as the system reads paths.
#pragma once

#include <cstddef>
#include <string>

// The offset of the name that follows the last folder separator: "/" on
// Linux; "/", "\" or a drive's ":" on Windows. 0 for a bare name.
size_t FileNameStart(const std::string &path);

// The path's last name: "Sans11.txt" of "fonts/Sans11.txt".
std::string FileNameOf(const std::string &path);
