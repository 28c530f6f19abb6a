// sheetkit import of the ASCII font: a sheet drawn from a real font, pixel
// for pixel as FreeType renders it, for glyphrake to convert or a user to
// touch up.
#include "commands/import_sheet.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "commands/help_texts.h"
#include "formats/converter_text.h"
#include "formats/font_bytes.h"
#include "formats/font_charset.h"
#include "formats/font_file.h"
#include "formats/font_source_file.h"
#include "formats/sheet_file.h"
#include "formats/utf8_text.h"
#include "sheet/cell_grid.h"
#include "sheet/glyph_place.h"
#include "support/options.h"
#include "support/reporter.h"
#include "support/wording.h"

namespace {

// These bounds apply to --size and, in ChooseSize, to a bitmap font's strikes too. As no valid
// size is below 4, dyPixels can use 0 for "not given".
constexpr int32_t dyPixelsLeast = 4;
constexpr int32_t dyPixelsMost = 64;
// What the command line asks for. ParseRequest fills it and Import only reads it, so every default
// here is what an option left out means.
struct ImportRequest {
    std::string font;
    std::string out;
    int32_t dyPixels = 0;  // 0: not given
    Hinting hinting = Hinting::autoHinter;
    bool fInkSpacing = false;
    int32_t perBand = 16;
    bool fMono = false;  // --mode, for OUT.inc
    uint32_t codePoints[cchTable] = {};  // by code - 32; 0: the cell stays empty
    bool fPut = false;                   // --put given
};

// fPresent is set only after a glyph has rendered and passed the reach check. It tells a blank
// glyph, present with a bitmap 0 wide, from one the font lacks.
struct ImportedGlyph {
    bool fPresent = false;
    GlyphBitmap bitmap;
};

// SetPixelSize gives the ascent and descent the face's own values, RenderGlyphs fills the glyphs
// and the counts, and MeasureFont then grows the measures. Placing and drawing need all three
// steps done, in that order.
struct ImportedFont {
    ImportedGlyph glyphs[cchTable];
    int32_t dyAscent = 0;
    int32_t dyDescent = 0;
    int32_t dxDigit = 0;
    int32_t cFound = 0;
    int32_t cMissing = 0;
};

// Gives back the words that --hinting takes, for the summary line.
const char *HintingName(Hinting hinting)
{
    return hinting == Hinting::autoHinter ? "auto" : hinting == Hinting::font ? "font" : "none";
}


// "127=U+00B0": a code from 33 to 127 and a Unicode code point.
bool ParsePut(const std::string &text, int32_t *code, uint32_t *codePoint)
{
    // With "127=U+00B0" the "=" is at 3, so "127" goes to ParseCount and "U+00B0" to
    // ParseCodePoint.
    const std::string::size_type equals = text.find('=');
    // ParseCount holds the upper end, 32 + 96 - 1 = 127, and the last test the lower one. Code 32
    // is refused because the space's cell carries the digit width and the baseline.
    if (equals == std::string::npos || !ParseCount(text.substr(0, equals), chFirst + cchTable - 1, code) ||
        *code < chFirst + 1)
        return false;
    return ParseCodePoint(text.substr(equals + 1), codePoint);
}

// Fills the request or reports the mistake; returns exitClean to go on.
int ParseRequest(const std::vector<std::string> &args, ImportRequest *request, bool *help)
{
    const char *command = "import";
    CommandArgs parsed;
    if (!SplitArguments(command, args, {"size", "hinting", "spacing", "per-band", "put", "mode"}, &parsed, {},
                        {"put"}))
        return exitUsage;
    *help = parsed.help;
    // Help comes back as exitClean with FONT and OUT not yet taken, so a caller that may be given
    // --help has to look at *help before it uses the request.
    if (parsed.help)
        return exitClean;
    if (parsed.positional.size() != 2)
        return UsageError(command, "needs FONT and OUT, got %zu arguments", parsed.positional.size());
    request->font = parsed.positional[0];
    request->out = parsed.positional[1];
    // OUT.inc is text for the firmware and has no sheet form, so it is recognized before
    // SheetFormOf is asked.
    const bool fText = IsConverterTextPath(request->out);
    SheetForm form;
    if (!fText && !SheetFormOf(request->out, &form))
        return UsageError(command, "can't tell the file type of \"%s\": use .raw, .png, .txt or .inc",
                          request->out.c_str());

    auto &options = parsed.options;
    if (options.count("mode")) {
        const std::string &mode = options["mode"];
        if (!fText)
            return UsageError(command, "--mode goes with OUT.inc: glyphrake takes the mode for a sheet");
        if (mode != "mono" && mode != "proportional")
            return UsageError(command, "--mode takes mono or proportional, not \"%s\"", mode.c_str());
        request->fMono = mode == "mono";
    }
    // ParseCount stops at 64 and the second test at 4, so "--size 3" and "--size 65" both end
    // here. Whether the font has that size is settled later, in ChooseSize.
    if (options.count("size") &&
        (!ParseCount(options["size"], dyPixelsMost, &request->dyPixels) || request->dyPixels < dyPixelsLeast))
        return UsageError(command, "--size takes a number of pixels from %d to %d, not \"%s\"", dyPixelsLeast,
                          dyPixelsMost, options["size"].c_str());
    if (options.count("hinting")) {
        const std::string &hinting = options["hinting"];
        if (hinting == "auto")
            request->hinting = Hinting::autoHinter;
        else if (hinting == "font")
            request->hinting = Hinting::font;
        else if (hinting == "none")
            request->hinting = Hinting::none;
        else
            return UsageError(command, "--hinting takes auto, font or none, not \"%s\"", hinting.c_str());
    }
    if (options.count("spacing")) {
        const std::string &spacing = options["spacing"];
        if (spacing != "advance" && spacing != "ink")
            return UsageError(command, "--spacing takes advance or ink, not \"%s\"", spacing.c_str());
        request->fInkSpacing = spacing == "ink";
    }
    if (options.count("per-band") && !TakePerBand(command, options["per-band"], &request->perBand))
        return exitUsage;
    // One band of all 96 cells is the longest there can be; a larger count would run the band past
    // the last cell.
    request->perBand = std::min(request->perBand, cchTable);

    // Codes 32 to 126 stand for themselves. Code 127 is left at 0, so its cell stays empty unless
    // a --put fills it.
    for (int ch = chFirst; ch < chFirst + cchTable - 1; ++ch)
        request->codePoints[ch - chFirst] = static_cast<uint32_t>(ch);
    // Runs after the defaults, so that a --put replaces them. It walks the options as given, in
    // order, and where two name the same code the later one holds.
    for (const auto &[name, value] : parsed.given) {
        if (name != "put")
            continue;
        int32_t code = 0;
        uint32_t codePoint = 0;
        if (!ParsePut(value, &code, &codePoint))
            return UsageError(command,
                              "--put takes CODE=U+XXXX, a code from 33 to 127 and a Unicode code point in hex "
                              "such as 127=U+00B0, not \"%s\"",
                              value.c_str());
        request->codePoints[code - chFirst] = codePoint;
        request->fPut = true;
    }
    return exitClean;
}

std::string SizeList(const std::vector<int32_t> &sizes)
{
    std::string list;
    for (int32_t size : sizes)
        list += (list.empty() ? "" : ", ") + std::to_string(size);
    return list;
}

// The pixel size: --size for a scalable font, the strike for a bitmap one.
// Only strikes that --size accepts are offered or taken.
int ChooseSize(const ImportRequest &request, FontFace *face, int32_t *dyPixels)
{
    // For a bitmap font with strikes of 2, 12 and 16 px, sizes becomes 12 and 16: without --size
    // the user is told to choose, and --size 14 is refused. With strikes of 2 and 12 px only 12 is
    // left, and it is taken unasked.
    const std::vector<int32_t> strikes = StrikeSizes(*face);
    std::vector<int32_t> sizes;
    for (int32_t size : strikes)
        if (size >= dyPixelsLeast && size <= dyPixelsMost)
            sizes.push_back(size);
    const bool fStrike =
        request.dyPixels != 0 && std::find(sizes.begin(), sizes.end(), request.dyPixels) != sizes.end();
    // A scalable font takes any size in range and so has to be told one. A bitmap font gets here
    // only when --size is exactly one of its strikes.
    if (IsScalable(*face) || fStrike) {
        if (request.dyPixels == 0)
            return UsageError("import", "needs --size PX for the scalable font \"%s\"", request.font.c_str());
        *dyPixels = request.dyPixels;
        return exitClean;
    }
    char message[512];
    // This test comes before the one on sizes, so that the next message always has at least one
    // strike to list.
    if (strikes.empty())
        return InputError(request.font, "the bitmap font has no strike at all");
    if (sizes.empty()) {
        snprintf(message, sizeof message, "the bitmap font has %s of %s px, and import takes %d to %d px",
                 strikes.size() == 1 ? "only a strike" : "only strikes", SizeList(strikes).c_str(), dyPixelsLeast,
                 dyPixelsMost);
        return InputError(request.font, message);
    }
    if (request.dyPixels == 0 && sizes.size() == 1) {
        *dyPixels = sizes[0];
        return exitClean;
    }
    // What is left is either several usable strikes and no --size, or a --size that matches none
    // of them.
    if (request.dyPixels == 0)
        snprintf(message, sizeof message, "the bitmap font has strikes of %s px: choose one with --size",
                 SizeList(sizes).c_str());
    else
        snprintf(message, sizeof message, "the bitmap font has no strike of %d px, only %s px", request.dyPixels,
                 SizeList(sizes).c_str());
    return InputError(request.font, message);
}

// How code points become the font's own codes: as they are in a Unicode
// font, through the encoding that a bitmap font of another declares. Where
// there is none, or iconv does not know it, the cells take the font's codes
// as they are, and --put, which names Unicode characters, is refused.
int OpenEncoding(const ImportRequest &request, const FontFace &face, FontCharset *charset)
{
    // The charset stays closed here, and RenderGlyphs takes a closed charset to mean that code
    // points go to the font unchanged. The fallbacks below use the same closed state to pass the
    // font's own codes 32 to 126.
    if (HasUnicodeCharmap(face))
        return exitClean;
    const std::string encoding = DeclaredEncoding(face);
    if (!encoding.empty() && charset->Open(encoding))
        return exitClean;
    if (encoding.empty()) {
        if (request.fPut)
            return InputError(request.font, "the font declares no encoding, so --put can't name its characters");
        return exitClean;
    }
    const std::string named =
        "the font declares the encoding \"" + encoding + "\", which sheetkit can't map Unicode to";
    if (request.fPut)
        return InputError(request.font, (named + ", so --put can't name its characters").c_str());
    fprintf(stderr, "sheetkit: %s: %s: codes 32 to 126 take the font's own codes 32 to 126\n", request.font.c_str(),
            named.c_str());
    return exitClean;
}

// Renders every requested code point and takes the font's measures.
int RenderGlyphs(const ImportRequest &request, FontFace *face, const FontCharset &charset, ImportedFont *font)
{
    std::vector<uint32_t> missing;
    for (int ch = chFirst; ch < chFirst + cchTable; ++ch) {
        const uint32_t codePoint = request.codePoints[ch - chFirst];
        // Nothing was put in cell 127, so it is neither rendered nor counted as missing.
        if (codePoint == 0 && ch == chFirst + cchTable - 1)
            continue;
        ImportedGlyph &glyph = font->glyphs[ch - chFirst];
        Fault fault;
        bool fFound = false;
        // Holds the code point itself unless an open charset replaces it with the font's own code.
        uint32_t code = codePoint;
        if (charset.IsOpen() && !charset.Code(codePoint, &code)) {
            missing.push_back(codePoint);
            continue;
        }
        // fFound parts two failures: a glyph the font has but can't render ends the import, while
        // one it lacks only leaves its cell empty.
        if (!RenderGlyph(face, code, request.hinting, &glyph.bitmap, &fFound, &fault)) {
            if (fFound)
                return InputError(request.font, (ShownCodePoint(codePoint) + ": " + fault.message).c_str());
            missing.push_back(codePoint);
            continue;
        }
        // Bounds each glyph's reach before anything is measured, which keeps the cell sizes
        // computed later small.
        if (!WithinReach(glyph.bitmap)) {
            SetFault(&fault, "%s reaches more than %d pixels from its pen", ShownCodePoint(codePoint).c_str(),
                     dxyReachMost);
            return InputError(request.font, fault.message);
        }
        glyph.fPresent = true;
        ++font->cFound;
    }
    // Only cells that still hold their own ASCII character count. After --put 65=U+00B0 the degree
    // sign in the cell of "A" does not make the font usable, but a space alone does.
    bool fPrintable = false;
    for (int ch = chFirst; ch <= '~'; ++ch) {
        const bool fOwn = request.codePoints[ch - chFirst] == static_cast<uint32_t>(ch);
        fPrintable = fPrintable || (fOwn && font->glyphs[ch - chFirst].fPresent);
    }
    if (!fPrintable)
        return InputError(request.font, "the font has no glyph for any character from U+0020 to U+007E");
    // Printed only once the font is known to be usable, so that one with no ASCII at all gives a
    // single error and not a line per character. A code point put in two cells is listed and
    // counted twice.
    for (uint32_t codePoint : missing)
        fprintf(stderr, "sheetkit: %s: no glyph for %s; its cell stays empty\n", request.font.c_str(),
                ShownCodePoint(codePoint).c_str());
    font->cMissing = static_cast<int32_t>(missing.size());
    return exitClean;
}

// Tests the cell's code, not the character drawn there: a character put at 48 to 57 is still laid
// out as a digit, since glyphrake gives those cells the digit width.
bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }

// Ascent and descent grown to every glyph's ink; the digit width from the
// widest digit, advance and ink, or else from the space.
void MeasureFont(ImportedFont *font)
{
    for (const ImportedGlyph &glyph : font->glyphs) {
        // A blank glyph has no rows to make room for, and an absent one has no measures.
        if (!glyph.fPresent || glyph.bitmap.dx == 0)
            continue;
        // yTop counts the rows from the baseline up and the rest of dy lies below. A glyph with
        // yTop 9 and dy 12 needs an ascent of at least 9 and a descent of at least 3.
        font->dyAscent = std::max(font->dyAscent, glyph.bitmap.yTop);
        font->dyDescent = std::max(font->dyDescent, glyph.bitmap.dy - glyph.bitmap.yTop);
    }
    // At least one row stands above the baseline, because the extent pixels are drawn in row
    // dyAscent - 1.
    font->dyAscent = std::max(font->dyAscent, 1);
    font->dyDescent = std::max(font->dyDescent, 0);
    for (int ch = '0'; ch <= '9'; ++ch) {
        const ImportedGlyph &digit = font->glyphs[ch - chFirst];
        if (digit.fPresent)
            font->dxDigit = std::max(font->dxDigit, PlaceInColumns(digit.bitmap, digit.bitmap.dxAdvance).dx);
    }
    // The space's ink lies within the digit width too.
    const GlyphBitmap &space = font->glyphs[0].bitmap;
    // Once digits have set the width, only the space's ink can widen it, not its advance: with
    // digits 7 wide, a blank space that advances 9 leaves it at 7. Without digits the same space
    // makes it 9.
    if (font->glyphs[0].fPresent)
        font->dxDigit = std::max(font->dxDigit, font->dxDigit ? space.dx : PlaceInColumns(space, space.dxAdvance).dx);
    // At least 1, so that the space's cell has a column for the extent pixel that carries the
    // digit width.
    font->dxDigit = std::max(font->dxDigit, 1);
}

// The cell's columns and its ink's place; dx 0 for an empty cell.
CellPlace PlaceGlyph(const ImportedFont &font, int ch, bool fInkSpacing)
{
    const ImportedGlyph &glyph = font.glyphs[ch - chFirst];
    // The space gets the digit width even when the font lacks it, as its cell must exist in every
    // sheet.
    if (ch == ' ')
        return PlaceInColumns(glyph.fPresent ? glyph.bitmap : GlyphBitmap{}, font.dxDigit);
    if (!glyph.fPresent)
        return CellPlace{};
    // Tested before the ink spacing, so that --spacing ink leaves the digits equally wide.
    if (IsDigit(ch))
        return PlaceInColumns(glyph.bitmap, font.dxDigit);
    // Asking for 0 columns leaves just those the ink needs. A blank glyph has no ink to go by and
    // falls through to its advance.
    if (fInkSpacing && glyph.bitmap.dx)
        return PlaceInColumns(glyph.bitmap, 0);
    return PlaceInColumns(glyph.bitmap, glyph.bitmap.dxAdvance);
}

// Draws one cell: extent pixels on the baseline row first, ink over them.
void DrawCell(const ImportedFont &font, int ch, bool fInkSpacing, const CellGrid &grid, SheetImage *image)
{
    const ImportedGlyph &glyph = font.glyphs[ch - chFirst];
    // Rows count from the cell's top, so an ascent of 12 puts the baseline in row 11.
    const int32_t yBaseline = font.dyAscent - 1;
    const int cell = ch - chFirst;
    const CellPlace place = PlaceGlyph(font, ch, fInkSpacing);
    if (place.dx == 0)
        return;
    const GlyphBitmap &bitmap = glyph.bitmap;
    // One pixel in the last column marks the whole digit width for the space and for a blank
    // digit. A digit with ink needs none, as its width comes from the space's cell.
    if (ch == ' ' || (IsDigit(ch) && bitmap.dx == 0)) {
        *CellPixel(grid, image, cell, place.dx - 1, yBaseline) = pxExtent;
    } else if (!IsDigit(ch) && place.dx > bitmap.dx) {
        *CellPixel(grid, image, cell, 0, yBaseline) = pxExtent;
        *CellPixel(grid, image, cell, place.dx - 1, yBaseline) = pxExtent;
    }
    // An absent space still needed the extent pixel above, but has no ink to draw.
    if (ch == ' ' && !glyph.fPresent)
        return;
    // With an ascent of 12 and yTop 9 the bitmap starts in row 3, and its ninth row falls on the
    // baseline row, 11. Ink replaces an extent pixel where the two meet.
    for (int32_t y = 0; y < bitmap.dy; ++y)
        for (int32_t x = 0; x < bitmap.dx; ++x)
            if (bitmap.Ink(x, y))
                *CellPixel(grid, image, cell, place.xInk + x, font.dyAscent - bitmap.yTop + y) = pxInk;
}

// All cells share one size, so the widest placed glyph has to be found before the grid is drawn,
// and the grid has to be drawn before any cell. Both passes use PlaceGlyph, so no glyph gets more
// columns than the cell has.
void DrawSheet(const ImportRequest &request, const ImportedFont &font, SheetImage *image)
{
    CellGrid grid;
    grid.cells = cchTable;
    grid.perBand = request.perBand;
    grid.dyCell = font.dyAscent + font.dyDescent;
    for (int ch = chFirst; ch < chFirst + cchTable; ++ch)
        grid.dxCell = std::max(grid.dxCell, PlaceGlyph(font, ch, request.fInkSpacing).dx);
    // Every measure is at most a few times dxyReachMost, so the sheet fits.
    DrawCellGrid(grid, image);

    for (int ch = chFirst; ch < chFirst + cchTable; ++ch)
        DrawCell(font, ch, request.fInkSpacing, grid, image);
}

// Why glyphrake's mono mode would not draw every glyph as the font does
// (each at the digit width, its ink inside it); empty when it would.
std::string MonoMisfit(const ImportedFont &font)
{
    char why[128] = "";
    // The space is left out, as it takes the digit width in either mode. The loop ends at the
    // first misfit, the only one reported.
    for (int ch = chFirst + 1; ch < chFirst + cchTable && !why[0]; ++ch) {
        const ImportedGlyph &glyph = font.glyphs[ch - chFirst];
        const GlyphBitmap &bitmap = glyph.bitmap;
        if (!glyph.fPresent)
            continue;
        char shown[16];
        // Code 127 has no printable character to show, so it is named by number. After a --put the
        // name is still the cell's own ASCII character, not the one put there.
        snprintf(shown, sizeof shown, ch == 127 ? "code %d" : "'%c'", ch);
        // The advance must equal the digit width exactly, and the ink must lie in columns 0 to
        // dxDigit - 1. At width 8, ink from column 1 fits when 7 wide (1 + 7 = 8) but not when 8
        // wide.
        if (bitmap.dxAdvance != font.dxDigit)
            snprintf(why, sizeof why, "%s advances %d", shown, bitmap.dxAdvance);
        else if (bitmap.dx && (bitmap.xLeft < 0 || bitmap.xLeft + bitmap.dx > font.dxDigit))
            snprintf(why, sizeof why, "%s has ink outside its advance", shown);
    }
    return why;
}

// A sample without spaces, which take the digit width rather than their own.
const char kSample[] = "Hello,World!0123";

// The sample's width as glyphrake takes the sheet (proportional, no gap), and
// as the font lays it out: its advances summed at their own precision.
void SampleWidths(const ImportedFont &font, bool fInkSpacing, int32_t *dxSheet, int32_t *dxFont)
{
    // Counts in 1/65536 of a pixel and is rounded once, at the end. Sixteen advances of 7.25 px
    // make 116 px, where rounding each to 7 first would give 112.
    int64_t advance16 = 0;
    for (const char *pch = kSample; *pch; ++pch) {
        // The index needs every character of kSample to lie from 32 to 126. *dxSheet is added to
        // and not set, so the caller has to start it at 0.
        const ImportedGlyph &glyph = font.glyphs[*pch - chFirst];
        *dxSheet += PlaceGlyph(font, *pch, fInkSpacing).dx;
        if (glyph.fPresent)
            advance16 += glyph.bitmap.advance16;
    }
    *dxFont = static_cast<int32_t>((advance16 + 32768) >> 16);
}

// Writes the sheet to request.out, or hands it to kept when kept is given.
int Import(const ImportRequest &request, SheetImage *kept = nullptr)
{
    std::string contents;
    Fault fault;
    if (!ReadFontFile(request.font, &contents, &fault))
        return InputError(request.font, fault.message);
    FontFaceHandle face;
    // The bytes are moved into the call, so contents must not be used after it.
    if (!OpenFontFace(std::move(contents), &face, &fault))
        return InputError(request.font, fault.message);
    int32_t dyPixels = 0;
    if (int status = ChooseSize(request, face.get(), &dyPixels))
        return status;

    ImportedFont font;
    // Comes before any rendering: it sets the size the glyphs are drawn at and gives the ascent
    // and descent that MeasureFont can only grow.
    if (!SetPixelSize(face.get(), dyPixels, &font.dyAscent, &font.dyDescent, &fault))
        return InputError(request.font, fault.message);
    // The face's own measures go into the cell height as the glyphs do, so they get the same limit
    // that WithinReach sets for a glyph.
    if (font.dyAscent > dxyReachMost || font.dyDescent > dxyReachMost) {
        SetFault(&fault, "the font's ascent %d or descent %d is more than %d pixels", font.dyAscent, font.dyDescent,
                 dxyReachMost);
        return InputError(request.font, fault.message);
    }
    FontCharset charset;
    if (int status = OpenEncoding(request, *face, &charset))
        return status;
    if (int status = RenderGlyphs(request, face.get(), charset, &font))
        return status;
    MeasureFont(&font);

    SheetImage image;
    DrawSheet(request, font, &image);
    // With kept given nothing is written, and request.out has served only to pass ParseRequest's
    // check of the file type. The summary below is printed all the same.
    if (kept) {
        *kept = std::move(image);
    } else if (IsConverterTextPath(request.out)) {
        // The sheet drawn is what glyphrake is given.
        if (!WriteFontSourceFile(request.out, image, request.fMono, &fault))
            return InputError(request.font, fault.message);
    } else if (!WriteSheetFile(request.out, image, &fault)) {
        return InputError(request.out, fault.message);
    }

    // A strike is reported as such, without the hinting asked for.
    const std::string rendering =
        IsStrike(*face) ? "bitmap strike" : std::string("hinting ") + HintingName(request.hinting);
    const std::string misfit = MonoMisfit(font);
    // Both start at 0 because SampleWidths adds to the first.
    int32_t dxSample = 0, dxSampleFont = 0;
    SampleWidths(font, request.fInkSpacing, &dxSample, &dxSampleFont);
    fprintf(stderr,
            "imported %s from %s at %d px, %s: ascent %d, descent %d, digit width %d, %d missing, \"%s\" %d px wide "
            "(%d in the font's layout), %s%s\n",
            Counted(font.cFound, "glyph", "glyphs").c_str(), FaceName(*face).c_str(), dyPixels, rendering.c_str(),
            font.dyAscent, font.dyDescent, font.dxDigit, font.cMissing, kSample, dxSample, dxSampleFont,
            misfit.empty() ? "mono fits" : "mono does not fit: ", misfit.c_str());
    return exitClean;
}

}  // namespace

// Lends the plain import to the font set's first page, so that both draw the same ASCII sheet. It
// does not catch std::bad_alloc; RunImportFontset does.
int ImportSheet(const std::vector<std::string> &args, SheetImage *image)
{
    ImportRequest request;
    bool help = false;
    if (int status = ParseRequest(args, &request, &help))
        return status;
    return Import(request, image);
}

int RunImportSheet(const std::vector<std::string> &args)
{
    // Declared outside the try so that the handler can name the font, if parsing got as far as
    // reading it.
    ImportRequest request;
    try {
        bool help = false;
        if (int status = ParseRequest(args, &request, &help))
            return status;
        if (help)
            return PrintHelp(kImportHelp);
        return Import(request);
    } catch (const std::bad_alloc &) {
        return InputError(request.font.empty() ? "import" : request.font, "out of memory");
    }
}
