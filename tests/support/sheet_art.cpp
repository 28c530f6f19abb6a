/*
 * Turns text drawings into sheet bytes. FramedSheet sets cells side by side in bands and draws the
 * "+" borders around them, and SheetFromArt maps the resulting characters to one byte a pixel.
 */
#include "tests/support/sheet_art.h"

#include <stdexcept>

std::string SheetFromArt(const std::vector<std::string> &rows)
{
    std::string bytes;
    // Rows are joined without separators, so the width is not in the result: "+.", "#:" gives 2 0
    // 1 3.
    for (const std::string &row : rows) {
        for (char c : row) {
            switch (c) {
            case '.': bytes += '\0'; break;
            case '#': bytes += '\1'; break;
            case '+': bytes += '\2'; break;
            case ':': bytes += '\3'; break;
            default: throw std::invalid_argument(std::string("bad sheet art character ") + c);
            }
        }
    }
    return bytes;
}

std::vector<std::string> FramedSheet(const std::vector<std::vector<CellArt>> &bands)
{
    std::vector<std::string> rows;
    for (const std::vector<CellArt> &band : bands) {
        size_t height = band.at(0).size();
        // Each row starts with the left border and every cell adds its own right one: cells 5, 3
        // and 3 wide make 1 + 6 + 4 + 4 = 15 columns.
        std::vector<std::string> bandRows(height, "+");
        for (const CellArt &cell : band) {
            if (cell.size() != height)
                throw std::invalid_argument("cells of a band differ in height");
            for (size_t y = 0; y < height; ++y)
                bandRows[y] += cell[y] + "+";
        }
        // The top border is drawn once; after that the line closing one band also opens the next.
        if (rows.empty())
            rows.push_back(std::string(bandRows[0].size(), '+'));
        if (bandRows[0].size() != rows[0].size())
            throw std::invalid_argument("bands differ in width");
        rows.insert(rows.end(), bandRows.begin(), bandRows.end());
        rows.push_back(std::string(rows[0].size(), '+'));
    }
    return rows;
}

CellArt Blank(int width, int height)
{
    return CellArt(static_cast<size_t>(height), std::string(static_cast<size_t>(width), '.'));
}
