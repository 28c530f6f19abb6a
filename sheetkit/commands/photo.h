// sheetkit photo: pixbake's input made from a PNG or JPEG, dithered to 3-3-2.
#pragma once

#include <string>
#include <vector>

// Takes the arguments after the command's name; returns the exit status.
int RunPhoto(const std::vector<std::string> &args);
