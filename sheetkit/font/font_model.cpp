/*
 * Grows the face's ascent and descent to the ASCII cells' ink, then finds the width the digits and
 * the space share; extras don't count.
 */
#include "sheetkit/font/font_model.h"

#include <algorithm>

#include "sheetkit/font/glyph_place.h"

void MeasureFont(FontModel *model)
{
    model->dyAscent = model->dyAscentFace;
    model->dyDescent = model->dyDescentFace;
    for (const FontGlyph &glyph : model->cells) {
        if (!glyph.fPresent || glyph.bitmap.dx == 0)
            continue;
        model->dyAscent = std::max(model->dyAscent, glyph.bitmap.yTop);
        // Rows below the baseline: a box 9 high with yTop 7 reaches 2 down; one wholly above gives
        // a negative number, which changes nothing.
        model->dyDescent = std::max(model->dyDescent, glyph.bitmap.dy - glyph.bitmap.yTop);
    }
    model->dyAscent = std::max(model->dyAscent, 1);
    model->dyDescent = std::max(model->dyDescent, 0);
    model->dxDigit = 0;
    for (int ch = '0'; ch <= '9'; ++ch) {
        const FontGlyph &digit = model->cells[ch - chFirst];
        if (digit.fPresent)
            model->dxDigit =
                std::max(model->dxDigit, PlaceInColumns(digit.bitmap, digit.bitmap.dxAdvance).dx);
    }
    // The space's ink lies within the digit width too.
    const FontGlyph &space = model->cells[0];
    const GlyphBitmap &spaceBitmap = space.bitmap;
    // Beside digits only the space's ink counts: digits of 6 and an inkless space advancing 8 give
    // 6, but without digits 8.
    if (space.fPresent)
        model->dxDigit =
            std::max(model->dxDigit,
                     model->dxDigit ? spaceBitmap.dx : PlaceInColumns(spaceBitmap, spaceBitmap.dxAdvance).dx);
    model->dxDigit = std::max(model->dxDigit, 1);
}
