// sheetkit preview: glyphrake's or pixbake's output drawn as the firmware would.
#pragma once

#include <string>
#include <vector>

// Takes the arguments after the command's name; returns the exit status.
int RunPreview(const std::vector<std::string> &args);
