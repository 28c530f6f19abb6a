/*
 * Puts a CR before each LF on Windows, so text must arrive with bare LF ends.
 */
#include "sheetkit/platform/line_ends.h"

void ToPlatformLineEnds(std::string *text)
{
#ifdef _WIN32
    std::string crLf;
    crLf.reserve(text->size() + text->size() / 16);
    for (char c : *text) {
        if (c == '\n')
            crLf += '\r';
        crLf += c;
    }
    text->swap(crLf);
#else
    (void)text;
#endif
}
