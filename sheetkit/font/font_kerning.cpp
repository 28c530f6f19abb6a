/*
 * Collects the code points the model draws, finds the face's glyph for each and measures every
 * ordered pair.
 */
#include "sheetkit/font/font_kerning.h"

#include "sheetkit/formats/compact_font_layout.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

bool ReadKerning(const OpenedFont &font, FontModel *model)
{
    model->kerning.clear();
    model->fHasKerning = HasKerning(*font.face);
    if (!model->fHasKerning)
        return true;
    // Each glyph's code point and the face's glyph for it.
    std::vector<std::pair<uint32_t, uint32_t>> glyphs;
    auto take = [&](const FontGlyph &glyph) {
        uint32_t code = glyph.codePoint;
        // A code point the charset can't map is left out. The font's own code serves only the
        // glyph lookup; the pairs keep the model's code point.
        if (!glyph.fPresent || glyph.codePoint == 0 ||
            (font.charset.IsOpen() && !font.charset.Code(glyph.codePoint, &code)))
            return;
        glyphs.push_back({glyph.codePoint, GlyphIndex(*font.face, code)});
    };
    for (const FontGlyph &glyph : model->cells)
        take(glyph);
    for (const FontGlyph &glyph : model->extras)
        take(glyph);
    // Sorted glyphs make the loops below push pairs in the order CompactFontTable demands, and a
    // repeated code point would give its pairs twice.
    std::sort(glyphs.begin(), glyphs.end());
    glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
    // fHasKerning stays true here, with no pairs.
    if (glyphs.size() > cglyphKerningMost)
        return false;
    for (const auto &[cpLeft, glyphLeft] : glyphs)
        for (const auto &[cpRight, glyphRight] : glyphs)
            if (int32_t dx = KerningPixels(*font.face, glyphLeft, glyphRight))
                model->kerning.push_back({cpLeft, cpRight, dx});
    return true;
}
