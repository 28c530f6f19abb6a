#include "glyphrake/font_source_writer.h"

#include <vector>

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
// writes them ten to a line. A bitmap has up to millions of bytes, so their
// text is put together here and goes out in large writes.
struct BitmapWriter {
    const OutputSink *out = nullptr;
    unsigned accumulator = 0;
    int bits = 0;
    int32_t bytesWritten = 0;
    std::vector<char> text = std::vector<char>(65536);
    size_t used = 0;

    // Packs count pixels: ink where the pixel is pxInk.
    void PutPixels(const uint8_t *pixels, int32_t count)
    {
        // Kept out of the members, so the loop does not go through memory.
        unsigned acc = accumulator;
        int n = bits;
        for (int32_t i = 0; i < count; ++i) {
            acc = ((acc << 1) | (pixels[i] == pxInk ? 1u : 0u)) & 0xFFu;
            if (++n == 8) {
                WriteByte(acc, true);
                acc = 0;
                n = 0;
            }
        }
        accumulator = acc;
        bits = n;
    }

    void PutBlank()
    {
        static const uint8_t blank = pxBlank;
        PutPixels(&blank, 1);
    }

    void Finish()
    {
        if (bits > 0)
            WriteByte((accumulator << (8 - bits)) & 0xFFu, false);
        Flush();
    }

    void Flush()
    {
        out->Write(text.data(), used);
        used = 0;
    }

    // "\t" before every tenth byte, then "0x%02X, " (with "\n" after every
    // tenth) for a full byte or "0x%02X" for the final, partly filled one.
    void WriteByte(unsigned byte, bool full)
    {
        static const char hexDigits[] = "0123456789ABCDEF";
        if (text.size() - used < 8)  // the longest text of one byte
            Flush();
        char *p = text.data() + used;
        if (bytesWritten % 10 == 0)
            *p++ = '\t';
        *p++ = '0';
        *p++ = 'x';
        *p++ = hexDigits[byte >> 4];
        *p++ = hexDigits[byte & 0xFu];
        if (full) {
            *p++ = ',';
            *p++ = ' ';
            if (bytesWritten % 10 == 9)
                *p++ = '\n';
        }
        used = static_cast<size_t>(p - text.data());
        ++bytesWritten;
    }
};

// A glyph rectangle can reach past the sheet's last pixel in a bottom band
// lower than the space's band; such pixels count as blank.
void PackGlyph(const Sheet &sheet, const GlyphCell &glyph, int32_t dyFont, BitmapWriter *out)
{
    for (int32_t y = glyph.yTop; y < glyph.yTop + dyFont; ++y) {
        int64_t rowStart = int64_t{y} * sheet.width + glyph.xLeft;
        int64_t inSheet = sheet.size - rowStart;
        if (inSheet >= glyph.dx) {
            out->PutPixels(sheet.pixels + rowStart, glyph.dx);
            continue;
        }
        if (inSheet > 0)
            out->PutPixels(sheet.pixels + rowStart, static_cast<int32_t>(inSheet));
        for (int64_t i = inSheet > 0 ? inSheet : 0; i < glyph.dx; ++i)
            out->PutBlank();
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

bool WriteFontSourceTo(const OutputSink &out, const FontMetrics &fm, const Sheet &sheet, Fault *fault)
{
    const std::string suffix = IdentifierSuffix(fm.fontName);
    const char *id = suffix.c_str();
    const int32_t dyFont = fm.dyAscent + fm.dyDescent;
    const int chMost = fm.chMost;

    out.Printf("/* font base name is \"%s\" */\n", fm.fontName.c_str());
    out.Printf("/* total font glyph width = %d */\n", fm.dxTotal);
    out.Printf("/* digit width = %d */\n", fm.dxDigit);
    out.Printf("/* largest width = %d */\n", fm.dxMax);
    out.Write("\n");
    out.Printf("static const uint dyAscentFont%s = %d;\n", id, fm.dyAscent);
    out.Printf("static const uint dyDescentFont%s = %d;\n", id, fm.dyDescent);
    out.Printf("static const uint dyFont%s = dyAscentFont%s + dyDescentFont%s;\n", id, id, id);
    out.Printf("static const uchar chMostFont%s = '%s';\n", id, CharLiteral(chMost));
    out.Printf("static const uint cchFont%s = chMostFont%s - ' ' + 1;\n", id, id);
    out.Write("\n");

    // The walk has checked that this fits 32 bits.
    const int32_t cbAnnounced = static_cast<int32_t>((int64_t{dyFont} * fm.dxTotal + 7) / 8);
    out.Write("/* font pixels */\n");
    out.Printf("static const uchar s_apxFont%s[%d] PROGMEM =\n", id, cbAnnounced);
    out.Write("{\n");
    BitmapWriter bitmap;
    bitmap.out = &out;
    for (int ch = chFirst; ch <= chMost; ++ch)
        PackGlyph(sheet, fm.mpchglyph[ch - chFirst], dyFont, &bitmap);
    bitmap.Finish();
    out.Write("\n");
    out.Printf("}; /* %d bytes */\n", bitmap.bytesWritten);
    out.Write("\n");
    if (bitmap.bytesWritten != cbAnnounced)
        return SetFault(fault, "expect font bits bytes (%d) didn't match actual bytes (%d)", cbAnnounced,
                        bitmap.bytesWritten);

    out.Write("/* array of starting column for each char (with extra entry at end\n");
    out.Write("   for calculating the width of the last char) */\n");
    out.Printf("static const uint s_mpchxFont%s[%d] PROGMEM =\n", id, chMost - 30);
    out.Write("{\n");
    int32_t xColumn = 0;
    for (int ch = chFirst;; ++ch) {
        int r = (ch - chFirst) % 5;
        if (r == 0)
            out.Write("\t");
        out.Printf("%3d", xColumn);
        if (ch > chMost) {
            out.Write("\n");
            break;
        }
        out.Printf(", /* '%c' */", ch);
        out.Write(r == 4 ? "\n" : "  ");
        xColumn += fm.mpchglyph[ch - chFirst].dx;
    }
    out.Write("};\n");
    out.Write("\n");
    out.Printf("FONT g_font%s(dyFont%s, cchFont%s, s_apxFont%s, s_mpchxFont%s);\n", id, id, id, id, id);
    out.Write("\n");
    return true;
}
