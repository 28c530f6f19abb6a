/*
 * Turns rows of drawn characters into one string of bytes 0 to 3, top row first, with nothing
 * between rows.
 */
#include "sheet_art.h"

#include <stdexcept>

std::string SheetFromArt(const std::vector<std::string> &rows)
{
    std::string bytes;
    for (const std::string &row : rows) {
        for (char c : row) {
            switch (c) {
            // Appended as a char, since the literal "\0" would add nothing.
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
