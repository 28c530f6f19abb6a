// sheetkit import of a font set. The first page is the ASCII sheet that a
// plain import draws; every further page is an ordinary sheet of up to 95
// more characters, which glyphrake converts as it converts any sheet. A
// page keeps cell 0, the space's, as its metrics cell (the set's digit
// width and the page's baseline) and puts in cells 16 to 25, which
// glyphrake gives the digit width, only characters exactly that wide.
#include "commands/import_pages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <new>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cell_walk.h"
#include "commands/help_texts.h"
#include "commands/import_sheet.h"
#include "font_source_writer.h"
#include "formats/chars_file.h"
#include "formats/font_charset.h"
#include "formats/font_file.h"
#include "formats/font_source_file.h"
#include "formats/fontset_source.h"
#include "formats/sheet_file.h"
#include "formats/utf8_text.h"
#include "sheet/cell_grid.h"
#include "sheet/glyph_place.h"
#include "support/input_file.h"
#include "support/options.h"
#include "support/output_file.h"
#include "support/output_group.h"
#include "support/reporter.h"

namespace {

const char *const kCommand = "import";
constexpr int32_t cellDigitFirst = '0' - chFirst;
constexpr int32_t cellDigitLast = '9' - chFirst;
// Pages enough for some 24000 characters, far past what an AVR's flash holds.
constexpr size_t cpageMost = 255;
constexpr size_t cchPerPageMost = cchTable - 1;  // every cell but the metrics cell
constexpr size_t cchSetMost = (cpageMost - 1) * cchPerPageMost;  // beyond the ASCII page

struct FontsetRequest {
    std::string font;
    std::string out;
    std::string name;   // --name: the set's name in place of OUT's
    bool fInc = false;  // OUT.inc: one text of every page's glyphrake text and the set
    bool fStrict = false;
    bool fInkSpacing = false;
    int32_t dyPixels = 0;
    Hinting hinting = Hinting::autoHinter;
    int32_t perBand = 16;
    std::vector<std::string> sheetArgs;  // the plain import of the first page
    std::set<uint32_t> codePoints;       // beyond the first page's ASCII
};

// One glyph as its cell holds it.
struct PlacedGlyph {
    uint32_t codePoint = 0;
    GlyphBitmap bitmap;
    int32_t dx = 0;        // the columns glyphrake finds, from the cell's first; 0: the cell stays empty
    int32_t xInk = 0;      // the column of the ink's first
    bool fExtents = false; // extent pixels keep the columns the ink does not fill
};

struct Page {
    std::vector<std::pair<int32_t, size_t>> cells;  // cell, glyph
    int32_t dyAscent = 0;
    int32_t dyDescent = 0;
};

struct OutputNames {
    std::string stem;       // OUT's file name without its extension: what glyphrake names the font
    std::string pathStem;   // OUT without its extension
    std::string extension;  // with its "."
};

OutputNames NamesOf(const std::string &out)
{
    OutputNames names;
#ifdef _WIN32
    const size_t slash = out.find_last_of("/\\:");
#else
    const size_t slash = out.rfind('/');
#endif
    const size_t dot = out.rfind('.');
    const size_t cut = dot != std::string::npos && (slash == std::string::npos || dot > slash) ? dot : out.size();
    names.pathStem = out.substr(0, cut);
    names.extension = out.substr(cut);
    names.stem = names.pathStem.substr(slash == std::string::npos ? 0 : slash + 1);
    return names;
}

bool IsOption(const std::string &arg, const char *name)
{
    const std::string option = std::string("--") + name;
    return arg == option || arg.rfind(option + "=", 0) == 0;
}

// Characters never drawn as glyphs: the C0 and C1 controls and the
// surrogates, which are no characters at all.
bool IsDrawable(uint32_t codePoint)
{
    return codePoint >= 0x20 && !(codePoint >= 0x7F && codePoint < 0xA0) &&
           !(codePoint >= 0xD800 && codePoint < 0xE000) && codePoint <= codePointMost;
}

void Ask(uint32_t codePoint, FontsetRequest *request)
{
    if (IsDrawable(codePoint) && codePoint > 0x7E)
        request->codePoints.insert(codePoint);
}

// "U+00A0-U+017F" or "U+20AC", several parted by commas.
bool TakeRanges(const std::string &text, FontsetRequest *request)
{
    if (text.empty() || text.back() == ',')
        return false;
    size_t at = 0;
    do {
        const size_t comma = text.find(',', at);
        const std::string range = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma == std::string::npos ? text.size() : comma + 1;
        const size_t dash = range.find('-');
        uint32_t first = 0, last = 0;
        if (!ParseCodePoint(range.substr(0, dash), &first))
            return false;
        last = first;
        if (dash != std::string::npos && (!ParseCodePoint(range.substr(dash + 1), &last) || last < first))
            return false;
        // Past what a set holds the run fails anyway: no need to hold more.
        for (uint32_t codePoint = first; codePoint <= last && request->codePoints.size() <= cchSetMost; ++codePoint)
            Ask(codePoint, request);
    } while (at < text.size());
    return true;
}

int ParseFontsetRequest(const std::vector<std::string> &args, FontsetRequest *request, bool *help)
{
    CommandArgs parsed;
    if (!SplitArguments(kCommand, args,
                        {"size", "hinting", "spacing", "per-band", "put", "mode", "chars", "chars-file", "range", "name"},
                        &parsed, {"strict"}, {"put", "chars", "chars-file", "range"}))
        return exitUsage;
    *help = parsed.help;
    if (parsed.help)
        return exitClean;
    if (parsed.options.count("put"))
        return UsageError(kCommand, "--put is for a single sheet: name the character with --chars instead");
    if (parsed.options.count("mode") && parsed.options["mode"] != "proportional")
        return UsageError(kCommand, "a font set's pages are proportional, not --mode \"%s\"",
                          parsed.options["mode"].c_str());
    if (parsed.positional.size() != 2)
        return UsageError(kCommand, "needs FONT and OUT, got %zu arguments", parsed.positional.size());
    request->font = parsed.positional[0];
    request->out = parsed.positional[1];
    request->fStrict = parsed.flags.count("strict") != 0;
    const std::string &out = request->out;
    SheetForm form;
    request->fInc = out.size() > 4 && (out.compare(out.size() - 4, 4, ".inc") == 0 ||
                                       out.compare(out.size() - 4, 4, ".INC") == 0);
    if (!request->fInc && !SheetFormOf(out, &form))
        return UsageError(kCommand, "can't tell the file type of \"%s\": use .inc, .raw, .png or .txt", out.c_str());

    if (parsed.options.count("name")) {
        request->name = parsed.options["name"];
        if (!request->fInc)
            return UsageError(kCommand, "--name is for an OUT.inc: glyphrake names a sheet's font by its file name");
        // It ends identifiers (g_fontsetNAME), so it may start with a digit.
        if (request->name.empty() || IdentifierSuffix(request->name) != request->name)
            return UsageError(kCommand, "--name takes letters, digits and \"_\", not \"%s\"", request->name.c_str());
    }
    const std::string clash =
        FontsetNameClash(request->name.empty() ? NamesOf(out).stem : request->name, cpageMost, request->fInc);
    if (!clash.empty())
        return UsageError(kCommand, "%s", clash.c_str());
    // The first page is the plain import's sheet, from the same options.
    request->sheetArgs = {request->font, "page.raw"};
    for (const auto &[name, value] : parsed.given) {
        if (name == "size" || name == "hinting" || name == "spacing" || name == "per-band") {
            request->sheetArgs.push_back("--" + name);
            request->sheetArgs.push_back(value);
        }
    }
    request->fInkSpacing = parsed.options.count("spacing") && parsed.options["spacing"] == "ink";
    if (parsed.options.count("hinting"))
        request->hinting = parsed.options["hinting"] == "font"   ? Hinting::font
                           : parsed.options["hinting"] == "none" ? Hinting::none
                                                                 : Hinting::autoHinter;
    if (parsed.options.count("size"))
        ParseCount(parsed.options["size"], 64, &request->dyPixels);  // import checks it first
    if (parsed.options.count("per-band"))
        ParseCountUpTo(parsed.options["per-band"], cchTable, &request->perBand);

    for (const auto &[name, value] : parsed.given) {
        if (name == "range" && !TakeRanges(value, request))
            return UsageError(kCommand,
                              "--range takes U+XXXX or U+XXXX-U+YYYY (first to last), several parted by "
                              "commas, not \"%s\"",
                              value.c_str());
        std::vector<uint32_t> codePoints;
        size_t offsetBad = 0;
        if (name == "chars" && !DecodeUtf8(value, &codePoints, &offsetBad))
            return UsageError(kCommand, "--chars is not UTF-8 text: a malformed sequence at byte %zu", offsetBad);
        Fault fault;
        if (name == "chars-file" && !ReadCharsFile(value, &codePoints, &fault))
            return InputError(value, fault.message);
        for (uint32_t codePoint : codePoints)
            Ask(codePoint, request);
    }
    if (request->codePoints.size() > cchSetMost)
        return UsageError(kCommand, "asks for more characters beyond ASCII than a font set holds (%zu)", cchSetMost);
    return exitClean;
}

// The sheet walked by glyphrake's rules in proportional mode.
bool WalkSheet(const SheetImage &image, FontMetrics *fm, Fault *fault)
{
    *fm = FontMetrics{};
    return WalkCells(SheetView(image), fm, fault);
}

// As the plain import places a glyph other than the space and the digits:
// its columns are its advance, or its ink where that is wider (its ink
// alone with --spacing ink), kept by extent pixels on the baseline row at
// the first and the last column when the ink does not fill them; the ink
// stays where the pen puts it, moved only as far as it must to lie within
// the columns.
void PlaceGlyph(bool fInkSpacing, PlacedGlyph *glyph)
{
    const GlyphBitmap &bitmap = glyph->bitmap;
    const CellPlace place = PlaceInColumns(bitmap, fInkSpacing && bitmap.dx ? 0 : bitmap.dxAdvance);
    glyph->dx = place.dx;
    glyph->xInk = place.xInk;
    glyph->fExtents = glyph->dx > bitmap.dx;
}

// A glyph that glyphrake's digit rule (the cell's first dxDigit columns)
// takes exactly as it takes the glyph in any other cell.
bool FitsDigitCell(const PlacedGlyph &glyph, int32_t dxDigit) { return glyph.dx == dxDigit; }

// Fills pages in code point order, so that each page holds a run of the
// map, and its cells from 1 on, so that few empty cells stand before its
// last: cells 1 to 15 take any character, then the digit cells take those
// that fit while cells 26 on take the others.
std::vector<Page> PlanPages(const std::vector<PlacedGlyph> &glyphs, int32_t dxDigit)
{
    std::vector<Page> pages;
    int32_t cellGeneral = cchTable, cellDigit = cellDigitLast + 1;  // the next free ones
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const bool fFits = FitsDigitCell(glyphs[i], dxDigit);
        const bool fDigit = fFits && cellGeneral > cellDigitLast && cellDigit <= cellDigitLast;
        if (!fDigit && cellGeneral >= cchTable) {
            pages.emplace_back();
            cellGeneral = 1;
            cellDigit = cellDigitFirst;
        }
        int32_t cell = 0;
        if (fFits && cellGeneral > cellDigitLast && cellDigit <= cellDigitLast) {
            cell = cellDigit++;
        } else {
            cell = cellGeneral++;
            if (cellGeneral == cellDigitFirst)
                cellGeneral = cellDigitLast + 1;
        }
        pages.back().cells.push_back({cell, i});
    }
    return pages;
}

void MeasurePage(const std::vector<PlacedGlyph> &glyphs, int32_t dyAscentFace, int32_t dyDescentFace, Page *page)
{
    page->dyAscent = dyAscentFace;
    page->dyDescent = dyDescentFace;
    for (const auto &[cell, i] : page->cells) {
        const GlyphBitmap &bitmap = glyphs[i].bitmap;
        if (bitmap.dx == 0)
            continue;
        page->dyAscent = std::max(page->dyAscent, bitmap.yTop);
        page->dyDescent = std::max(page->dyDescent, bitmap.dy - bitmap.yTop);
    }
    page->dyAscent = std::max(page->dyAscent, 1);
    page->dyDescent = std::max(page->dyDescent, 0);
}

void DrawPage(const Page &page, const std::vector<PlacedGlyph> &glyphs, int32_t dxDigit, int32_t perBand,
              SheetImage *image)
{
    CellGrid grid;
    grid.cells = cchTable;
    grid.perBand = std::min(perBand, cchTable);
    grid.dyCell = page.dyAscent + page.dyDescent;
    grid.dxCell = dxDigit;
    for (const auto &[cell, i] : page.cells)
        grid.dxCell = std::max(grid.dxCell, glyphs[i].dx);
    DrawCellGrid(grid, image);
    const int32_t yBaseline = page.dyAscent - 1;
    *CellPixel(grid, image, 0, dxDigit - 1, yBaseline) = pxExtent;
    for (const auto &[cell, i] : page.cells) {
        const PlacedGlyph &glyph = glyphs[i];
        const GlyphBitmap &bitmap = glyph.bitmap;
        if (glyph.fExtents) {
            *CellPixel(grid, image, cell, 0, yBaseline) = pxExtent;
            *CellPixel(grid, image, cell, glyph.dx - 1, yBaseline) = pxExtent;
        }
        for (int32_t y = 0; y < bitmap.dy; ++y)
            for (int32_t x = 0; x < bitmap.dx; ++x)
                if (bitmap.Ink(x, y))
                    *CellPixel(grid, image, cell, glyph.xInk + x, page.dyAscent - bitmap.yTop + y) = pxInk;
    }
}

std::string PageSuffix(size_t ipage) { return ipage == 0 ? "" : "-" + std::to_string(ipage + 1); }

// A bitmap font without a Unicode map is reached through the encoding it
// declares; without one that the system knows, nothing beyond ASCII can be
// named in it.
int OpenEncoding(const FontsetRequest &request, const FontFace &face, FontCharset *charset)
{
    if (HasUnicodeCharmap(face))
        return exitClean;
    const std::string encoding = DeclaredEncoding(face);
    if (!encoding.empty() && charset->Open(encoding))
        return exitClean;
    const std::string why = encoding.empty()
                                ? std::string("the font declares no encoding")
                                : "the font declares the encoding \"" + encoding + "\", which sheetkit can't map Unicode to";
    return InputError(request.font, (why + ", so --chars, --chars-file and --range can't name its characters").c_str());
}

// Renders what is asked for; the code points the font lacks go to missing.
int RenderExtras(const FontsetRequest &request, FontFace *face, const FontCharset &charset,
                 std::vector<PlacedGlyph> *glyphs, std::vector<uint32_t> *missing)
{
    for (uint32_t codePoint : request.codePoints) {
        PlacedGlyph glyph;
        glyph.codePoint = codePoint;
        Fault fault;
        bool fFound = false;
        uint32_t code = codePoint;
        if (charset.IsOpen() && !charset.Code(codePoint, &code)) {
            missing->push_back(codePoint);
            continue;
        }
        if (!RenderGlyph(face, code, request.hinting, &glyph.bitmap, &fFound, &fault)) {
            if (fFound)
                return InputError(request.font, (ShownCodePoint(codePoint) + ": " + fault.message).c_str());
            missing->push_back(codePoint);
            continue;
        }
        if (!WithinReach(glyph.bitmap)) {
            SetFault(&fault, "%s reaches more than %d pixels from its pen", ShownCodePoint(codePoint).c_str(),
                     dxyReachMost);
            return InputError(request.font, fault.message);
        }
        PlaceGlyph(request.fInkSpacing, &glyph);
        glyphs->push_back(std::move(glyph));
    }
    return exitClean;
}

// The first few, so that a range of unassigned code points stays one line.
std::string MissingList(const std::vector<uint32_t> &missing)
{
    constexpr size_t cShownMost = 16;
    std::string list;
    for (size_t i = 0; i < missing.size() && i < cShownMost; ++i)
        list += (list.empty() ? "" : ", ") + ShownCodePoint(missing[i]);
    if (missing.size() > cShownMost)
        list += ", ... (" + std::to_string(missing.size() - cShownMost) + " more)";
    return list;
}

// The pixel size the first page was drawn at: --size, or a bitmap font's
// only strike.
int32_t PixelSize(const FontsetRequest &request, const FontFace &face)
{
    const std::vector<int32_t> sizes = StrikeSizes(face);
    return request.dyPixels ? request.dyPixels : sizes.empty() ? 0 : sizes[0];
}

int WriteOutputs(const FontsetRequest &request, const std::vector<SheetImage> &sheets, const FontsetLayout &layout)
{
    const OutputNames names = NamesOf(request.out);
    Fault fault;
    if (request.fInc) {
        std::string text;
        for (size_t ipage = 0; ipage < sheets.size(); ++ipage)
            // Named as glyphrake names the font of a sheet file of that name.
            if (!FontSourceText(layout.pages[ipage].fontName + ".inc", sheets[ipage], false, &text, &fault))
                return InputError(request.out, fault.message);
        text += FontsetSourceText(layout);
        // As glyphrake writes its text on the platform.
        ToPlatformLineEnds(&text);
        if (!WriteFileAtomically(request.out, text, &fault))
            return InputError(request.out, fault.message);
        return exitClean;
    }
    // Every page and the set's text, replaced together; the further pages of
    // an earlier, larger set go.
    std::vector<std::string> paths;
    for (size_t ipage = 0; ipage < sheets.size(); ++ipage)
        paths.push_back(names.pathStem + PageSuffix(ipage) + names.extension);
    paths.push_back(names.pathStem + "-fontset.inc");
    OutputGroup group;
    std::vector<AtomicOutput *> outputs;
    for (const std::string &path : paths) {
        outputs.push_back(group.Open(path, &fault));
        if (!outputs.back())
            return InputError(path, fault.message);
    }
    for (size_t ipage = 0; ipage < sheets.size(); ++ipage)
        if (!WriteSheet(paths[ipage], sheets[ipage], outputs[ipage], &fault))
            return InputError(paths[ipage], fault.message);
    std::string text = FontsetSourceText(layout);
    ToPlatformLineEnds(&text);
    if (!outputs.back()->Write(text.data(), text.size(), &fault))
        return InputError(paths.back(), fault.message);
    std::vector<std::string> earlierPages;
    for (size_t ipage = sheets.size(); ipage < cpageMost; ++ipage)
        earlierPages.push_back(names.pathStem + PageSuffix(ipage) + names.extension);
    std::string pathFailed;
    if (!group.Commit(earlierPages, &pathFailed, &fault))
        return InputError(pathFailed, fault.message);
    return exitClean;
}

int ImportFontset(const FontsetRequest &request)
{
    std::vector<SheetImage> sheets(1);
    if (int status = ImportSheet(request.sheetArgs, &sheets[0]))
        return status;
    FontMetrics fm;
    Fault fault;
    if (!WalkSheet(sheets[0], &fm, &fault))
        return InputError(request.font, fault.message);

    std::string contents;
    if (!ReadWholeFile(request.font, &contents, &fault))
        return InputError(request.font, fault.message);
    FontFaceHandle face;
    if (!OpenFontFace(std::move(contents), &face, &fault))
        return InputError(request.font, fault.message);
    int32_t dyAscentFace = 0, dyDescentFace = 0;
    if (!SetPixelSize(face.get(), PixelSize(request, *face), &dyAscentFace, &dyDescentFace, &fault))
        return InputError(request.font, fault.message);

    FontCharset charset;
    if (int status = OpenEncoding(request, *face, &charset))
        return status;
    std::vector<PlacedGlyph> glyphs;
    std::vector<uint32_t> missing;
    if (int status = RenderExtras(request, face.get(), charset, &glyphs, &missing))
        return status;
    if (!missing.empty()) {
        SetFault(&fault, "no glyph for %zu of the characters asked for: %s", missing.size(),
                 MissingList(missing).c_str());
        if (request.fStrict)
            return InputError(request.font, (std::string(fault.message) + "; nothing written (--strict)").c_str());
        fprintf(stderr, "sheetkit: %s: %s\n", request.font.c_str(), fault.message);
    }

    const OutputNames names = NamesOf(request.out);
    const std::string name = request.name.empty() ? names.stem : request.name;
    FontsetLayout layout;
    layout.name = name;
    layout.pages.push_back({name, fm.dyAscent, 0});
    int32_t dyDescent = fm.dyDescent;
    layout.dyAscent = fm.dyAscent;
    const std::vector<Page> plan = PlanPages(glyphs, fm.dxDigit);
    if (plan.size() + 1 > cpageMost)
        return UsageError(kCommand, "asks for more characters than %zu pages hold", cpageMost);
    for (size_t ipage = 0; ipage < plan.size(); ++ipage) {
        Page page = plan[ipage];
        MeasurePage(glyphs, dyAscentFace, dyDescentFace, &page);
        sheets.emplace_back();
        DrawPage(page, glyphs, fm.dxDigit, request.perBand, &sheets.back());
        layout.pages.push_back({name + PageSuffix(ipage + 1), page.dyAscent,
                                static_cast<uint32_t>(layout.entries.size())});
        layout.dyAscent = std::max(layout.dyAscent, page.dyAscent);
        dyDescent = std::max(dyDescent, page.dyDescent);
        for (const auto &[cell, i] : page.cells)
            layout.entries.push_back({glyphs[i].codePoint, cell});
    }
    layout.dy = layout.dyAscent + dyDescent;
    // Glyphs are placed in code point order, so the map is sorted. Every page
    // must be a sheet glyphrake takes.
    for (size_t ipage = 0; ipage < sheets.size(); ++ipage) {
        FontMetrics pageMetrics;
        if (!WalkSheet(sheets[ipage], &pageMetrics, &fault))
            return InputError(request.out, fault.message);
    }

    if (int status = WriteOutputs(request, sheets, layout))
        return status;
    fprintf(stderr, "font set %s: %zu %s, %zu characters beyond ASCII, %zu missing\n", layout.name.c_str(),
            layout.pages.size(), layout.pages.size() == 1 ? "page" : "pages", layout.entries.size(),
            missing.size());
    return exitClean;
}

}  // namespace

bool IsFontsetRequest(const std::vector<std::string> &args)
{
    for (const std::string &arg : args) {
        if (arg == "--")
            break;
        if (IsOption(arg, "chars") || IsOption(arg, "chars-file") || IsOption(arg, "range"))
            return true;
    }
    return false;
}

int RunImportFontset(const std::vector<std::string> &args)
{
    FontsetRequest request;
    try {
        bool help = false;
        if (int status = ParseFontsetRequest(args, &request, &help))
            return status;
        if (help)
            return PrintHelp(kImportHelp);
        return ImportFontset(request);
    } catch (const std::bad_alloc &) {
        return InputError(request.font.empty() ? kCommand : request.font, "out of memory");
    }
}
