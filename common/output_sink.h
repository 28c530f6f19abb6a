// Where a writer's text goes: a callback and its context, as stb's writers
// take one, so that the same writer fills a file, a string in memory or
// anything else, also where there is no file system.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include "common/printf_format.h"

struct OutputSink {
    void (*write)(void *context, const char *text, size_t size);
    void *context;

    void Write(const char *text, size_t size) const { write(context, text, size); }
    void Write(const char *text) const;
    void Printf(const char *format, ...) const PRINTF_FORMAT(2, 3);
};

// The text written to file as it comes (fwrite; a failed write shows in the
// file's error flag, as fprintf's would).
OutputSink FileSink(FILE *file);

// The text appended to text.
OutputSink StringSink(std::string *text);
