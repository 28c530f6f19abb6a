#include "sheetkit/formats/utf8_text.h"

#include <algorithm>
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

// Appends to codePoints without clearing it, and on failure leaves there what was decoded before
// the bad sequence.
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

// Surrogates are not refused here: they come out as three bytes that DecodeUtf8 rejects. As an
// example of the two-byte form, U+00E4 gives C3 A4.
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
    if (codePoint > codePointMost || (codePoint >= 0xFDD0 && codePoint <= 0xFDEF) ||
        (codePoint & 0xFFFE) == 0xFFFE)
        return false;
    switch (utf8proc_category(static_cast<utf8proc_int32_t>(codePoint))) {
    case UTF8PROC_CATEGORY_CC:
    case UTF8PROC_CATEGORY_CF:
    case UTF8PROC_CATEGORY_CS:
    case UTF8PROC_CATEGORY_ZL:
    case UTF8PROC_CATEGORY_ZP: return false;
    default: return true;
    }
}

}  // namespace

std::string ShownCodePoint(uint32_t codePoint)
{
    char text[32];
    snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    return IsShownAsItself(codePoint) ? std::string(text) + " '" + EncodeUtf8(codePoint) + "'"
                                      : std::string(text);
}

std::string ComposedText(const std::string &text)
{
    // utf8proc_map would allocate with malloc behind our back; decomposing into
    // a buffer of our own keeps the memory to what we ask for and check.
    const auto *bytes = reinterpret_cast<const utf8proc_uint8_t *>(text.data());
    const auto cb = static_cast<utf8proc_ssize_t>(text.size());
    const auto options = static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE);
    const utf8proc_ssize_t ccp = utf8proc_decompose(bytes, cb, nullptr, 0, options);
    // Well-formed text has no error: text that has one stays as it is.
    if (ccp < 0)
        return text;
    // One code point more for the terminating byte reencode writes; each code
    // point's UTF-8 fits in the 4 bytes it took.
    std::vector<utf8proc_int32_t> buffer(static_cast<size_t>(ccp) + 1);
    if (utf8proc_decompose(bytes, cb, buffer.data(), ccp, options) != ccp)
        return text;
    const utf8proc_ssize_t cbComposed = utf8proc_reencode(buffer.data(), ccp, options);
    if (cbComposed < 0)
        return text;
    return std::string(reinterpret_cast<const char *>(buffer.data()), static_cast<size_t>(cbComposed));
}

std::vector<uint32_t> CanonicalParts(uint32_t codePoint)
{
    utf8proc_int32_t parts[16];
    int boundary = 0;
    const utf8proc_ssize_t cpart = utf8proc_decompose_char(static_cast<utf8proc_int32_t>(codePoint), parts,
                                                           16, UTF8PROC_DECOMPOSE, &boundary);
    if (cpart <= 0 || cpart > 16)
        return {codePoint};
    return std::vector<uint32_t>(parts, parts + cpart);
}

bool IsCombiningMark(uint32_t codePoint)
{
    const utf8proc_category_t category = utf8proc_category(static_cast<utf8proc_int32_t>(codePoint));
    return category == UTF8PROC_CATEGORY_MN || category == UTF8PROC_CATEGORY_MC ||
           category == UTF8PROC_CATEGORY_ME;
}

bool IsRightToLeft(uint32_t codePoint)
{
    const utf8proc_propval_t bidi =
        utf8proc_get_property(static_cast<utf8proc_int32_t>(codePoint))->bidi_class;
    return bidi == UTF8PROC_BIDI_CLASS_R || bidi == UTF8PROC_BIDI_CLASS_AL;
}

void CharactersAskedBy(const std::string &text, std::vector<uint32_t> codePoints,
                       std::vector<uint32_t> *asked, std::vector<uint32_t> *composedMade)
{
    std::sort(codePoints.begin(), codePoints.end());
    codePoints.erase(std::unique(codePoints.begin(), codePoints.end()), codePoints.end());
    std::vector<uint32_t> composed;
    size_t offsetBad = 0;
    DecodeUtf8(ComposedText(text), &composed, &offsetBad);
    std::sort(composed.begin(), composed.end());
    composed.erase(std::unique(composed.begin(), composed.end()), composed.end());
    asked->clear();
    composedMade->clear();
    // Only what composing made of several parts, not what it put in place
    // of a character of the text (U+03A9 for U+2126).
    for (uint32_t codePoint : composed)
        if (!std::binary_search(codePoints.begin(), codePoints.end(), codePoint) &&
            CanonicalParts(codePoint).size() > 1)
            composedMade->push_back(codePoint);
    for (uint32_t codePoint : codePoints)
        if (!IsCombiningMark(codePoint) || std::binary_search(composed.begin(), composed.end(), codePoint))
            asked->push_back(codePoint);
    asked->insert(asked->end(), composedMade->begin(), composedMade->end());
    std::sort(asked->begin(), asked->end());
}
