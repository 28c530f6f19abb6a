/*
 * Lays out UTF-8 text over the pages of a font set and draws it. DrawFontsetSample first finds a
 * page and glyph for each decoded code point and adds up the widths, then has the size checked,
 * and only after that allocates the image and draws what it placed. FontsetCharacters builds a
 * sample from the set's own contents.
 */
#include "commands/preview_fontset.h"

#include <vector>

#include "formats/utf8_text.h"

namespace {

constexpr uint32_t codePointFallback = '?';

struct Placed {
    size_t ipage;
    int ch;
};

}  // namespace

std::string FontsetCharacters(const FontsetImage &set)
{
    std::string text;
    for (int ch = 32; ch < 127 && ch <= set.pages[0].font.chMost; ++ch)
        text += static_cast<char>(ch);
    // An entry keeps its code point above the low 8 bits, so 0xE941 gives U+00E9.
    for (uint32_t entry : set.entries)
        text += EncodeUtf8(entry >> 8);
    return text;
}

bool DrawFontsetSample(const FontsetImage &set, const std::string &sample, int32_t gap, int32_t scale,
                       bool (*checkSize)(int64_t width, int64_t height, Fault *fault), SheetImage *drawing,
                       std::string *note, Fault *fault)
{
    std::vector<Placed> placed;
    std::string lacking;
    size_t cMalformed = 0;
    int64_t width = 0;
    for (uint32_t codePoint : DecodeUtf8Leniently(sample)) {
        Placed glyph{};
        const bool fMalformed = codePoint == codePointMalformed;
        if (fMalformed || !FindFontsetGlyph(set, codePoint, &glyph.ipage, &glyph.ch)) {
            if (fMalformed)
                ++cMalformed;
            else if (lacking.size() < 200)
                lacking += (lacking.empty() ? "" : ", ") + ShownCodePoint(codePoint);
            if (!FindFontsetGlyph(set, codePointFallback, &glyph.ipage, &glyph.ch))
                continue;
        }
        // The gap counts before each glyph but the first: widths 5 and 4 with gap 1 make 10.
        width += (placed.empty() ? 0 : gap) + GlyphWidth(set.pages[glyph.ipage].font, glyph.ch);
        placed.push_back(glyph);
    }
    note->clear();
    if (!lacking.empty())
        *note = "the set lacks " + lacking + ", drawn as '?' as the firmware draws them";
    if (cMalformed)
        *note += std::string(note->empty() ? "" : "; ") + "the text has " + std::to_string(cMalformed) +
                 " malformed UTF-8 " + (cMalformed == 1 ? "sequence" : "sequences") + ", drawn as '?'";
    // Checked in 64 bits, before the narrowing casts and the allocation below.
    if (!checkSize(width * scale, int64_t{set.dy} * scale, fault))
        return false;

    drawing->width = static_cast<int32_t>(width * scale);
    drawing->height = set.dy * scale;
    drawing->pixels.assign(static_cast<size_t>(drawing->width) * static_cast<size_t>(drawing->height), pxBlank);
    int64_t xGlyph = 0;
    for (const Placed &glyph : placed) {
        const FontsetPageImage &page = set.pages[glyph.ipage];
        // A page with a smaller ascent moves down to share the baseline: set ascent 12 and page
        // ascent 9 start the glyph at row 3.
        DrawGlyph(page.font, glyph.ch, xGlyph, set.dyAscent - page.dyAscent, scale, drawing);
        xGlyph += GlyphWidth(page.font, glyph.ch) + gap;
    }
    return true;
}
