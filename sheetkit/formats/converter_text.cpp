/*
 * Matches from the last dot, ignoring case, unless a slash follows, as in a.inc/b.
 */
#include "formats/converter_text.h"

#include <strings.h>

bool IsConverterTextPath(const std::string &path)
{
    const std::string::size_type dot = path.rfind('.');
    return dot != std::string::npos && path.find('/', dot) == std::string::npos &&
           strcasecmp(path.c_str() + dot, ".inc") == 0;
}
