#include "formats/chars_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "formats/utf8_text.h"
#include "support/input_file.h"
#include "utf8_files.h"

namespace {

// The length of the start of bytes that ends with a whole sequence: a lead
// byte near the end whose continuation bytes are still to come stays for the
// next read.
size_t WholeSequences(const std::string &bytes)
{
    for (size_t cbBack = 1; cbBack <= 3 && cbBack <= bytes.size(); ++cbBack) {
        const uint8_t byte = static_cast<uint8_t>(bytes[bytes.size() - cbBack]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a continuation byte: look further back
        const size_t cbSequence = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return cbSequence > cbBack ? bytes.size() - cbBack : bytes.size();
    }
    return bytes.size();
}

// Decodes pending[0, cb) at the file's offset, marking each code point seen.
bool TakeText(const std::string &pending, size_t cb, size_t offset, std::vector<bool> *seen, Fault *fault)
{
    const void *nul = memchr(pending.data(), 0, cb);
    std::vector<uint32_t> codePoints;
    size_t offsetBad = 0;
    const bool fDecoded = DecodeUtf8(pending.substr(0, cb), &codePoints, &offsetBad);
    const size_t offsetNul = nul ? static_cast<size_t>(static_cast<const char *>(nul) - pending.data()) : cb;
    if (offsetNul < cb && (fDecoded || offsetNul < offsetBad))
        return SetFault(fault, "not a text file: a NUL byte at byte %zu", offset + offsetNul);
    if (!fDecoded)
        return SetFault(fault, "not UTF-8 text: a malformed sequence at byte %zu", offset + offsetBad);
    for (uint32_t codePoint : codePoints)
        (*seen)[codePoint] = true;
    return true;
}

bool ReadText(FILE *file, std::vector<bool> *seen, Fault *fault)
{
    std::string pending;  // read, not yet decoded
    size_t offset = 0;    // of pending's first byte in the file
    size_t cbRead = 0;
    char chunk[65536];
    size_t n = 0;
    while ((n = fread(chunk, 1, sizeof chunk, file)) > 0) {
        if (n > cbCharsFileMost - cbRead)
            return SetFault(fault, "more than the %zu bytes of text a chars file may hold", cbCharsFileMost);
        const bool fFirst = cbRead == 0;
        cbRead += n;
        pending.append(chunk, n);
        // A byte order mark is no character of the text.
        if (fFirst && pending.compare(0, 3, "\xEF\xBB\xBF") == 0) {
            pending.erase(0, 3);
            offset = 3;
        }
        const size_t cb = WholeSequences(pending);
        if (!TakeText(pending, cb, offset, seen, fault))
            return false;
        pending.erase(0, cb);
        offset += cb;
    }
    if (ferror(file)) {
        const int reason = errno;
        return SetFault(fault, "error reading file: %s", strerror(reason));
    }
    return TakeText(pending, pending.size(), offset, seen, fault);
}

}  // namespace

bool ReadCharsFile(const std::string &path, std::vector<uint32_t> *codePoints, Fault *fault)
{
    FILE *file = OpenFile(path.c_str(), "rb");
    if (!file)
        return SetFault(fault, "can't open file: %s", strerror(errno));
    NoteInputFile(file, path);
    std::vector<bool> seen(codePointMost + 1);
    const bool fRead = ReadText(file, &seen, fault);
    fclose(file);
    if (!fRead)
        return false;
    codePoints->clear();
    for (uint32_t codePoint = 0; codePoint <= codePointMost; ++codePoint)
        if (seen[codePoint])
            codePoints->push_back(codePoint);
    return true;
}
