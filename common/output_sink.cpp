/*
 * Passes plain and formatted text to one callback. The two factories bind that callback to a file
 * or a string, which the sink only points to, so it must outlive the sink.
 */
#include "common/output_sink.h"

#include <cstdarg>
#include <cstring>
#include <vector>

void OutputSink::Write(const char *text) const
{
    Write(text, strlen(text));
}

void OutputSink::Printf(const char *format, ...) const
{
    char line[256];
    va_list args;
    va_start(args, format);
    va_list again;
    // The first vsnprintf uses up args, so a second pass needs its own copy, taken beforehand.
    va_copy(again, args);
    const int length = vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // length leaves out the terminating null, so 255 characters still fit in line and 256 take the
    // vector path; a negative length, a formatting error, writes nothing.
    if (length >= 0 && static_cast<size_t>(length) < sizeof line) {
        Write(line, static_cast<size_t>(length));
    } else if (length >= 0) {
        // A long name in the line: formatted again, whole.
        std::vector<char> longLine(static_cast<size_t>(length) + 1);
        vsnprintf(longLine.data(), longLine.size(), format, again);
        Write(longLine.data(), static_cast<size_t>(length));
    }
    va_end(again);
}

OutputSink FileSink(FILE *file)
{
    return {[](void *context, const char *text, size_t size) {
                fwrite(text, 1, size, static_cast<FILE *>(context));
            },
            file};
}

OutputSink StringSink(std::string *text)
{
    return {[](void *context, const char *text, size_t size) {
                static_cast<std::string *>(context)->append(text, size);
            },
            text};
}
