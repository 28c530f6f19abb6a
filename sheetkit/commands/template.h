// sheetkit template: an empty, framed sheet of cells to draw in.
#pragma once

#include <string>
#include <vector>

// Takes the arguments after the command's name; returns the exit status.
int RunTemplate(const std::vector<std::string> &args);
