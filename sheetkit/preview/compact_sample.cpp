/*
 * Draws a sample string with lcdfont's compact font template and lists the characters a font
 * offers. DrawCompactSample picks the instantiation; DrawWith then notes missing characters,
 * measures the string, has the size checked, draws one line at single scale and enlarges it.
 * CompactTextArt turns such a drawing into text.
 */
#include "sheetkit/preview/compact_sample.h"

#include <lcdfont/font.h>

#include "sheetkit/drawing/sheet_screen.h"
#include "sheetkit/formats/utf8_text.h"
#include "sheetkit/preview/sample_note.h"

namespace {

const uchar colourInk = 0x00;
const uchar colourBack = 0xFF;

template <uint cbitPixel, bool fKerning>
bool DrawWith(const CompactFontImage &image, const std::string &sample, int32_t gap, int32_t scale,
              bool (*checkSize)(int64_t width, int64_t height, Fault *fault), SheetImage *drawing,
              std::string *note, Fault *fault)
{
    const COMPACT_FONT<cbitPixel, fKerning> font(image.table.data(), static_cast<uint>(image.dy),
                                                 static_cast<uint>(image.dyAscent));
    *note =
        SampleNote(sample, "the font", [&font](uint32_t codePoint) { return font.FHasCodePoint(codePoint); });
    const uint dxGap = static_cast<uint>(gap);
    const int64_t width = font.DxString(sample.c_str(), dxGap);
    // The check sees the enlarged size, in 64 bits, before the line's picture is made and its
    // width narrowed to int32_t.
    if (!checkSize(width * scale, int64_t{font.dy} * scale, fault))
        return false;
    SheetImage line = BlankPicture(static_cast<int32_t>(width), static_cast<int32_t>(font.dy));
    line.pixels.assign(line.pixels.size(), colourBack);
    SheetScreen screen{&line};
    font.DrawString(screen, 0, 0, sample.c_str(), colourInk, colourBack, dxGap);
    *drawing = ScaledPicture(line, scale);
    return true;
}

}  // namespace

std::string CompactCharacters(const CompactFontImage &font)
{
    std::string text;
    for (uint32_t codePoint : font.codePoints)
        text += EncodeUtf8(codePoint);
    return text;
}

// Depth and kerning are template arguments, so the font's run-time values choose among six
// instantiations; a depth other than 1 or 2 is drawn as 4.
bool DrawCompactSample(const CompactFontImage &font, const std::string &sample, int32_t gap, int32_t scale,
                       bool (*checkSize)(int64_t width, int64_t height, Fault *fault), SheetImage *drawing,
                       std::string *note, Fault *fault)
{
    // As the firmware draws the object the text declares.
    auto draw = font.cbitPixel == 1   ? (font.fKerning ? DrawWith<1, true> : DrawWith<1, false>)
                : font.cbitPixel == 2 ? (font.fKerning ? DrawWith<2, true> : DrawWith<2, false>)
                                      : (font.fKerning ? DrawWith<4, true> : DrawWith<4, false>);
    return draw(font, sample, gap, scale, checkSize, drawing, note, fault);
}

std::string CompactTextArt(const SheetImage &drawing)
{
    static const char kShades[] = "#@%*+=:.";  // by the green level, 0 to 7
    std::string text;
    // The extra column is the newline that ends each row.
    text.reserve((static_cast<size_t>(drawing.width) + 1) * static_cast<size_t>(drawing.height));
    for (int32_t y = 0; y < drawing.height; ++y) {
        const uint8_t *row =
            drawing.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(drawing.width);
        // Bits 2 to 4 of a 3-3-2 colour are its green level: 0x92 >> 2 is 36, and 36 & 7 is 4,
        // which gives '+'.
        for (int32_t x = 0; x < drawing.width; ++x)
            text += row[x] == colourInk ? '#' : row[x] == colourBack ? '.' : kShades[row[x] >> 2 & 7];
        text += '\n';
    }
    return text;
}
