// UTF-8 read a code point at a time, from any text that gives its bytes one
// after the other: a string in RAM, one in program memory, or a host
// program's buffer. The one decoder of the drawing code and of sheetkit.
#pragma once

#include "progmem.h"

extern "C++" {

namespace lcdfont {

// A zero-terminated string in RAM. A TEXT has Byte(), the byte at the
// cursor (0 at the end), and Next(), which moves past it.
struct RAM_TEXT {
    const char *pch;

    LCDFONT_INLINE uchar Byte() const { return static_cast<uchar>(*pch); }
    LCDFONT_INLINE void Next() { ++pch; }
};

const uint32_t cpMalformed = 0xFFFFFFFFUL;

// The code point at the cursor, which moves past it. A malformed sequence
// is cpMalformed and moves the cursor past its longest start that could
// still have been well-formed, at least one byte: a stray continuation byte
// or a lead byte that no sequence takes (0xC0, 0xC1, 0xF5 to 0xFF) is one
// bad sequence; so are 0xE0 0x80 (overlong), 0xED 0xA0 (a surrogate) and
// 0xF4 0x90 (past U+10FFFF), each just its lead byte, the bytes after it
// being read again as stray continuation bytes; a sequence cut short by
// another byte or by the end is its bytes up to there. A zero byte is
// never passed as part of a sequence.
template <class TEXT>
#if defined(__GNUC__)
__attribute__((noinline))  // once in the firmware, not in every walk
#endif
uint32_t
NextCodePoint(TEXT &text)
{
    const uchar bLead = text.Byte();
    text.Next();
    uint32_t cp = bLead;
    uchar cbMore = 0;
    uchar bLow = 0x80, bHigh = 0xBF;  // the next byte's range
    if (bLead < 0x80) {
        return cp;
    } else if (bLead >= 0xC2 && bLead <= 0xDF) {
        cp = bLead & 0x1F;
        cbMore = 1;
    } else if (bLead >= 0xE0 && bLead <= 0xEF) {
        cp = bLead & 0x0F;
        cbMore = 2;
        if (bLead == 0xE0)
            bLow = 0xA0;  // no overlong forms
        if (bLead == 0xED)
            bHigh = 0x9F;  // no surrogates
    } else if (bLead >= 0xF0 && bLead <= 0xF4) {
        cp = bLead & 0x07;
        cbMore = 3;
        if (bLead == 0xF0)
            bLow = 0x90;
        if (bLead == 0xF4)
            bHigh = 0x8F;
    } else {
        return cpMalformed;
    }
    for (; cbMore != 0; --cbMore) {
        const uchar b = text.Byte();
        if (b < bLow || b > bHigh)
            return cpMalformed;  // the zero that ends the string is out of range too
        text.Next();
        cp = cp << 6 | (b & 0x3F);
        bLow = 0x80;
        bHigh = 0xBF;
    }
    return cp;
}

// The same, an ASCII character taken inline: for the walks where a call a
// character counts.
template <class TEXT>
LCDFONT_INLINE uint32_t NextCodePointInline(TEXT &text)
{
    const uchar b = text.Byte();
    if (b < 0x80) {
        text.Next();
        return b;
    }
    return NextCodePoint(text);
}

}  // namespace lcdfont

}  // extern "C++"
