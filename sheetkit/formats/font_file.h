// A font file as FreeType reads it (TrueType, OpenType, the first face of a
// collection, BDF, PCF, gzipped PCF), set to one pixel size and rendered one
// bit a pixel, and in FreeType's grey levels on request.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/fault.h"

enum class Hinting { autoHinter, font, none };

// One glyph as FreeType draws it, in pixels, y growing downwards from the
// baseline's row: the ink box's top-left pixel is at (xLeft, -yTop) from the
// pen. Only the set pixels' box is kept, so a glyph without ink has dx 0.
struct GlyphBitmap {
    int32_t xLeft = 0;            // pen to the first ink column
    int32_t yTop = 0;             // rows of ink above the baseline (bitmap top)
    int32_t dx = 0;               // ink box width; 0: no ink
    int32_t dy = 0;               // ink box height
    int32_t dxAdvance = 0;        // the advance that text layout takes, rounded
    int64_t advance16 = 0;        // the same, unrounded, in 1/65536 pixels
    int64_t advance16Linear = 0;  // the outline's own advance (a bitmap's: its advance), 1/65536 pixels
    int64_t advance16Hinted = 0;  // the advance as hinted (whole pixels but without hinting), 1/65536 pixels
    std::vector<uint8_t> ink;     // dx x dy, 1 ink, 0 blank, row by row

    bool Ink(int32_t x, int32_t y) const { return ink[static_cast<size_t>(y) * dx + x] != 0; }
};

// A glyph's coverage as FreeType draws it in grey, 0 (none) to 255 (all),
// placed as GlyphBitmap places its ink; its box is that of the pixels of
// any coverage, so it may be wider than the 1-bit ink's. A bitmap strike's
// pixels are 0 or 255.
struct GlyphCoverage {
    int32_t xLeft = 0;
    int32_t yTop = 0;
    int32_t dx = 0;  // 0: no coverage at all
    int32_t dy = 0;
    std::vector<uint8_t> levels;  // dx x dy, row by row

    uint8_t Level(int32_t x, int32_t y) const { return levels[static_cast<size_t>(y) * dx + x]; }
};

struct FontFace;

struct FontFaceDeleter {
    void operator()(FontFace *face) const;
};
using FontFaceHandle = std::unique_ptr<FontFace, FontFaceDeleter>;

// The file's bytes as a face; fault carries FreeType's own error text.
bool OpenFontFace(std::string contents, FontFaceHandle *face, Fault *fault);

bool IsScalable(const FontFace &face);
// The pixel sizes of the face's bitmap strikes, smallest first.
std::vector<int32_t> StrikeSizes(const FontFace &face);
// Whether the face maps Unicode code points; else it maps the font's own
// codes, in the encoding that DeclaredEncoding names.
bool HasUnicodeCharmap(const FontFace &face);
// A BDF or PCF font's CHARSET_REGISTRY and CHARSET_ENCODING ("KOI8-R",
// "ISO8859-2"); empty when the font declares none.
std::string DeclaredEncoding(const FontFace &face);
// "Family Style", as FreeType names the face.
std::string FaceName(const FontFace &face);

// Sets the face to dyPixels, a strike's size for a bitmap face. Fills the
// face's own ascent and descent at that size (descent counted downwards).
bool SetPixelSize(FontFace *face, int32_t dyPixels, int32_t *dyAscent, int32_t *dyDescent, Fault *fault);

// Whether SetPixelSize chose a bitmap strike.
bool IsStrike(const FontFace &face);

// Whether the font's charmap maps the code to a glyph, without drawing it.
bool HasGlyph(const FontFace &face, uint32_t code);

// The face's glyph for a code of its character map; 0 for none.
uint32_t GlyphIndex(const FontFace &face, uint32_t code);

// Whether the face holds kerning pairs that FreeType reads.
bool HasKerning(const FontFace &face);

// The kerning between two of the face's glyphs (GlyphIndex) at the size
// set, in whole pixels: FreeType's default kerning, which it grid-fits
// itself, so that a string laid out with its rounded advances and these
// takes FreeType's kerned width.
int32_t KerningPixels(const FontFace &face, uint32_t glyphLeft, uint32_t glyphRight);

// Renders the glyph of a code of the face's character map (a code point, or
// the font's own code without a Unicode map). Its advance is the outline's
// linear advance, the hinted one where hinting is Hinting::font, a bitmap's
// own. False with *found false when the face has no glyph for the code;
// false with *found true and a fault when FreeType cannot draw it. With
// coverage given, the glyph is drawn in grey as well, hinted for grey.
bool RenderGlyph(FontFace *face, uint32_t codePoint, Hinting hinting, GlyphBitmap *glyph, bool *found,
                 Fault *fault, GlyphCoverage *coverage = nullptr);
