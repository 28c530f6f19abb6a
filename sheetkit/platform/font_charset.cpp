#include "sheetkit/platform/font_charset.h"

#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <cstdlib>
#else
#include <iconv.h>
#endif

namespace {

// The names to try for the encoding: as declared ("ISO8859-2", "KOI8-R"),
// then without a maker's prefix ("MICROSOFT-CP1251" is "CP1251").
std::vector<std::string> EncodingNames(const std::string &encoding)
{
    std::vector<std::string> names = {encoding};
    const std::string::size_type dash = encoding.find('-');
    if (dash != std::string::npos && dash + 1 < encoding.size())
        names.push_back(encoding.substr(dash + 1));
    return names;
}

#ifdef _WIN32

// Windows converts through code pages: the number of the one of that name.
unsigned CodePageOf(const std::string &name)
{
    static const struct {
        const char *name;
        unsigned codePage;
    } named[] = {{"KOI8-R", 20866},   {"KOI8-U", 21866},    {"TIS620-0", 874},    {"TIS620", 874},
                 {"ISO8859-11", 874}, {"ISO646-DE", 20106}, {"ISO646-SE", 20107}, {"ISO646-NO", 20108}};
    for (const auto &entry : named)
        if (name == entry.name)
            return entry.codePage;
    // ISO8859-N is code page 28590 + N for those Windows has.
    if (name.compare(0, 8, "ISO8859-") == 0 && name.size() > 8) {
        const unsigned part = static_cast<unsigned>(strtoul(name.c_str() + 8, nullptr, 10));
        return part >= 1 && part <= 15 ? 28590 + part : 0;
    }
    if (name.compare(0, 2, "CP") == 0 && name.size() > 2)
        return static_cast<unsigned>(strtoul(name.c_str() + 2, nullptr, 10));
    return 0;
}

// One code point in the code page: the bytes it becomes, or empty.
std::string Converted(unsigned codePage, uint32_t codePoint)
{
    wchar_t wide[2];
    int cchWide = 1;
    if (codePoint >= 0x10000) {
        wide[0] = static_cast<wchar_t>(0xD800 + ((codePoint - 0x10000) >> 10));
        wide[1] = static_cast<wchar_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
        cchWide = 2;
    } else {
        wide[0] = static_cast<wchar_t>(codePoint);
    }
    char out[16];
    BOOL fDefault = FALSE;
    const int cb = WideCharToMultiByte(codePage, WC_NO_BEST_FIT_CHARS, wide, cchWide, out, sizeof out,
                                       nullptr, &fDefault);
    if (cb <= 0 || fDefault)
        return "";
    return std::string(out, static_cast<size_t>(cb));
}

#else

const iconv_t noConverter = reinterpret_cast<iconv_t>(-1);

// One code point through the converter: the bytes it becomes, or empty.
std::string Converted(iconv_t converter, uint32_t codePoint)
{
    char in[4] = {static_cast<char>(codePoint & 0xFF), static_cast<char>(codePoint >> 8 & 0xFF),
                  static_cast<char>(codePoint >> 16 & 0xFF), static_cast<char>(codePoint >> 24 & 0xFF)};
    char out[16];
    char *pIn = in, *pOut = out;
    size_t cbIn = sizeof in, cbOut = sizeof out;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &pIn, &cbIn, &pOut, &cbOut) == static_cast<size_t>(-1) || cbIn != 0)
        return "";
    if (iconv(converter, nullptr, nullptr, &pOut, &cbOut) == static_cast<size_t>(-1))
        return "";
    return std::string(out, static_cast<size_t>(pOut - out));
}

#endif

}  // namespace

FontCharset::~FontCharset()
{
#ifndef _WIN32
    if (converter_)
        iconv_close(static_cast<iconv_t>(converter_));
#endif
}

bool FontCharset::Open(const std::string &encoding)
{
    for (const std::string &name : EncodingNames(encoding)) {
#ifdef _WIN32
        const unsigned codePage = CodePageOf(name);
        // A font's codes are single bytes: an encoding that writes the
        // letter A in more than one byte is not the font's.
        if (codePage == 0 || !IsValidCodePage(codePage) || Converted(codePage, 'A').size() != 1)
            continue;
        codePage_ = codePage;
        return true;
#else
        const iconv_t converter = iconv_open(name.c_str(), "UTF-32LE");
        if (converter == noConverter)
            continue;
        // A font's codes are single bytes: an encoding that writes the
        // letter A in more than one byte is not the font's.
        if (Converted(converter, 'A').size() != 1) {
            iconv_close(converter);
            continue;
        }
        converter_ = converter;
        return true;
#endif
    }
    return false;
}

bool FontCharset::IsOpen() const
{
#ifdef _WIN32
    return codePage_ != 0;
#else
    return converter_ != nullptr;
#endif
}

bool FontCharset::Code(uint32_t codePoint, uint32_t *code) const
{
    if (!IsOpen())
        return false;
#ifdef _WIN32
    const std::string bytes = Converted(codePage_, codePoint);
#else
    const std::string bytes = Converted(static_cast<iconv_t>(converter_), codePoint);
#endif
    if (bytes.size() != 1)
        return false;
    *code = static_cast<unsigned char>(bytes[0]);
    return true;
}
