/*
 * Tells an output's form from its path's extension, ignoring case.
 */
#include "sheetkit/formats/converter_text.h"

#include <strings.h>

namespace {

bool HasExtension(const std::string &path, const char *extension)
{
    // A slash after the last dot puts the dot in a directory's name: out.h/font has no extension.
    const std::string::size_type dot = path.rfind('.');
    return dot != std::string::npos && path.find('/', dot) == std::string::npos &&
           strcasecmp(path.c_str() + dot, extension) == 0;
}

}  // namespace

bool IsConverterTextPath(const std::string &path)
{
    return HasExtension(path, ".inc");
}

bool IsHeaderPath(const std::string &path)
{
    return HasExtension(path, ".h");
}
