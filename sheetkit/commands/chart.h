// sheetkit chart: the sheet drawn large with every cell's character and code.
#pragma once

#include <string>
#include <vector>

// Takes the arguments after the command's name; returns the exit status.
int RunChart(const std::vector<std::string> &args);
