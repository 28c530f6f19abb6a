// sheetkit import: a sheet drawn from a real font, pixel for pixel as
// FreeType renders it, for glyphrake to convert or a user to touch up.
#include "commands/import.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "commands/help_texts.h"
#include "commands/import_pages.h"
#include "formats/converter_text.h"
#include "formats/font_file.h"
#include "formats/font_source_file.h"
#include "formats/sheet_file.h"
#include "sheet/cell_grid.h"
#include "support/input_file.h"
#include "support/options.h"
#include "support/reporter.h"

namespace {

constexpr int32_t dyPixelsLeast = 4;
constexpr int32_t dyPixelsMost = 64;
// How far a glyph's ink or advance, or the font's ascent and descent, may
// reach from the pen: beyond any font a display shows, and it keeps every
// sheet measure, and so its memory, small.
constexpr int32_t dxyReachMost = 256;

struct ImportRequest {
    std::string font;
    std::string out;
    int32_t dyPixels = 0;  // 0: not given
    Hinting hinting = Hinting::autoHinter;
    bool fInkSpacing = false;
    int32_t perBand = 16;
    bool fMono = false;  // --mode, for OUT.inc
    uint32_t codePoints[cchTable] = {};  // by code - 32; 0: the cell stays empty
};

struct ImportedGlyph {
    bool fPresent = false;
    GlyphBitmap bitmap;
};

struct ImportedFont {
    ImportedGlyph glyphs[cchTable];
    int32_t dyAscent = 0;
    int32_t dyDescent = 0;
    int32_t dxDigit = 0;
    int32_t cFound = 0;
    int32_t cMissing = 0;
};

const char *HintingName(Hinting hinting)
{
    return hinting == Hinting::autoHinter ? "auto" : hinting == Hinting::font ? "font" : "none";
}

// "U+007E '~'": the code point and, when it is printable, its character in UTF-8.
std::string ShownCodePoint(uint32_t codePoint)
{
    char text[32];
    snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(codePoint));
    std::string shown = text;
    if (codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0) || (codePoint >= 0xD800 && codePoint < 0xE000))
        return shown;
    std::string utf8;
    if (codePoint < 0x80) {
        utf8 += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        utf8 += static_cast<char>(0xC0 | codePoint >> 6);
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        utf8 += static_cast<char>(0xE0 | codePoint >> 12);
        utf8 += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | codePoint >> 18);
        utf8 += static_cast<char>(0x80 | (codePoint >> 12 & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint >> 6 & 0x3F));
        utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return shown + " '" + utf8 + "'";
}

// "127=U+00B0": a code from 33 to 127 and a Unicode code point.
bool ParsePut(const std::string &text, int32_t *code, uint32_t *codePoint)
{
    const std::string::size_type equals = text.find('=');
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
    if (parsed.help)
        return exitClean;
    if (parsed.positional.size() != 2)
        return UsageError(command, "needs FONT and OUT, got %zu arguments", parsed.positional.size());
    request->font = parsed.positional[0];
    request->out = parsed.positional[1];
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
    request->perBand = std::min(request->perBand, cchTable);

    for (int ch = chFirst; ch < chFirst + cchTable - 1; ++ch)
        request->codePoints[ch - chFirst] = static_cast<uint32_t>(ch);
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
int ChooseSize(const ImportRequest &request, FontFace *face, int32_t *dyPixels)
{
    const std::vector<int32_t> sizes = StrikeSizes(*face);
    const bool fStrike =
        request.dyPixels != 0 && std::find(sizes.begin(), sizes.end(), request.dyPixels) != sizes.end();
    if (IsScalable(*face) || fStrike) {
        if (request.dyPixels == 0)
            return UsageError("import", "needs --size PX for the scalable font \"%s\"", request.font.c_str());
        *dyPixels = request.dyPixels;
        return exitClean;
    }
    char message[512];
    if (sizes.empty())
        return InputError(request.font, "the bitmap font has no strike at all");
    if (request.dyPixels == 0 && sizes.size() == 1) {
        *dyPixels = sizes[0];
        return exitClean;
    }
    if (request.dyPixels == 0)
        snprintf(message, sizeof message, "the bitmap font has strikes of %s px: choose one with --size",
                 SizeList(sizes).c_str());
    else
        snprintf(message, sizeof message, "the bitmap font has no strike of %d px, only %s px", request.dyPixels,
                 SizeList(sizes).c_str());
    return InputError(request.font, message);
}

bool WithinReach(const GlyphBitmap &bitmap)
{
    return bitmap.dxAdvance >= 0 && bitmap.dxAdvance <= dxyReachMost && bitmap.xLeft >= -dxyReachMost &&
           bitmap.xLeft + bitmap.dx <= dxyReachMost && bitmap.yTop <= dxyReachMost &&
           bitmap.dy - bitmap.yTop <= dxyReachMost;
}

// Renders every requested code point and takes the font's measures.
int RenderGlyphs(const ImportRequest &request, FontFace *face, ImportedFont *font)
{
    std::vector<uint32_t> missing;
    for (int ch = chFirst; ch < chFirst + cchTable; ++ch) {
        const uint32_t codePoint = request.codePoints[ch - chFirst];
        if (codePoint == 0 && ch == chFirst + cchTable - 1)
            continue;
        ImportedGlyph &glyph = font->glyphs[ch - chFirst];
        Fault fault;
        bool fFound = false;
        if (!RenderGlyph(face, codePoint, request.hinting, &glyph.bitmap, &fFound, &fault)) {
            if (fFound)
                return InputError(request.font, (ShownCodePoint(codePoint) + ": " + fault.message).c_str());
            missing.push_back(codePoint);
            continue;
        }
        if (!WithinReach(glyph.bitmap)) {
            SetFault(&fault, "%s reaches more than %d pixels from its pen", ShownCodePoint(codePoint).c_str(),
                     dxyReachMost);
            return InputError(request.font, fault.message);
        }
        glyph.fPresent = true;
        ++font->cFound;
    }
    bool fPrintable = false;
    for (int ch = chFirst; ch <= '~'; ++ch) {
        const bool fOwn = request.codePoints[ch - chFirst] == static_cast<uint32_t>(ch);
        fPrintable = fPrintable || (fOwn && font->glyphs[ch - chFirst].fPresent);
    }
    if (!fPrintable)
        return InputError(request.font, "the font has no glyph for any character from U+0020 to U+007E");
    for (uint32_t codePoint : missing)
        fprintf(stderr, "sheetkit: %s: no glyph for %s; its cell stays empty\n", request.font.c_str(),
                ShownCodePoint(codePoint).c_str());
    font->cMissing = static_cast<int32_t>(missing.size());
    return exitClean;
}

// Ascent and descent grown to every glyph's ink; the digit width from the
// digits' advances, or the space's.
void MeasureFont(ImportedFont *font)
{
    for (const ImportedGlyph &glyph : font->glyphs) {
        if (!glyph.fPresent || glyph.bitmap.dx == 0)
            continue;
        font->dyAscent = std::max(font->dyAscent, glyph.bitmap.yTop);
        font->dyDescent = std::max(font->dyDescent, glyph.bitmap.dy - glyph.bitmap.yTop);
    }
    font->dyAscent = std::max(font->dyAscent, 1);
    font->dyDescent = std::max(font->dyDescent, 0);
    for (int ch = '0'; ch <= '9'; ++ch)
        if (font->glyphs[ch - chFirst].fPresent)
            font->dxDigit = std::max(font->dxDigit, font->glyphs[ch - chFirst].bitmap.dxAdvance);
    if (font->dxDigit == 0 && font->glyphs[0].fPresent)
        font->dxDigit = font->glyphs[0].bitmap.dxAdvance;
    font->dxDigit = std::max(font->dxDigit, 1);
}

bool IsDigit(int ch) { return ch >= '0' && ch <= '9'; }

// Where a cell's pen stands from its first column: digits as glyphrake reads
// them, others moved right by ink left of the pen.
int32_t PenColumn(const ImportedGlyph &glyph, int ch)
{
    if (IsDigit(ch) || glyph.bitmap.dx == 0)
        return 0;
    return std::max(0, -glyph.bitmap.xLeft);
}

// Columns that the cell's drawing takes; 0 for an empty cell.
int32_t CellColumns(const ImportedFont &font, int ch, bool fInkSpacing)
{
    const ImportedGlyph &glyph = font.glyphs[ch - chFirst];
    if (ch == ' ' || IsDigit(ch))
        return std::max(font.dxDigit, glyph.fPresent ? glyph.bitmap.xLeft + glyph.bitmap.dx : 0);
    if (!glyph.fPresent)
        return 0;
    const int32_t xPen = PenColumn(glyph, ch);
    const int32_t xInkEnd = glyph.bitmap.dx ? xPen + glyph.bitmap.xLeft + glyph.bitmap.dx : 0;
    if (fInkSpacing && glyph.bitmap.dx)
        return xInkEnd;
    return std::max(xPen + glyph.bitmap.dxAdvance, xInkEnd);
}

// Draws one cell: extent pixels on the baseline row first, ink over them.
// Returns false when a digit's ink lies outside the digit width.
bool DrawCell(const ImportedFont &font, int ch, bool fInkSpacing, const CellGrid &grid, SheetImage *image)
{
    const ImportedGlyph &glyph = font.glyphs[ch - chFirst];
    const int32_t yBaseline = font.dyAscent - 1;
    if (ch == ' ') {
        *CellPixel(grid, image, ch - chFirst, font.dxDigit - 1, yBaseline) = pxExtent;
        return true;
    }
    if (!glyph.fPresent)
        return true;
    const GlyphBitmap &bitmap = glyph.bitmap;
    const int32_t xPen = PenColumn(glyph, ch);
    if (IsDigit(ch)) {
        if (bitmap.dx == 0)
            *CellPixel(grid, image, ch - chFirst, font.dxDigit - 1, yBaseline) = pxExtent;
    } else if (bitmap.dxAdvance > 0 && (!fInkSpacing || bitmap.dx == 0)) {
        *CellPixel(grid, image, ch - chFirst, xPen, yBaseline) = pxExtent;
        *CellPixel(grid, image, ch - chFirst, xPen + bitmap.dxAdvance - 1, yBaseline) = pxExtent;
    }
    bool fInside = true;
    for (int32_t y = 0; y < bitmap.dy; ++y) {
        for (int32_t x = 0; x < bitmap.dx; ++x) {
            if (!bitmap.Ink(x, y))
                continue;
            const int32_t xCell = xPen + bitmap.xLeft + x;
            if (IsDigit(ch) && (xCell < 0 || xCell >= font.dxDigit))
                fInside = false;
            if (xCell >= 0)
                *CellPixel(grid, image, ch - chFirst, xCell, font.dyAscent - bitmap.yTop + y) = pxInk;
        }
    }
    return fInside;
}

void DrawSheet(const ImportRequest &request, const ImportedFont &font, SheetImage *image)
{
    CellGrid grid;
    grid.cells = cchTable;
    grid.perBand = request.perBand;
    grid.dyCell = font.dyAscent + font.dyDescent;
    for (int ch = chFirst; ch < chFirst + cchTable; ++ch)
        grid.dxCell = std::max(grid.dxCell, CellColumns(font, ch, request.fInkSpacing));
    // Every measure is at most a few times dxyReachMost, so the sheet fits.
    DrawCellGrid(grid, image);

    for (int ch = chFirst; ch < chFirst + cchTable; ++ch) {
        if (DrawCell(font, ch, request.fInkSpacing, grid, image))
            continue;
        fprintf(stderr, "sheetkit: %s: the digit '%c' has ink outside the digit width %d; glyphrake cuts it off\n",
                request.font.c_str(), ch, font.dxDigit);
    }
}

// Why glyphrake's mono mode would not draw every glyph as the font does
// (each at the digit width, its ink inside it); empty when it would.
std::string MonoMisfit(const ImportedFont &font)
{
    char why[128] = "";
    for (int ch = chFirst + 1; ch < chFirst + cchTable && !why[0]; ++ch) {
        const ImportedGlyph &glyph = font.glyphs[ch - chFirst];
        const GlyphBitmap &bitmap = glyph.bitmap;
        if (!glyph.fPresent)
            continue;
        char shown[16];
        snprintf(shown, sizeof shown, ch == 127 ? "code %d" : "'%c'", ch);
        if (bitmap.dxAdvance != font.dxDigit)
            snprintf(why, sizeof why, "%s advances %d", shown, bitmap.dxAdvance);
        else if (bitmap.dx && (bitmap.xLeft < 0 || bitmap.xLeft + bitmap.dx > font.dxDigit))
            snprintf(why, sizeof why, "%s has ink outside its advance", shown);
    }
    return why;
}

// Writes the sheet to request.out, or hands it to kept when kept is given.
int Import(const ImportRequest &request, SheetImage *kept = nullptr)
{
    std::string contents;
    Fault fault;
    if (!ReadWholeFile(request.font, &contents, &fault))
        return InputError(request.font, fault.message);
    if (contents.empty())
        return InputError(request.font, "the file is empty, not a font");
    FontFaceHandle face;
    if (!OpenFontFace(std::move(contents), &face, &fault))
        return InputError(request.font, fault.message);
    int32_t dyPixels = 0;
    if (int status = ChooseSize(request, face.get(), &dyPixels))
        return status;

    ImportedFont font;
    if (!SetPixelSize(face.get(), dyPixels, &font.dyAscent, &font.dyDescent, &fault))
        return InputError(request.font, fault.message);
    if (font.dyAscent > dxyReachMost || font.dyDescent > dxyReachMost) {
        SetFault(&fault, "the font's ascent %d or descent %d is more than %d pixels", font.dyAscent, font.dyDescent,
                 dxyReachMost);
        return InputError(request.font, fault.message);
    }
    if (int status = RenderGlyphs(request, face.get(), &font))
        return status;
    MeasureFont(&font);

    SheetImage image;
    DrawSheet(request, font, &image);
    if (kept) {
        *kept = std::move(image);
    } else if (IsConverterTextPath(request.out)) {
        // The sheet drawn is what glyphrake is given.
        if (!WriteFontSourceFile(request.out, image, request.fMono, &fault))
            return InputError(request.font, fault.message);
    } else if (!WriteSheetFile(request.out, image, &fault)) {
        return InputError(request.out, fault.message);
    }

    const std::string rendering =
        IsStrike(*face) ? "bitmap strike" : std::string("hinting ") + HintingName(request.hinting);
    const std::string misfit = MonoMisfit(font);
    fprintf(stderr,
            "imported %d glyphs from %s at %d px, %s: ascent %d, descent %d, digit width %d, %d missing, %s%s\n",
            font.cFound, FaceName(*face).c_str(), dyPixels, rendering.c_str(), font.dyAscent, font.dyDescent,
            font.dxDigit, font.cMissing, misfit.empty() ? "mono fits" : "mono does not fit: ", misfit.c_str());
    return exitClean;
}

}  // namespace

int ImportSheet(const std::vector<std::string> &args, SheetImage *image)
{
    ImportRequest request;
    bool help = false;
    if (int status = ParseRequest(args, &request, &help))
        return status;
    return Import(request, image);
}

int RunImport(const std::vector<std::string> &args)
{
    if (IsFontsetRequest(args))
        return RunImportFontset(args);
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
