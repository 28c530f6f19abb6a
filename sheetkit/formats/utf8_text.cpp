#include "formats/utf8_text.h"

#include <cstdio>

#include <lcdfont/utf8.h>
#include <utf8proc.h>

namespace {

// A host buffer as the firmware's decoder reads text: its bytes, then zeros.
struct BufferText {
    const uint8_t *pb;
    const uint8_t *pbEnd;

    uchar Byte() const { return pb < pbEnd ? *pb : 0; }
    void Next() { ++pb; }
};

// The sequence at text[at]: its code point and length, or false when it is
// malformed, with *cb the length the firmware's decoder steps over as one
// bad sequence (at least one byte).
bool DecodeOne(const std::string &text, size_t at, uint32_t *codePoint, size_t *cb)
{
    const uint8_t *pbAt = reinterpret_cast<const uint8_t *>(text.data()) + at;
    BufferText cursor = {pbAt, reinterpret_cast<const uint8_t *>(text.data()) + text.size()};
    *codePoint = lcdfont::NextCodePoint(cursor);
    *cb = static_cast<size_t>(cursor.pb - pbAt);
    return *codePoint != lcdfont::cpMalformed;
}

}  // namespace

bool DecodeUtf8(const std::string &text, std::vector<uint32_t> *codePoints, size_t *offsetBad)
{
    for (size_t at = 0; at < text.size();) {
        uint32_t codePoint = 0;
        size_t cb = 0;
        if (!DecodeOne(text, at, &codePoint, &cb)) {
            *offsetBad = at;
            return false;
        }
        codePoints->push_back(codePoint);
        at += cb;
    }
    return true;
}

std::string EncodeUtf8(uint32_t codePoint)
{
    std::string utf8;
    if (codePoint < 0x80) {
        utf8 += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | codePoint >> 6);
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        utf8 += static_cast<char>(0xE0 | codePoint >> 12);
        utf8 += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | codePoint >> 18);
        utf8 += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return utf8;
}

namespace {

// Whether the character stands in text as itself: not a control, a
// surrogate or a noncharacter, nor one that steers the text around it
// (bidi controls, joiners, the byte order mark: format characters) or ends
// its line (the line and paragraph separators).
bool IsShownAsItself(uint32_t codePoint)
{
    if (codePoint > codePointMost || (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) || (codePoint & 0xFFFE) == 0xFFFE)
        return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(codePoint))) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP:
        return false;
    default:
        return true;
    }
}

}  // namespace

std::string ShownCodePoint(uint32_t codePoint)
{
    char text[32];
    snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return IsShownAsItself(codePoint) ? std::string(text) + " '" + EncodeUtf8(codePoint) + "'" : std::string(text);
}
