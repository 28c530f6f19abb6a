/*
 * Reads a whole font file into memory, turning away what is no font as early as it can.
 * ReadFontFile reads nine bytes and has StartsLikeFont judge them before it weighs the size or
 * reads on. Those bytes then become the start of the contents, so the input is never rewound and
 * may be a pipe.
 */
#include "sheetkit/formats/font_bytes.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "sheetkit/platform/file_status.h"
#include "sheetkit/support/input_file.h"
#include "common/platform/utf8_files.h"

namespace {

const size_t cbSignature = 9;  // "STARTFONT", the longest

struct FileCloser {
    void operator()(FILE *file) const { fclose(file); }
};

bool ReadError(FILE *file, Fault *fault)
{
    // errno counts only when the stream has its error flag set, and only if nothing has changed it
    // since the failed read.
    return SetFault(fault, "error reading file: %s", strerror(ferror(file) ? errno : EIO));
}

}  // namespace

bool StartsLikeFont(const std::string &head)
{
    // The signature with NUL bytes is given its length, since as a plain literal it would end up
    // empty and match every file.
    static const std::string signatures[] = {
        std::string("\0\1\0\0", 4),
        "OTTO",
        "true",
        "ttcf",
        "typ1",
        "wOFF",
        "wOF2",                   // sfnt and WOFF
        "STARTFONT",              // BDF
        std::string("\1fcp", 4),  // PCF
        "\x1F\x8B",
        "\x1F\x9D",  // gzip, compress
    };
    for (const std::string &signature : signatures)
        if (head.compare(0, signature.size(), signature) == 0)
            return true;
    return false;
}

bool ReadFontFile(const std::string &path, std::string *contents, Fault *fault)
{
    std::unique_ptr<FILE, FileCloser> file(OpenInputFile(path, fault));
    if (!file)
        return false;
    NoteInputFile(file.get(), path);
    FileStatus status{};
    if (StatusOf(file.get(), &status) == 0 && S_ISDIR(status.st_mode))
        return SetFault(fault, "error reading file: %s", strerror(EISDIR));

    std::string head(cbSignature, '\0');
    head.resize(fread(&head[0], 1, head.size(), file.get()));
    // A short count alone is no error: the file may just be small.
    if (head.size() < cbSignature && ferror(file.get()))
        return ReadError(file.get(), fault);
    if (head.empty())
        return SetFault(fault, "the file is empty, not a font");
    if (!StartsLikeFont(head))
        return SetFault(fault, "not a font: the file starts as no TrueType, OpenType, BDF or PCF font does");
    const bool fRegular = S_ISREG(status.st_mode);
    if (fRegular && status.st_size > cbFontMost)
        return SetFault(fault, "the font file is %lld bytes, more than the %lld of any font",
                        static_cast<long long>(status.st_size), static_cast<long long>(cbFontMost));

    // A regular file is read into a buffer of its size; anything else grows
    // chunk by chunk up to the limit.
    *contents = std::move(head);
    if (fRegular && static_cast<int64_t>(status.st_size) > static_cast<int64_t>(contents->size()))
        contents->reserve(static_cast<size_t>(status.st_size));
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, file.get())) > 0) {
        // Tested before the append, so contents stays within the limit even if a regular file has
        // grown since its size was taken.
        if (static_cast<int64_t>(contents->size() + n) > cbFontMost)
            return SetFault(fault, "the font file is more than the %lld bytes of any font",
                            static_cast<long long>(cbFontMost));
        contents->append(chunk, n);
    }
    // fread returns 0 at the end and on an error alike; on an error contents already holds part of
    // the file.
    if (ferror(file.get()))
        return ReadError(file.get(), fault);
    return true;
}
