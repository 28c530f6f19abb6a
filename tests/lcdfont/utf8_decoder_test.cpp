// The firmware's UTF-8 decoder (lcdfont/utf8.h), which sheetkit uses too:
// each maximal subpart of a malformed sequence is one bad sequence, so an
// overlong form, a surrogate and a code point past U+10FFFF are 2 to 4 of
// them, as docs/unicode.md and lcdfont(3) say.
#include <lcdfont/utf8.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const uint32_t bad = lcdfont::cpMalformed;

std::vector<uint32_t> Decoded(const std::string &utf8)
{
    std::vector<uint32_t> codePoints;
    lcdfont::RAM_TEXT text = {utf8.c_str()};
    while (text.Byte() != 0)
        codePoints.push_back(lcdfont::NextCodePoint(text));
    return codePoints;
}

struct DecoderCase {
    const char *what;
    std::string utf8;
    std::vector<uint32_t> codePoints;
};

TEST(Utf8Decoder, EachMaximalSubpartIsOneBadSequence)
{
    const std::vector<DecoderCase> cases = {
        {"well-formed", "a\xC3\xBC\xE2\x82\xAC\xF0\x9F\x98\x80", {'a', 0xFC, 0x20AC, 0x1F600}},
        {"the ends of each length",
         "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         {0x7F, 0x80, 0x7FF, 0x800, 0xFFFF, 0x10000, 0x10FFFF}},
        {"a stray continuation byte",
         "a\x80"
         "b",
         {'a', bad, 'b'}},
        {"a byte no sequence starts with", "\xC0\xC1\xF5\xFF", {bad, bad, bad, bad}},
        {"cut short by another byte",
         "\xE2\x82"
         "a",
         {bad, 'a'}},
        {"cut short by the end", "a\xF0\x9F\x98", {'a', bad}},
        {"overlong, two bytes", "\xC0\xAF", {bad, bad}},
        {"overlong, three bytes", "\xE0\x80\xAF", {bad, bad, bad}},
        {"overlong, four bytes", "\xF0\x80\x80\xAF", {bad, bad, bad, bad}},
        {"a surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        {"past U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"a surrogate cut short", "\xED\xA0", {bad, bad}},
    };
    for (const DecoderCase &c : cases)
        EXPECT_EQ(Decoded(c.utf8), c.codePoints) << c.what;
}

// A sequence cut short by the string's end stops at its terminating zero.
TEST(Utf8Decoder, NeverPassesTheTerminatingZero)
{
    for (const char *utf8 : {"\xC3", "\xE2\x82", "\xF0\x9F\x98"}) {
        lcdfont::RAM_TEXT text = {utf8};
        EXPECT_EQ(lcdfont::NextCodePoint(text), bad);
        EXPECT_EQ(text.Byte(), 0u);
    }
}

}  // namespace
