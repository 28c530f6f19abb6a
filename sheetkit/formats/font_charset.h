// A bitmap font's own character codes for Unicode code points, through the
// encoding that the font declares (its CHARSET_REGISTRY and
// CHARSET_ENCODING, such as KOI8-R or ISO8859-2), as iconv maps them.
#pragma once

#include <cstdint>
#include <string>

class FontCharset {
public:
    FontCharset() = default;
    FontCharset(const FontCharset &) = delete;
    FontCharset &operator=(const FontCharset &) = delete;
    ~FontCharset();

    // Takes the encoding's name as the font declares it ("KOI8-R"); false
    // when iconv knows no single-byte encoding of that name.
    bool Open(const std::string &encoding);
    // The font's code for the code point; false when the encoding has none.
    bool Code(uint32_t codePoint, uint32_t *code) const;
    bool IsOpen() const { return converter_ != nullptr; }

private:
    void *converter_ = nullptr;  // iconv_t
};
