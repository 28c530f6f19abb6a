#include "sheetkit/formats/font_file.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_FONT_FORMATS_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

struct FontFace {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::string contents;  // FreeType reads a memory face in place
    bool strike = false;   // set to a bitmap strike
};

void FontFaceDeleter::operator()(FontFace *face) const
{
    if (face->face)
        FT_Done_Face(face->face);
    if (face->library)
        FT_Done_FreeType(face->library);
    delete face;
}

namespace {

constexpr unsigned dxyBitmapMost = 1024;

// Debian's FreeType is built without FT_Error_String; its error list gives
// the same texts.
const char *ErrorText(FT_Error error)
{
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {e, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST                                                                                    \
    {                                                                                                        \
        0, nullptr                                                                                           \
    }                                                                                                        \
    }                                                                                                        \
    ;
    static const struct {
        int error;
        const char *text;
    } texts[] =
#include FT_ERRORS_H
        for (const auto &entry : texts) if (entry.text && entry.error == error) return entry.text;
    return "unknown FreeType error";
}

bool FreeTypeFault(Fault *fault, const char *what, FT_Error error)
{
    return SetFault(fault, "%s: %s (FreeType error 0x%02X)", what, ErrorText(error),
                    static_cast<unsigned>(error));
}

// A strike's pixel size. A BDF or PCF font without PIXEL_SIZE gets one from
// FreeType that its point size and resolution imply, which for a font drawn
// at another resolution than it declares is no size of its glyphs: its
// ascent plus descent is.
int32_t StrikePixels(FT_Face face, FT_Int i)
{
    const FT_Bitmap_Size &size = face->available_sizes[i];
    const char *format = FT_Get_Font_Format(face);
    const bool fBdfOrPcf = format && (strcmp(format, "BDF") == 0 || strcmp(format, "PCF") == 0);
    BDF_PropertyRec pixels;
    if (fBdfOrPcf && FT_Get_BDF_Property(face, "PIXEL_SIZE", &pixels) != 0)
        return size.height;
    return static_cast<int32_t>((size.y_ppem + 32) >> 6);
}

}  // namespace

bool OpenFontFace(std::string contents, FontFaceHandle *handle, Fault *fault)
{
    FontFaceHandle face(new FontFace);
    face->contents = std::move(contents);
    if (FT_Error error = FT_Init_FreeType(&face->library))
        return FreeTypeFault(fault, "FreeType does not start", error);
    if (FT_Error error =
            FT_New_Memory_Face(face->library, reinterpret_cast<const FT_Byte *>(face->contents.data()),
                               static_cast<FT_Long>(face->contents.size()), 0, &face->face))
        return FreeTypeFault(fault, "not a font FreeType reads", error);
    // Unicode where the font maps it, else the font's own codes, which BDF
    // and PCF fonts of other encodings share with ASCII.
    if (FT_Select_Charmap(face->face, FT_ENCODING_UNICODE) != 0 && !face->face->charmap &&
        face->face->num_charmaps > 0)
        FT_Set_Charmap(face->face, face->face->charmaps[0]);
    *handle = std::move(face);
    return true;
}

bool IsScalable(const FontFace &face)
{
    return FT_IS_SCALABLE(face.face);
}

std::vector<int32_t> StrikeSizes(const FontFace &face)
{
    std::vector<int32_t> sizes;
    for (FT_Int i = 0; i < face.face->num_fixed_sizes; ++i)
        sizes.push_back(StrikePixels(face.face, i));
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

bool HasUnicodeCharmap(const FontFace &face)
{
    return face.face->charmap && face.face->charmap->encoding == FT_ENCODING_UNICODE;
}

std::string DeclaredEncoding(const FontFace &face)
{
    const char *encoding = nullptr;
    const char *registry = nullptr;
    if (FT_Get_BDF_Charset_ID(face.face, &encoding, &registry) != 0 || !registry || !*registry)
        return "";
    std::string name = registry;
    if (encoding && *encoding)
        name += std::string("-") + encoding;
    for (char &c : name)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string FaceName(const FontFace &face)
{
    std::string name = face.face->family_name ? face.face->family_name : "unnamed font";
    if (face.face->style_name && *face.face->style_name)
        name += std::string(" ") + face.face->style_name;
    return name;
}

bool SetPixelSize(FontFace *face, int32_t dyPixels, int32_t *dyAscent, int32_t *dyDescent, Fault *fault)
{
    FT_Error error = 0;
    face->strike = false;
    for (FT_Int i = 0; i < face->face->num_fixed_sizes; ++i) {
        if (StrikePixels(face->face, i) == dyPixels) {
            error = FT_Select_Size(face->face, i);
            face->strike = true;
            break;
        }
    }
    if (!face->strike)
        error = FT_Set_Pixel_Sizes(face->face, 0, static_cast<FT_UInt>(dyPixels));
    if (error)
        return FreeTypeFault(fault, "can't set the size", error);
    const FT_Size_Metrics &metrics = face->face->size->metrics;
    // Rounded outwards, so that the face's own lines stay inside.
    *dyAscent = static_cast<int32_t>((metrics.ascender + 63) >> 6);
    *dyDescent = static_cast<int32_t>((-metrics.descender + 63) >> 6);
    return true;
}

bool IsStrike(const FontFace &face)
{
    return face.strike;
}

bool HasGlyph(const FontFace &face, uint32_t code)
{
    return FT_Get_Char_Index(face.face, code) != 0;
}

uint32_t GlyphIndex(const FontFace &face, uint32_t code)
{
    return FT_Get_Char_Index(face.face, code);
}

bool HasKerning(const FontFace &face)
{
    return FT_HAS_KERNING(face.face);
}

int32_t KerningPixels(const FontFace &face, uint32_t glyphLeft, uint32_t glyphRight)
{
    FT_Vector kerning{};
    if (FT_Get_Kerning(face.face, glyphLeft, glyphRight, FT_KERNING_DEFAULT, &kerning) != 0)
        return 0;
    // In 26.6 and grid-fitted to whole pixels; rounded half away from zero
    // all the same, for a value FreeType did not fit.
    const FT_Pos x = kerning.x;
    return static_cast<int32_t>(x >= 0 ? (x + 32) / 64 : -((32 - x) / 64));
}

namespace {

// FreeType takes a strike's bitmap first, whatever the hinting; a glyph that
// a scalable font's strike lacks comes from its outline, hinted as asked.
FT_Int32 LoadFlags(const FontFace &face, Hinting hinting, bool fGrey)
{
    FT_Int32 flags = fGrey ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO;
    const bool fOutlines = FT_IS_SCALABLE(face.face);
    if (fOutlines && hinting == Hinting::autoHinter)
        flags |= FT_LOAD_FORCE_AUTOHINT;
    else if (fOutlines && hinting == Hinting::none)
        flags |= FT_LOAD_NO_HINTING;
    return flags;
}

// The loaded glyph as a bitmap of at most dxyBitmapMost pixels each way.
bool RenderedBitmap(FT_GlyphSlot slot, FT_Render_Mode mode, FT_Bitmap *bitmap, Fault *fault)
{
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Rendering takes memory in proportion to the box: measure it first.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        const long dxBox = static_cast<long>((box.xMax - box.xMin) >> 6);
        const long dyBox = static_cast<long>((box.yMax - box.yMin) >> 6);
        if (dxBox > static_cast<long>(dxyBitmapMost) || dyBox > static_cast<long>(dxyBitmapMost))
            return SetFault(fault, "the glyph's outline is %ld x %ld pixels, more than %u wide or high",
                            dxBox, dyBox, dxyBitmapMost);
    }
    if (slot->format != FT_GLYPH_FORMAT_BITMAP) {
        if (FT_Error error = FT_Render_Glyph(slot, mode))
            return FreeTypeFault(fault, "can't render the glyph", error);
    }
    // A bitmap glyph without pixel data (a BDF glyph whose BITMAP lines are
    // missing) keeps its box but has no buffer: it draws nothing.
    *bitmap = slot->bitmap;
    if (!bitmap->buffer)
        bitmap->width = bitmap->rows = 0;
    if (bitmap->pixel_mode != FT_PIXEL_MODE_MONO && bitmap->pixel_mode != FT_PIXEL_MODE_GRAY &&
        bitmap->rows > 0)
        return SetFault(fault, "the glyph's bitmap is in FreeType pixel mode %d, neither 1-bit nor grey",
                        bitmap->pixel_mode);
    // A bitmap larger than any sheet takes is not worth a scan.
    if (bitmap->width > dxyBitmapMost || bitmap->rows > dxyBitmapMost)
        return SetFault(fault, "the glyph's bitmap is %u x %u pixels, more than %u wide or high",
                        bitmap->width, bitmap->rows, dxyBitmapMost);
    return true;
}

// A row of a 1-bit or grey bitmap, rows from the top whichever way the
// bitmap runs.
const unsigned char *BitmapRow(const FT_Bitmap &bitmap, int32_t y)
{
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    const int32_t pitch = bitmap.pitch < 0 ? -bitmap.pitch : bitmap.pitch;
    const int32_t row = bitmap.pitch < 0 ? rows - 1 - y : y;
    return bitmap.buffer + static_cast<size_t>(row) * static_cast<size_t>(pitch);
}

bool BitmapInk(const FT_Bitmap &bitmap, int32_t x, int32_t y)
{
    const unsigned char *line = BitmapRow(bitmap, y);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return (line[x / 8] >> (7 - x % 8) & 1) != 0;
    return line[x] >= 128;
}

// A pixel's grey level from 0 to 255, a 1-bit pixel's 0 or 255.
uint8_t BitmapLevel(const FT_Bitmap &bitmap, int32_t x, int32_t y)
{
    const unsigned char *line = BitmapRow(bitmap, y);
    if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        return (line[x / 8] >> (7 - x % 8) & 1) != 0 ? 255 : 0;
    // A grey bitmap of fewer levels than 256 is scaled to 0 to 255.
    const unsigned grays = bitmap.num_grays > 1 ? bitmap.num_grays : 256;
    return static_cast<uint8_t>(std::min<unsigned>(line[x], grays - 1) * 255 / (grays - 1));
}

// The box of the pixels that pass the test, in the bitmap's own columns and
// rows; xMax < 0 when none does.
struct PixelBox {
    int32_t xMin, xMax, yMin, yMax;
};

template <typename Passes>
PixelBox BoxOf(const FT_Bitmap &bitmap, Passes passes)
{
    const int32_t width = static_cast<int32_t>(bitmap.width);
    const int32_t rows = static_cast<int32_t>(bitmap.rows);
    PixelBox box{width, -1, rows, -1};
    for (int32_t y = 0; y < rows; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            if (!passes(x, y))
                continue;
            box.xMin = std::min(box.xMin, x);
            box.xMax = std::max(box.xMax, x);
            box.yMin = std::min(box.yMin, y);
            box.yMax = std::max(box.yMax, y);
        }
    }
    return box;
}

// Any advance beyond a sheet's reach is refused later; kept within 32 bits.
int64_t Clamped(int64_t advance16)
{
    return std::min<int64_t>(std::max<int64_t>(advance16, -(int64_t{1} << 40)), int64_t{1} << 40);
}

// The bitmap's ink, trimmed to the box of the pixels set, placed from the
// pen as the slot says.
void TakeInk(const FT_GlyphSlot slot, const FT_Bitmap &bitmap, bool fOutline, bool fLinear,
             GlyphBitmap *glyph)
{
    const PixelBox box = BoxOf(bitmap, [&](int32_t x, int32_t y) { return BitmapInk(bitmap, x, y); });
    *glyph = GlyphBitmap{};
    glyph->advance16Hinted = Clamped(static_cast<int64_t>(slot->advance.x) * 1024);
    glyph->advance16Linear =
        fOutline ? Clamped(static_cast<int64_t>(slot->linearHoriAdvance)) : glyph->advance16Hinted;
    glyph->advance16 = fLinear ? glyph->advance16Linear : glyph->advance16Hinted;
    glyph->dxAdvance = static_cast<int32_t>((glyph->advance16 + 32768) >> 16);
    if (box.xMax < 0)
        return;
    glyph->xLeft = slot->bitmap_left + box.xMin;
    glyph->yTop = slot->bitmap_top - box.yMin;
    glyph->dx = box.xMax - box.xMin + 1;
    glyph->dy = box.yMax - box.yMin + 1;
    glyph->ink.assign(static_cast<size_t>(glyph->dx) * static_cast<size_t>(glyph->dy), 0);
    for (int32_t y = 0; y < glyph->dy; ++y)
        for (int32_t x = 0; x < glyph->dx; ++x)
            glyph->ink[static_cast<size_t>(y) * glyph->dx + x] =
                BitmapInk(bitmap, x + box.xMin, y + box.yMin) ? 1 : 0;
}

// The bitmap's grey levels, trimmed to the box of the pixels of any.
void TakeCoverage(const FT_GlyphSlot slot, const FT_Bitmap &bitmap, GlyphCoverage *coverage)
{
    const PixelBox box = BoxOf(bitmap, [&](int32_t x, int32_t y) { return BitmapLevel(bitmap, x, y) != 0; });
    *coverage = GlyphCoverage{};
    if (box.xMax < 0)
        return;
    coverage->xLeft = slot->bitmap_left + box.xMin;
    coverage->yTop = slot->bitmap_top - box.yMin;
    coverage->dx = box.xMax - box.xMin + 1;
    coverage->dy = box.yMax - box.yMin + 1;
    coverage->levels.resize(static_cast<size_t>(coverage->dx) * static_cast<size_t>(coverage->dy));
    for (int32_t y = 0; y < coverage->dy; ++y)
        for (int32_t x = 0; x < coverage->dx; ++x)
            coverage->levels[static_cast<size_t>(y) * coverage->dx + x] =
                BitmapLevel(bitmap, x + box.xMin, y + box.yMin);
}

}  // namespace

bool RenderGlyph(FontFace *face, uint32_t codePoint, Hinting hinting, GlyphBitmap *glyph, bool *found,
                 Fault *fault, GlyphCoverage *coverage)
{
    *found = false;
    const FT_UInt index = FT_Get_Char_Index(face->face, codePoint);
    if (index == 0)
        return false;
    *found = true;
    FT_GlyphSlot slot = face->face->glyph;
    if (FT_Error error = FT_Load_Glyph(face->face, index, LoadFlags(*face, hinting, false)))
        return FreeTypeFault(fault, "can't load the glyph", error);
    // Text layout takes an outline's linear advance; the hinted one is the
    // font's own hinting's, a bitmap's is its own.
    const bool fOutline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
    const bool fLinear = fOutline && hinting != Hinting::font;
    FT_Bitmap bitmap{};
    if (!RenderedBitmap(slot, FT_RENDER_MODE_MONO, &bitmap, fault))
        return false;
    TakeInk(slot, bitmap, fOutline, fLinear, glyph);
    if (!coverage)
        return true;
    // Rendering turned the slot's outline into the 1-bit bitmap: load it again.
    if (FT_Error error = FT_Load_Glyph(face->face, index, LoadFlags(*face, hinting, true)))
        return FreeTypeFault(fault, "can't load the glyph", error);
    if (!RenderedBitmap(slot, FT_RENDER_MODE_NORMAL, &bitmap, fault))
        return false;
    TakeCoverage(slot, bitmap, coverage);
    return true;
}
