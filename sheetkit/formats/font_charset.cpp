#include "formats/font_charset.h"

#include <iconv.h>

#include <vector>

namespace {

const iconv_t noConverter = reinterpret_cast<iconv_t>(-1);

// iconv's names for the encoding: as declared ("ISO8859-2", "KOI8-R"), then
// without a maker's prefix ("MICROSOFT-CP1251" is iconv's "CP1251").
std::vector<std::string> IconvNames(const std::string &encoding)
{
    std::vector<std::string> names = {encoding};
    const std::string::size_type dash = encoding.find('-');
    if (dash != std::string::npos && dash + 1 < encoding.size())
        names.push_back(encoding.substr(dash + 1));
    return names;
}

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
    char *pEnd = pOut;
    size_t cbEnd = sizeof out - static_cast<size_t>(pOut - out);
    if (iconv(converter, nullptr, nullptr, &pEnd, &cbEnd) == static_cast<size_t>(-1))
        return "";
    return std::string(out, static_cast<size_t>(pEnd - out));
}

}  // namespace

FontCharset::~FontCharset()
{
    if (converter_)
        iconv_close(static_cast<iconv_t>(converter_));
}

bool FontCharset::Open(const std::string &encoding)
{
    for (const std::string &name : IconvNames(encoding)) {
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
    }
    return false;
}

bool FontCharset::Code(uint32_t codePoint, uint32_t *code) const
{
    if (!converter_)
        return false;
    const std::string bytes = Converted(static_cast<iconv_t>(converter_), codePoint);
    if (bytes.size() != 1)
        return false;
    *code = static_cast<unsigned char>(bytes[0]);
    return true;
}
