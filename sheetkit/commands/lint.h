// sheetkit lint: what glyphrake accepts silently but draws wrong.
#pragma once

#include <string>
#include <vector>

// Takes the arguments after the command's name; returns the exit status.
int RunLint(const std::vector<std::string> &args);
