#include "formats/utf8_text.h"

#include <cstdio>

#include <utf8proc.h>

namespace {

// The sequence at text[at]: its code point and length, or false when it is
// malformed, with *cb the length of its longest well-formed start (at least
// one byte), which the firmware's decoder steps over as one bad sequence.
bool DecodeOne(const std::string &text, size_t at, uint32_t *codePoint, size_t *cb)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(at);
    *cb = 1;
    if (lead < 0x80) {
        *codePoint = lead;
        return true;
    }
    size_t cbMore = 0;
    uint8_t bLow = 0x80, bHigh = 0xBF;  // the second byte's range
    uint32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        cbMore = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        cbMore = 2;
        value = lead & 0x0F;
        bLow = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        bHigh = lead == 0xED ? 0x9F : 0xBF;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        cbMore = 3;
        value = lead & 0x07;
        bLow = lead == 0xF0 ? 0x90 : 0x80;
        bHigh = lead == 0xF4 ? 0x8F : 0xBF;  // nothing past U+10FFFF
    } else {
        return false;
    }
    for (size_t i = 1; i <= cbMore; ++i) {
        if (at + i >= text.size() || byte(at + i) < bLow || byte(at + i) > bHigh)
            return false;
        value = value << 6 | (byte(at + i) & 0x3F);
        *cb = i + 1;
        bLow = 0x80;
        bHigh = 0xBF;
    }
    *codePoint = value;
    return true;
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

std::vector<uint32_t> DecodeUtf8Leniently(const std::string &text)
{
    std::vector<uint32_t> codePoints;
    for (size_t at = 0; at < text.size();) {
        uint32_t codePoint = 0;
        size_t cb = 0;
        codePoints.push_back(DecodeOne(text, at, &codePoint, &cb) ? codePoint : codePointMalformed);
        at += cb;
    }
    return codePoints;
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
