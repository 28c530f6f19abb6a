#include "font_source_writer.h"

#include <cstdio>

#include "report.h"

std::string IdentifierSuffix(const std::string &fontName)
{
    std::string suffix = fontName;
    for (char &c : suffix) {
        bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '_')
            c = '_';
    }
    return suffix;
}

namespace {

// Packs pixels into bytes, first pixel in the most significant bit, and
// writes them ten to a line.
struct BitmapWriter {
    unsigned accumulator = 0;
    int bits = 0;
    int32_t bytesWritten = 0;

    void Put(bool ink)
    {
        accumulator = ((accumulator << 1) | (ink ? 1u : 0u)) & 0xFFu;
        if (++bits == 8) {
            WriteByte(true);
            accumulator = 0;
            bits = 0;
        }
    }

    void Finish()
    {
        if (bits > 0) {
            accumulator = (accumulator << (8 - bits)) & 0xFFu;
            WriteByte(false);
        }
    }

    void WriteByte(bool full)
    {
        if (bytesWritten % 10 == 0)
            printf("\t");
        if (full) {
            printf("0x%02X, ", accumulator);
            if (bytesWritten % 10 == 9)
                printf("\n");
        } else {
            printf("0x%02X", accumulator);
        }
        ++bytesWritten;
    }
};

// A glyph rectangle can reach past the sheet's last pixel in a bottom band
// lower than the space's band; such pixels count as blank.
void PackGlyph(const Sheet &sheet, const GlyphCell &glyph, int32_t dyFont, BitmapWriter *out)
{
    for (int32_t y = glyph.yTop; y < glyph.yTop + dyFont; ++y) {
        int64_t rowStart = int64_t{y} * sheet.width;
        for (int32_t x = glyph.xLeft; x < glyph.xLeft + glyph.dx; ++x) {
            int64_t offset = rowStart + x;
            out->Put(offset < sheet.size && sheet.pixels[offset] == pxInk);
        }
    }
}

const char *CharLiteral(int ch)
{
    static char literal[3];
    if (ch == '\'')
        return "\\'";
    if (ch == '\\')
        return "\\\\";
    literal[0] = static_cast<char>(ch);
    literal[1] = '\0';
    return literal;
}

}  // namespace

void WriteFontSource(const FontMetrics &fm, const Sheet &sheet)
{
    const std::string suffix = IdentifierSuffix(fm.fontName);
    const char *id = suffix.c_str();
    const int32_t dyFont = fm.dyAscent + fm.dyDescent;
    const int chMost = fm.chMost;

    printf("/* font base name is \"%s\" */\n", fm.fontName.c_str());
    printf("/* total font glyph width = %d */\n", fm.dxTotal);
    printf("/* digit width = %d */\n", fm.dxDigit);
    printf("/* largest width = %d */\n", fm.dxMax);
    printf("\n");
    printf("static const uint dyAscentFont%s = %d;\n", id, fm.dyAscent);
    printf("static const uint dyDescentFont%s = %d;\n", id, fm.dyDescent);
    printf("static const uint dyFont%s = dyAscentFont%s + dyDescentFont%s;\n", id, id, id);
    printf("static const uchar chMostFont%s = '%s';\n", id, CharLiteral(chMost));
    printf("static const uint cchFont%s = chMostFont%s - ' ' + 1;\n", id, id);
    printf("\n");

    // The walk has checked that this fits 32 bits.
    const int32_t cbAnnounced = static_cast<int32_t>((int64_t{dyFont} * fm.dxTotal + 7) / 8);
    printf("/* font pixels */\n");
    printf("static const uchar s_apxFont%s[%d] PROGMEM =\n", id, cbAnnounced);
    printf("{\n");
    BitmapWriter bitmap;
    for (int ch = chFirst; ch <= chMost; ++ch)
        PackGlyph(sheet, fm.mpchglyph[ch - chFirst], dyFont, &bitmap);
    bitmap.Finish();
    printf("\n");
    printf("}; /* %d bytes */\n", bitmap.bytesWritten);
    printf("\n");
    if (bitmap.bytesWritten != cbAnnounced)
        FailWithUsage("expect font bits bytes (%d) didn't match actual bytes (%d)", cbAnnounced,
                      bitmap.bytesWritten);

    printf("/* array of starting column for each char (with extra entry at end\n");
    printf("   for calculating the width of the last char) */\n");
    printf("static const uint s_mpchxFont%s[%d] PROGMEM =\n", id, chMost - 30);
    printf("{\n");
    int32_t xColumn = 0;
    for (int ch = chFirst;; ++ch) {
        int r = (ch - chFirst) % 5;
        if (r == 0)
            printf("\t");
        printf("%3d", xColumn);
        if (ch > chMost) {
            printf("\n");
            break;
        }
        printf(", /* '%c' */", ch);
        printf(r == 4 ? "\n" : "  ");
        xColumn += fm.mpchglyph[ch - chFirst].dx;
    }
    printf("};\n");
    printf("\n");
    printf("FONT g_font%s(dyFont%s, cchFont%s, s_apxFont%s, s_mpchxFont%s);\n", id, id, id, id, id);
    printf("\n");
}
