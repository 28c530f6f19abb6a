/*
 * Turns pixel codes into lines of text and back, one character a pixel, with kArtChars serving
 * both directions: writing indexes it and reading searches it. The parser takes the width from the
 * first line and holds each later line to it. It overwrites its own input, so after a fault the
 * buffer may be part codes and part text.
 */
#include "sheetkit/formats/text_art.h"

#include <cstdio>
#include <cstring>

namespace {

const char kArtChars[] = ".#+:";  // indexed by pixel code

}  // namespace

std::string FormatTextArt(const std::vector<uint8_t> &pixels, int32_t width, int32_t height)
{
    std::string text;
    // The extra one is each row's line end: 3 x 2 pixels make 8 characters.
    text.reserve((static_cast<size_t>(width) + 1) * static_cast<size_t>(height));
    AppendTextArtRows(pixels, width, 0, height, &text);
    return text;
}

void AppendTextArtRows(const std::vector<uint8_t> &pixels, int32_t width, int32_t yFirst, int32_t yEnd,
                       std::string *text)
{
    for (int32_t y = yFirst; y < yEnd; ++y) {
        // The codes in a row must be 0 to 3, the indices of the four characters.
        const uint8_t *row = pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
        for (int32_t x = 0; x < width; ++x)
            *text += kArtChars[row[x]];
        *text += '\n';
    }
}

bool ParseTextArt(const std::string &text, std::vector<uint8_t> *pixels, int32_t *width, int32_t *height,
                  Fault *fault)
{
    pixels->assign(text.begin(), text.end());
    return ParseTextArtInPlace(pixels, width, height, fault);
}

bool ParseTextArtInPlace(std::vector<uint8_t> *bytes, int32_t *width, int32_t *height, Fault *fault)
{
    if (bytes->empty())
        return SetFault(fault, "empty file");
    // Each character becomes one pixel code and line ends none, so the codes
    // are written at or before the text they come from.
    uint8_t *text = bytes->data();
    const size_t size = bytes->size();
    size_t written = 0;
    int32_t line = 0;
    size_t lineWidth = 0;
    // A line end at the very end of the file starts no further line, as next then equals size.
    // Without one, next is size + 1 and the loop ends too.
    for (size_t start = 0; start < size; ++line) {
        const uint8_t *found = static_cast<const uint8_t *>(memchr(text + start, '\n', size - start));
        size_t end = found ? static_cast<size_t>(found - text) : size;
        size_t next = end + 1;
        // Drops one carriage return, so CRLF files parse alike. The test against start keeps an
        // empty line from looking at the byte before it.
        if (end > start && text[end - 1] == '\r')
            --end;
        size_t length = end - start;
        if (line == 0) {
            if (length == 0)
                return SetFault(fault, "line 1, column 1: empty line");
            lineWidth = length;
        }
        for (size_t i = 0; i < length; ++i) {
            // Tested before the character itself, so an overlong line is reported as such even if
            // its first extra character is also bad.
            if (i == lineWidth)
                return SetFault(fault,
                                "line %d, column %zu: line runs on: %zu characters where line 1 has %zu",
                                line + 1, i + 1, length, lineWidth);
            unsigned char c = text[start + i];
            // strchr also matches the string's terminator, so without the zero test a NUL byte
            // would become code 4.
            const char *code = c != '\0' ? strchr(kArtChars, c) : nullptr;
            if (!code) {
                char shown[24];
                if (c >= 0x20 && c < 0x7F)
                    snprintf(shown, sizeof shown, "character '%c'", c);
                else
                    snprintf(shown, sizeof shown, "byte 0x%02X", c);
                return SetFault(
                    fault,
                    "line %d, column %zu: bad %s; a sheet uses \".\" blank, \"#\" ink, \"+\" frame and \":\" extent",
                    line + 1, i + 1, shown);
            }
            text[written++] = static_cast<uint8_t>(code - kArtChars);
        }
        // Also catches an empty later line, at column 1. With a width of 4, a line of 2 is
        // reported at column 3.
        if (length < lineWidth)
            return SetFault(fault,
                            "line %d, column %zu: line ends early: %zu characters where line 1 has %zu",
                            line + 1, length + 1, length, lineWidth);
        start = next;
    }
    // Cuts off the leftover text: the 6 bytes ".#\n+:\n" end as codes 0, 1, 2, 3 with width 2 and
    // height 2.
    bytes->resize(written);
    *width = static_cast<int32_t>(lineWidth);
    *height = line;
    return true;
}
