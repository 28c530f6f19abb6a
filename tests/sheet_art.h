// Sheets drawn as text, one character per pixel: "." blank, "#" ink,
// "+" frame, ":" extent. Rows are given top to bottom.
#pragma once

#include <string>
#include <vector>

std::string SheetFromArt(const std::vector<std::string> &rows);
