// Files held in memory, for the converters' writers, which write to a FILE
// and read the photo from one: sheetkit hands them its own bytes and takes
// their text back without a file on disk. On Windows, which has no memory
// streams, they are temporary files that are deleted when closed.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// A FILE that collects what is written to it.
class TextSink {
public:
    TextSink() = default;
    TextSink(const TextSink &) = delete;
    TextSink &operator=(const TextSink &) = delete;
    ~TextSink();

    bool Open();  // false when out of memory (or, on Windows, no temporary file)
    FILE *File() const { return file_; }
    // Closes the file and hands over what was written; false when that
    // could not be had.
    bool Close(std::string *text);

private:
    FILE *file_ = nullptr;
    char *buffer_ = nullptr;
    size_t size_ = 0;
};

// A FILE open for reading at the first of the given bytes; the caller
// closes it.
FILE *OpenBytes(std::vector<uint8_t> *bytes);
