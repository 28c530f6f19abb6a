// A bitmap font's own character codes for Unicode code points, through the
// encoding that the font declares (its CHARSET_REGISTRY and
// CHARSET_ENCODING, such as KOI8-R or ISO8859-2), as the system converts
// them: iconv, or on Windows the code page of that encoding.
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
    // when the system knows no single-byte encoding of that name.
    bool Open(const std::string &encoding);
    // The font's code for the code point; false when the encoding has none.
    bool Code(uint32_t codePoint, uint32_t *code) const;
    bool IsOpen() const;

private:
#ifdef _WIN32
    unsigned codePage_ = 0;
#else
    void *converter_ = nullptr;  // iconv_t
#endif
};
