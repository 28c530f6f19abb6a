/*
 * Works out from a text drawing of a font sheet which glyphs a font should hold, and helps tests
 * make sheets and handle the converter's results. Reading goes in two stages: the frame lines are
 * cut into cells, whose order gives the character codes, then the cells are measured and copied
 * out as rows. Laying out a sheet is the reverse and draws the same kind of frame. The remaining
 * helpers work on plain text and share no state with the reader.
 */
#include "tests/support/glyph_oracle.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace {

// An extent mark widens a cell's box just as ink does, but ReadFontArt later writes it out as ".".
bool Counted(char c)
{
    return c == '#' || c == ':';
}

// The interior is half-open: xRight and yBottom are the frame's own positions, so the width is
// xRight - x.
struct Cell {
    int x, y, xRight, yBottom;  // first interior column and row, frame lines
};

// Cells come out band by band, left to right, so the cell at index i belongs to code 32 + i.
std::vector<Cell> FindCells(const std::vector<std::string> &art)
{
    std::vector<Cell> cells;
    const int height = static_cast<int>(art.size());
    for (int y = 1; y < height;) {
        int yBottom = y + 1;
        // Column 1 lies inside the first cell, so a "+" there can only be a horizontal frame line;
        // column 0 is frame in every row and would tell nothing.
        while (yBottom < height && art[yBottom][1] != '+')
            ++yBottom;
        if (yBottom == height)
            throw std::invalid_argument("band without a bottom frame line");
        const std::string &row = art[y];
        for (int x = 1; x < static_cast<int>(row.size());) {
            size_t xRight = row.find('+', x + 1);
            if (xRight == std::string::npos)
                throw std::invalid_argument("cell without a right frame line");
            cells.push_back({x, y, static_cast<int>(xRight), yBottom});
            x = static_cast<int>(xRight) + 1;
        }
        y = yBottom + 1;
    }
    return cells;
}

}  // namespace

int ExpectedFont::DxTotal() const
{
    int total = 0;
    for (const ExpectedGlyph &glyph : glyphs)
        total += glyph.dx;
    return total;
}

// Takes two passes, because the digit width and the last code must be known before any glyph can
// be cut.
ExpectedFont ReadFontArt(const std::vector<std::string> &art, bool fMono)
{
    ExpectedFont font;
    const std::vector<Cell> cells = FindCells(art);
    std::vector<std::pair<int, int>> boxes;  // leftmost, rightmost counted column; -1 when empty
    for (size_t i = 0; i < cells.size(); ++i) {
        const Cell &cell = cells[i];
        int xMin = -1, xMax = -1, yMax = -1;
        for (int y = cell.y; y < cell.yBottom; ++y) {
            for (int x = cell.x; x < cell.xRight; ++x) {
                if (!Counted(art[y][x]))
                    continue;
                if (xMin < 0 || x < xMin)
                    xMin = x;
                xMax = std::max(xMax, x);
                yMax = std::max(yMax, y);
            }
        }
        boxes.push_back({xMin, xMax});
        // Later cells overwrite this, so the last one with a counted pixel wins: index 33 gives
        // code 65. Empty cells before it still get a glyph.
        if (xMin >= 0)
            font.chMost = 32 + static_cast<int>(i);
        // Measured from the cell's edge, not from the first mark: a cell at x 1 with its last mark
        // at x 6 gives a digit width of 6, blank columns on the left included.
        if (i == 0 && xMin >= 0) {
            font.dxDigit = xMax - cell.x + 1;
            font.dyAscent = yMax - cell.y + 1;
            font.dyFont = cell.yBottom - cell.y;
        }
    }

    // A sheet without any counted pixel leaves chMost at 0, so no glyph is made.
    for (int ch = 32; ch <= font.chMost; ++ch) {
        const Cell &cell = cells[ch - 32];
        const std::pair<int, int> &box = boxes[ch - 32];
        ExpectedGlyph glyph{ch, 0, {}};
        int xLeft = cell.x;
        // An empty cell keeps width 0, even for a digit or in mono mode; its rows are then dyFont
        // empty strings.
        if (box.first >= 0) {
            const bool fixedWidth = fMono || ch == ' ' || (ch >= '0' && ch <= '9');
            if (fixedWidth) {
                glyph.dx = font.dxDigit;
            } else {
                // Both box columns are inclusive: 12 to 15 is 4 columns wide.
                xLeft = box.first;
                glyph.dx = box.second - box.first + 1;
            }
        }
        for (int y = cell.y; y < cell.y + font.dyFont; ++y) {
            std::string row;
            for (int x = xLeft; x < xLeft + glyph.dx; ++x)
                row += art[y][x] == '#' ? '#' : '.';
            glyph.rows.push_back(row);
        }
        font.glyphs.push_back(glyph);
    }
    return font;
}

std::vector<std::string> LayOutSheet(const std::vector<std::vector<std::string>> &glyphs, int dxCell,
                                     int dyCell, int perBand)
{
    // Each cell brings its right frame line and the band one more on the left: 16 cells of 8
    // columns make 145.
    const int width = perBand * (dxCell + 1) + 1;
    std::vector<std::string> art{std::string(width, '+')};
    for (size_t first = 0; first < glyphs.size(); first += perBand) {
        std::vector<std::string> band(dyCell, "+");
        // Runs to perBand even past the last drawing, so the last band is filled up with blank
        // cells and keeps the full width.
        for (size_t i = first; i < first + perBand; ++i) {
            for (int y = 0; y < dyCell; ++y) {
                std::string row(dxCell, '.');
                // Overwrites the row from the left. A drawing's rows must be no wider than dxCell,
                // or the row grows and pushes the frame lines out of place.
                if (i < glyphs.size() && y < static_cast<int>(glyphs[i].size()))
                    row.replace(0, glyphs[i][y].size(), glyphs[i][y]);
                band[y] += row + "+";
            }
        }
        art.insert(art.end(), band.begin(), band.end());
        art.push_back(std::string(width, '+'));
    }
    return art;
}

std::vector<std::string> ReadArtFile(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::vector<std::string> art;
    for (std::string line; std::getline(in, line);)
        art.push_back(line);
    return art;
}

// font_dump's output cut into its header and one piece per glyph.
std::vector<std::string> SplitDump(const std::string &out)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < out.size()) {
        // The newline stays with the piece before it, so the pieces joined again give the whole
        // output.
        size_t next = out.find("\nglyph ", start);
        next = next == std::string::npos ? out.size() : next + 1;
        pieces.push_back(out.substr(start, next - start));
        start = next;
    }
    return pieces;
}

std::string FlipFontBit(const std::string &text, const std::string &id, long bit)
{
    const size_t table = text.find("s_apxFont" + id + "[");
    size_t at = text.find('{', table);
    // Takes bit / 8 + 1 steps to reach the byte's literal. Bit 10 is in the second byte, and its
    // mask 0x80 >> 2 is 0x20, as bits count from the top. The bit must lie within the table: the
    // search does not look for the closing brace.
    for (long i = 0; i <= bit / 8 && at != std::string::npos; ++i)
        at = text.find("0x", at + 1);
    if (table == std::string::npos || at == std::string::npos)
        return text;
    char flipped[8];
    // Four characters replace four, so the literals must have two hex digits and the rest of the
    // text keeps its place.
    snprintf(flipped, sizeof flipped, "0x%02X",
             std::stoi(text.substr(at + 2, 2), nullptr, 16) ^ (0x80 >> bit % 8));
    return text.substr(0, at) + flipped + text.substr(at + 4);
}
