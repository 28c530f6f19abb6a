// The files import writes for OUT: the name its font or set takes, and the
// paths of a set's further pages beside it.
#pragma once

#include <string>

struct OutputNames {
    std::string stem;       // OUT's file name without its extension: what glyphrake names the font
    std::string pathStem;   // OUT without its extension
    std::string extension;  // with its "."
};

OutputNames NamesOf(const std::string &out);
