/*
 * Formats the run's error lines and help text, writes them through RunMessages and RunText, and
 * returns the exit status that goes with each. OutOfMemoryError names a file only if
 * NoteFileInWork stored its path beforehand.
 */
#include "sheetkit/support/reporter.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "sheetkit/support/run_output.h"

int UsageError(const char *command, const char *format, ...)
{
    // A longer message is cut to 1023 characters.
    char message[1024];
    va_list values;
    va_start(values, format);
    vsnprintf(message, sizeof message, format, values);
    va_end(values);
    RunMessages().Printf("sheetkit %s: %s\n", command, message);
    RunMessages().Printf("Try \"sheetkit %s --help\".\n", command);
    return exitUsage;
}

int InputError(const std::string &path, const char *message)
{
    // Some of glyphrake's texts carry their own line end.
    size_t length = strlen(message);
    while (length > 0 && message[length - 1] == '\n')
        --length;
    // The precision drops the trimmed line ends without changing message: "bad\n\n" prints as
    // "bad".
    RunMessages().Printf("sheetkit: %s: %.*s\n", path.c_str(), static_cast<int>(length), message);
    return exitBadInput;
}

int PrintHelp(const char *text)
{
    RunText().Write(text);
    Fault fault;
    if (!RunTextWritten(&fault))
        return InputError("standard output", fault.message);
    return exitClean;
}

namespace {

// Keeps the last path noted until another call replaces it.
std::string g_fileInWork;

}  // namespace

void NoteFileInWork(const std::string &path)
{
    g_fileInWork = path;
}

int OutOfMemoryError()
{
    if (g_fileInWork.empty())
        RunMessages().Write("sheetkit: out of memory\n");
    else
        RunMessages().Printf("sheetkit: %s: out of memory\n", g_fileInWork.c_str());
    return exitBadInput;
}
