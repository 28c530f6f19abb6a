/*
 * Works on the path's text alone, without opening the file.
 */
#include "glyphrake/font_name.h"

#include <cstring>

std::string DeriveFontName(const char *path, bool fMono)
{
    const char *slash = strrchr(path, '/');
    std::string name(slash ? slash + 1 : path);
    if (name.size() > 1024)
        name.resize(1024);
    // "art/big.v2.txt" leaves "big.v2" here; ".txt" leaves an empty name.
    std::string::size_type dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    if (fMono)
        name += "Mono";
    return name;
}
