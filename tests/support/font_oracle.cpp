#include "tests/support/font_oracle.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// A glyph as FreeType renders it: the set pixels, relative to the pen on
// the baseline (y up).
struct Rendered {
    bool fPresent = false;
    bool fBitmap = false;                  // from a bitmap strike, not an outline
    bool fMono = true;                     // one bit a pixel
    int dxAdvance = 0;                     // as the font lays it out, rounded
    double xAdvance = 0;                   // unrounded
    std::vector<std::pair<int, int>> ink;  // x right of the pen, y above the baseline's bottom
    int xMin = INT_MAX, xMax = INT_MIN;
};

Rendered Render(FT_Face face, unsigned codePoint, const OracleRequest &request)
{
    Rendered glyph;
    const FT_UInt index = FT_Get_Char_Index(face, codePoint);
    if (index == 0)
        return glyph;
    // A scalable font's embedded strike is drawn as it is, whatever the
    // hinting: FreeType takes the strike's bitmap before any outline.
    FT_Int32 flags = FT_LOAD_TARGET_MONO;
    if (FT_IS_SCALABLE(face) && request.hinting == OracleHinting::autoHinter)
        flags |= FT_LOAD_FORCE_AUTOHINT;
    if (FT_IS_SCALABLE(face) && request.hinting == OracleHinting::none)
        flags |= FT_LOAD_NO_HINTING;
    if (FT_Load_Glyph(face, index, flags) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.fBitmap = slot->format == FT_GLYPH_FORMAT_BITMAP;
    if (!glyph.fBitmap && FT_Render_Glyph(slot, FT_RENDER_MODE_MONO) != 0)
        return glyph;
    glyph.fPresent = true;
    // The font's layout: its outlines' linear advance, rounded; the hinted
    // advance where the font's own hinting asks, a strike's own advance.
    glyph.xAdvance = glyph.fBitmap || request.hinting == OracleHinting::font
                         ? slot->advance.x / 64.0
                         : slot->linearHoriAdvance / 65536.0;
    glyph.dxAdvance = static_cast<int>(std::floor(glyph.xAdvance + 0.5));
    const FT_Bitmap &bitmap = slot->bitmap;
    glyph.fMono = bitmap.pixel_mode == FT_PIXEL_MODE_MONO || bitmap.rows == 0;
    if (!glyph.fMono)
        return glyph;
    for (unsigned y = 0; y < bitmap.rows; ++y) {
        for (unsigned x = 0; x < bitmap.width; ++x) {
            const unsigned char *row = bitmap.buffer + static_cast<long>(y) * bitmap.pitch;
            if (!(row[x / 8] >> (7 - x % 8) & 1))
                continue;
            const int xInk = slot->bitmap_left + static_cast<int>(x);
            glyph.ink.push_back({xInk, slot->bitmap_top - static_cast<int>(y)});
            glyph.xMin = std::min(glyph.xMin, xInk);
            glyph.xMax = std::max(glyph.xMax, xInk);
        }
    }
    return glyph;
}

}  // namespace

OracleFont RenderOracleFont(const OracleRequest &request)
{
    OracleFont font;
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0) {
        font.problem = "FreeType does not start";
        return font;
    }
    if (FT_New_Face(library, request.path.c_str(), 0, &face) != 0) {
        font.problem = "FreeType does not read " + request.path;
        FT_Done_FreeType(library);
        return font;
    }
    // A bitmap font of another encoding than Unicode: its own codes.
    if (!face->charmap && face->num_charmaps > 0)
        FT_Set_Charmap(face, face->charmaps[0]);
    font.name = face->family_name ? face->family_name : "";
    if (face->style_name)
        font.name += std::string(" ") + face->style_name;
    // FreeType's own choice of size: a strike of that height when the font
    // has one, else the outlines scaled.
    if ((request.dyPixels == 0 ? FT_Select_Size(face, 0) : FT_Set_Pixel_Sizes(face, 0, request.dyPixels)) !=
        0) {
        font.problem = "FreeType has no size " + std::to_string(request.dyPixels) + " of " + request.path;
        FT_Done_Face(face);
        FT_Done_FreeType(library);
        return font;
    }
    font.dyAscent = static_cast<int>((face->size->metrics.ascender + 63) / 64);
    font.dyDescent = static_cast<int>((-face->size->metrics.descender + 63) / 64);

    std::vector<unsigned> codePoints;
    for (int ch = 32; ch < 127; ++ch)
        codePoints.push_back(ch);
    codePoints.push_back(0);
    for (const auto &[code, codePoint] : request.puts)
        codePoints[code - 32] = codePoint;
    std::vector<Rendered> glyphs;
    for (unsigned codePoint : codePoints) {
        glyphs.push_back(codePoint ? Render(face, codePoint, request) : Rendered{});
        const Rendered &glyph = glyphs.back();
        if (codePoint && !glyph.fPresent)
            ++font.cMissing;
        else if (glyph.fPresent)
            ++(glyph.fBitmap ? font.cBitmapGlyphs : font.cOutlineGlyphs);
        if (!glyph.fMono && font.problem.empty())
            font.problem = "FreeType draws code point " + std::to_string(codePoint) + " in grey";
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // The band takes every glyph's ink; the widest digit sets the digit width.
    for (const Rendered &glyph : glyphs) {
        for (const auto &[x, y] : glyph.ink) {
            font.dyAscent = std::max(font.dyAscent, y);
            font.dyDescent = std::max(font.dyDescent, 1 - y);
        }
    }
    // The widest digit, its advance or its ink, sets the digit width; else
    // the space, by the same rule.
    auto columns = [](const Rendered &glyph) {
        return glyph.ink.empty() ? glyph.dxAdvance : std::max(glyph.dxAdvance, glyph.xMax - glyph.xMin + 1);
    };
    for (int ch = '0'; ch <= '9'; ++ch)
        if (glyphs[ch - 32].fPresent)
            font.dxDigit = std::max(font.dxDigit, columns(glyphs[ch - 32]));
    const Rendered &space = glyphs[0];
    if (font.dxDigit == 0)
        font.dxDigit = columns(space);
    else if (!space.ink.empty())
        font.dxDigit = std::max(font.dxDigit, space.xMax - space.xMin + 1);
    font.dxDigit = std::max(font.dxDigit, 1);
    for (int ch = 32; ch < 128; ++ch)
        if (glyphs[ch - 32].fPresent && (ch == 32 || glyphs[ch - 32].ink.size() || glyphs[ch - 32].dxAdvance))
            font.chMost = ch;
    font.chMost = std::max(font.chMost, 32);
    for (int ch = 33; ch < 128; ++ch) {
        const Rendered &glyph = glyphs[ch - 32];
        if (glyph.fPresent && (glyph.dxAdvance != font.dxDigit ||
                               (!glyph.ink.empty() && (glyph.xMin < 0 || glyph.xMax >= font.dxDigit))))
            font.fMonoFits = false;
    }

    const int dyFont = font.dyAscent + font.dyDescent;
    std::vector<int> dxCells;  // by code - 32, as proportional mode takes them
    for (int ch = 32; ch <= font.chMost; ++ch) {
        const Rendered &glyph = glyphs[ch - 32];
        OracleGlyph expected;
        expected.ch = ch;
        // The glyph's columns in its cell: the digit width for the space and
        // the digits, else its advance or its ink where that is wider (its
        // ink alone with --spacing ink). The ink stays where the pen puts
        // it, moved only as far as it must to lie within those columns.
        const bool fDigit = ch >= '0' && ch <= '9';
        const int dxInk = glyph.ink.empty() ? 0 : glyph.xMax - glyph.xMin + 1;
        int dxCell = 0;
        if (ch == ' ' || (fDigit && glyph.fPresent))
            dxCell = font.dxDigit;
        else if (glyph.fPresent && dxInk && request.fInkSpacing)
            dxCell = dxInk;
        else if (glyph.fPresent)
            dxCell = std::max(glyph.dxAdvance, dxInk);
        int xPen = 0;  // the glyph's column of the pen
        if (dxInk)
            xPen = std::min(std::max(glyph.xMin, 0), dxCell - dxInk) - glyph.xMin;
        const bool fFixed = ch == ' ' || fDigit || request.fMono;
        expected.dx = fFixed && dxCell ? font.dxDigit : dxCell;
        dxCells.push_back(dxCell);
        expected.rows.assign(dyFont, std::string(expected.dx, '.'));
        for (const auto &[x, y] : glyph.ink) {
            const int column = xPen + x;
            if (column >= 0 && column < expected.dx)
                expected.rows[font.dyAscent - y][column] = '#';
            else if (fDigit && font.cutDigits.find(static_cast<char>(ch)) == std::string::npos)
                font.cutDigits += static_cast<char>(ch);
            else if (font.problem.empty())
                font.problem = std::string(request.fMono ? "mono" : "proportional") + " cuts '" +
                               static_cast<char>(ch) + "'";
        }
        font.glyphs.push_back(expected);
    }

    double xLayout = 0;
    for (const char *pch = kOracleSample; *pch; ++pch) {
        const Rendered &glyph = glyphs[*pch - 32];
        font.dxSampleAdvances += glyph.dxAdvance;
        if (*pch >= '0' && *pch <= '9' && glyph.fPresent)
            font.dxSampleDigitsWidened += font.dxDigit - glyph.dxAdvance;
        xLayout += glyph.xAdvance;
        if (*pch <= font.chMost)
            font.dxSample += dxCells[*pch - 32];
    }
    font.dxSampleLayout = static_cast<int>(std::floor(xLayout + 0.5));
    return font;
}

std::vector<std::string> OracleDump(const OracleFont &font)
{
    const int cch = font.chMost - 31;
    int dxTotal = 0;
    for (const OracleGlyph &glyph : font.glyphs)
        dxTotal += glyph.dx;
    const int dyFont = font.dyAscent + font.dyDescent;
    std::vector<std::string> dump;
    dump.push_back("font dy " + std::to_string(dyFont) + " cch " + std::to_string(cch) + " bitmap " +
                   std::to_string((dyFont * dxTotal + 7) / 8) + " columns " + std::to_string(cch + 1) + "\n");
    for (const OracleGlyph &glyph : font.glyphs) {
        std::string text = "glyph " + std::to_string(glyph.ch) + " width " + std::to_string(glyph.dx) + "\n";
        for (const std::string &row : glyph.rows)
            text += row + "\n";
        dump.push_back(text);
    }
    return dump;
}

OracleSet RenderOracleSet(const OracleRequest &request, const std::vector<unsigned> &codePoints)
{
    OracleSet set;
    const OracleFont ascii = RenderOracleFont(request);
    if (!ascii.problem.empty()) {
        set.problem = ascii.problem;
        return set;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) != 0 || FT_New_Face(library, request.path.c_str(), 0, &face) != 0 ||
        (request.dyPixels == 0 ? FT_Select_Size(face, 0) : FT_Set_Pixel_Sizes(face, 0, request.dyPixels)) !=
            0) {
        set.problem = "FreeType does not draw " + request.path;
        return set;
    }
    std::vector<std::pair<unsigned, Rendered>> extras;
    int dyAscent = ascii.dyAscent, dyDescent = ascii.dyDescent;
    for (unsigned codePoint : codePoints) {
        if (codePoint < 127)
            continue;
        Rendered glyph = Render(face, codePoint, request);
        if (!glyph.fPresent) {
            set.missing.push_back(codePoint);
            continue;
        }
        if (!glyph.fMono && set.problem.empty())
            set.problem = "FreeType draws code point " + std::to_string(codePoint) + " in grey";
        for (const auto &[x, y] : glyph.ink) {
            dyAscent = std::max(dyAscent, y);
            dyDescent = std::max(dyDescent, 1 - y);
        }
        extras.push_back({codePoint, std::move(glyph)});
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    set.dyAscent = dyAscent;
    set.dy = dyAscent + dyDescent;

    for (const OracleGlyph &glyph : ascii.glyphs) {
        if (glyph.ch == 127)
            continue;
        OracleGlyph line = glyph;
        line.rows.assign(set.dy, std::string(glyph.dx, '.'));
        for (size_t y = 0; y < glyph.rows.size(); ++y)
            line.rows[dyAscent - ascii.dyAscent + y] = glyph.rows[y];
        set.glyphs.push_back({static_cast<unsigned>(glyph.ch), line});
    }
    for (const auto &[codePoint, glyph] : extras) {
        // As a proportional glyph of the ASCII font: its advance or its ink
        // where that is wider (its ink alone with --spacing ink), the ink
        // where the pen puts it, moved only as far as it must to lie within.
        OracleGlyph expected;
        const int dxInk = glyph.ink.empty() ? 0 : glyph.xMax - glyph.xMin + 1;
        expected.dx = dxInk && request.fInkSpacing ? dxInk : std::max(glyph.dxAdvance, dxInk);
        const int xPen = dxInk ? std::min(std::max(glyph.xMin, 0), expected.dx - dxInk) - glyph.xMin : 0;
        expected.rows.assign(set.dy, std::string(expected.dx, '.'));
        for (const auto &[x, y] : glyph.ink)
            expected.rows[dyAscent - y][xPen + x] = '#';
        set.glyphs.push_back({codePoint, expected});
    }
    return set;
}
