// sheetkit convert: a sheet from one file form (.raw, .png, .txt) to another.
#pragma once

#include <string>
#include <vector>

// Takes the arguments after the command's name; returns the exit status.
int RunConvert(const std::vector<std::string> &args);
