/*
 * Writes a string through an AtomicOutput, where each step runs only if the one before succeeded,
 * and converts line ends for the platform.
 */
#include "support/output_file.h"

bool WriteFileAtomically(const std::string &path, const std::string &contents, Fault *fault)
{
    AtomicOutput output;
    return output.Open(path, fault) && output.Write(contents.data(), contents.size(), fault) &&
           output.Commit(fault);
}

void ToPlatformLineEnds(std::string *text)
{
#ifdef _WIN32
    std::string crLf;
    crLf.reserve(text->size() + text->size() / 16);
    for (char c : *text) {
        // Expects bare LF: "a\nb" becomes "a\r\nb".
        if (c == '\n')
            crLf += '\r';
        crLf += c;
    }
    text->swap(crLf);
#else
    (void)text;
#endif
}
