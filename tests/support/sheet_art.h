// Sheets drawn as text, one character per pixel: "." blank, "#" ink,
// "+" frame, ":" extent. Rows are given top to bottom.
#pragma once

#include <string>
#include <vector>

std::string SheetFromArt(const std::vector<std::string> &rows);

// One cell's interior, rows top to bottom.
using CellArt = std::vector<std::string>;

// The art of a framed sheet: bands top to bottom, each a row of cells whose
// interiors are all as high as the band's first cell; neighbours share their
// frame lines. Every band must come out as wide as the first.
std::vector<std::string> FramedSheet(const std::vector<std::vector<CellArt>> &bands);

// A blank cell interior of the given size.
CellArt Blank(int width, int height);
