#include "sheetkit/formats/chars_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "sheetkit/formats/utf8_text.h"
#include "sheetkit/support/input_file.h"
#include "common/platform/utf8_files.h"

namespace {

// The length of the start of bytes that the reading can take now: up to
// its last ASCII byte, before which no sequence is cut and after which no
// combining mark composes with what came before.
size_t WholeRun(const std::string &bytes)
{
    for (size_t at = bytes.size(); at > 0; --at)
        if (static_cast<uint8_t>(bytes[at - 1]) < 0x80)
            return at - 1;
    return 0;
}

// The characters asked for so far, and those that composing made.
struct CharsSeen {
    std::vector<bool> asked = std::vector<bool>(codePointMost + 1);
    std::vector<bool> composedMade = std::vector<bool>(codePointMost + 1);
};

// Decodes pending[0, cb) at the file's offset and takes the characters it
// asks for.
bool TakeText(const std::string &pending, size_t cb, size_t offset, CharsSeen *seen, Fault *fault)
{
    const void *nul = memchr(pending.data(), 0, cb);
    std::vector<uint32_t> codePoints;
    size_t offsetBad = 0;
    const std::string text = pending.substr(0, cb);
    const bool fDecoded = DecodeUtf8(text, &codePoints, &offsetBad);
    const size_t offsetNul = nul ? static_cast<size_t>(static_cast<const char *>(nul) - pending.data()) : cb;
    if (offsetNul < cb && (fDecoded || offsetNul < offsetBad))
        return SetFault(fault, "not a text file: a NUL byte at byte %zu", offset + offsetNul);
    if (!fDecoded)
        return SetFault(fault, "not UTF-8 text: a malformed sequence at byte %zu", offset + offsetBad);
    std::vector<uint32_t> asked, composedMade;
    CharactersAskedBy(text, std::move(codePoints), &asked, &composedMade);
    for (uint32_t codePoint : asked)
        seen->asked[codePoint] = true;
    for (uint32_t codePoint : composedMade)
        seen->composedMade[codePoint] = true;
    return true;
}

bool ReadText(FILE *file, CharsSeen *seen, Fault *fault)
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
        const size_t cb = WholeRun(pending);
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

bool ReadCharsFile(const std::string &path, std::vector<uint32_t> *codePoints,
                   std::vector<uint32_t> *composedMade, Fault *fault)
{
    FILE *file = OpenInputFile(path, fault);
    if (!file)
        return false;
    NoteInputFile(file, path);
    CharsSeen seen;
    const bool fRead = ReadText(file, &seen, fault);
    fclose(file);
    if (!fRead)
        return false;
    codePoints->clear();
    composedMade->clear();
    for (uint32_t codePoint = 0; codePoint <= codePointMost; ++codePoint) {
        if (seen.asked[codePoint])
            codePoints->push_back(codePoint);
        if (seen.composedMade[codePoint])
            composedMade->push_back(codePoint);
    }
    return true;
}
