/*
 * Reads import's arguments into ImportOptions, or reports the first mistake found and returns its
 * status. ParseImportOptions splits the arguments, decides whether they ask for a font set, takes
 * the output kind from OUT's extension, and then hands over to the Take functions, which rely on
 * both decisions. A nonzero status from any of them ends the parse, so exitClean has to be 0.
 * Characters beyond ASCII collect in the request's extras, a table indexed by code point, while
 * the ASCII cells are filled apart from them.
 */
#include "sheetkit/import/import_options.h"

#include <algorithm>
#include <utility>

#include "sheetkit/font/font_layout.h"
#include "glyphrake/font_source_writer.h"
#include "sheetkit/formats/chars_file.h"
#include "sheetkit/formats/converter_text.h"
#include "sheetkit/formats/fontset_source.h"
#include "sheetkit/formats/sheet_file.h"
#include "sheetkit/formats/utf8_text.h"
#include "sheetkit/import/output_names.h"
#include "sheetkit/support/options.h"
#include "sheetkit/support/reporter.h"

namespace {

const char *const kCommand = "import";

// "127=U+00B0": a code from 33 to 127 and a Unicode code point.
bool ParsePut(const std::string &text, int32_t *code, uint32_t *codePoint)
{
    // ParseCount holds the upper limit and the test after it the lower one, so "32=U+00B0" is
    // refused: the space keeps its cell. *code may already be written when this returns false.
    const std::string::size_type equals = text.find('=');
    if (equals == std::string::npos || !ParseCount(text.substr(0, equals), chFirst + cchTable - 1, code) ||
        *code < chFirst + 1)
        return false;
    return ParseCodePoint(text.substr(equals + 1), codePoint);
}

// Characters never drawn as glyphs: the C0 and C1 controls and the
// surrogates, which are no characters at all.
bool IsDrawable(uint32_t codePoint)
{
    // U+007F to U+009F are out, U+00A0 is in. The last test also keeps Ask within its table.
    return codePoint >= 0x20 && !(codePoint >= 0x7F && codePoint < 0xA0) &&
           !(codePoint >= 0xD800 && codePoint < 0xE000) && codePoint <= codePointMost;
}

void Ask(uint32_t codePoint, FontRequest *font)
{
    // Printable ASCII is passed over without a message because TakeCells gives it cells of its
    // own. Controls and surrogates inside a wide range drop out the same way, so the range as a
    // whole is still accepted.
    if (!IsDrawable(codePoint) || codePoint <= 0x7E)
        return;
    // The table is made at the first character that needs it, with 1,114,112 entries, one for each
    // code point through U+10FFFF. An empty table thus means that nothing beyond ASCII was asked
    // for, and asking twice changes nothing.
    if (font->extras.empty())
        font->extras.resize(codePointMost + 1);
    font->extras[codePoint] = true;
}

// "U+00A0-U+017F" or "U+20AC", several parted by commas.
bool TakeRanges(const std::string &text, FontRequest *font)
{
    // The loop below ends once at reaches the end of the text, so without this test "U+20AC,"
    // would pass with its empty last item unnoticed.
    if (text.empty() || text.back() == ',')
        return false;
    size_t at = 0;
    do {
        // For "U+00A0-U+017F,U+20AC" the first comma is at 13, so the first range is the 13
        // characters before it and at becomes 14. The second search finds no comma, takes the rest
        // and sets at to the size, 20, which ends the loop.
        const size_t comma = text.find(',', at);
        const std::string range =
            text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        at = comma == std::string::npos ? text.size() : comma + 1;
        // Without a dash, substr gets npos as its length and takes the whole item.
        const size_t dash = range.find('-');
        uint32_t first = 0, last = 0;
        if (!ParseCodePoint(range.substr(0, dash), &first))
            return false;
        last = first;
        // A single code point is a range of one. "U+017F-U+00A0" is refused, as the loop below
        // would otherwise ask for nothing without a word.
        if (dash != std::string::npos && (!ParseCodePoint(range.substr(dash + 1), &last) || last < first))
            return false;
        // What a set holds is counted in what the font has, once it is open.
        for (uint32_t codePoint = first; codePoint <= last; ++codePoint)
            Ask(codePoint, font);
    } while (at < text.size());
    return true;
}

// These options turn an import into a font set. "name" and "strict" are not among them: they need
// a set but don't make one, and CheckFontsetOptions refuses them without one.
bool IsFontsetOption(const std::string &name)
{
    return name == "chars" || name == "chars-file" || name == "range";
}

// What a font set asks for beyond ASCII: --chars, --chars-file and --range
// in the order given.
int TakeFontsetCharacters(const CommandArgs &parsed, FontRequest *font)
{
    // The walk is over parsed.given, not the options by name, so that an option given several
    // times counts each time. Other options pass through with empty lists and add nothing.
    for (const auto &[name, value] : parsed.given) {
        if (name == "range" && !TakeRanges(value, font))
            return UsageError(kCommand,
                              "--range takes U+XXXX or U+XXXX-U+YYYY (first to last), several parted by "
                              "commas, not \"%s\"",
                              value.c_str());
        std::vector<uint32_t> codePoints, composedMade;
        size_t offsetBad = 0;
        if (name == "chars") {
            std::vector<uint32_t> inText;
            // Decoding comes first because CharactersAskedBy needs well-formed text and never
            // reports a bad sequence itself.
            if (!DecodeUtf8(value, &inText, &offsetBad))
                return UsageError(kCommand, "--chars is not UTF-8 text: a malformed sequence at byte %zu",
                                  offsetBad);
            // For "e" and U+0301, codePoints gets "e" and U+00E9, and composedMade gets U+00E9.
            // The mark is left out, and Ask then drops the "e" as ASCII.
            CharactersAskedBy(value, std::move(inText), &codePoints, &composedMade);
        }
        Fault fault;
        if (name == "chars-file" && !ReadCharsFile(value, &codePoints, &composedMade, &fault))
            return InputError(value, fault.message);
        for (uint32_t codePoint : codePoints)
            Ask(codePoint, font);
        font->composedExtras.insert(font->composedExtras.end(), composedMade.begin(), composedMade.end());
    }
    // Sorted once all options have added theirs, as CharacterNotes looks characters up by binary
    // search. Each option's list is sorted alone, but joined they need not be.
    std::sort(font->composedExtras.begin(), font->composedExtras.end());
    return exitClean;
}

// What only a font set takes, and what it does not take.
int CheckFontsetOptions(CommandArgs *parsed, bool fFontset)
{
    auto &options = parsed->options;
    if (!fFontset) {
        // "name" takes a value and "strict" is a flag, so each name is looked up in both places.
        for (const char *name : {"name", "strict"})
            if (options.count(name) || parsed->flags.count(name))
                return UsageError(kCommand,
                                  "--%s is for a font set: ask for its characters with --chars, "
                                  "--chars-file or --range",
                                  name);
        return exitClean;
    }
    if (options.count("put"))
        return UsageError(kCommand, "--put is for a single sheet: name the character with --chars instead");
    // "--mode proportional" only says what a set does anyway, so it is let through; TakeDrawing
    // then skips the mode for a set.
    if (options.count("mode") && options["mode"] != "proportional")
        return UsageError(kCommand, "a font set's pages are proportional, not --mode \"%s\"",
                          options["mode"].c_str());
    return exitClean;
}

// A set's name, from --name or OUT, must make identifiers of its own.
int TakeName(CommandArgs *parsed, ImportOptions *options)
{
    const bool fGiven = parsed->options.count("name") != 0;
    if (fGiven) {
        options->name = parsed->options["name"];
        if (options->output == ImportOutput::sheet)
            return UsageError(kCommand,
                              "--name is for an OUT.inc or OUT.h: glyphrake names a sheet's font by its "
                              "file name");
        // It ends identifiers (g_fontsetNAME), so it may start with a digit.
        if (options->name.empty() || IdentifierSuffix(options->name) != options->name)
            return UsageError(kCommand, "--name takes letters, digits and \"_\", not \"%s\"",
                              options->name.c_str());
    } else {
        // A stem from OUT is not held to the letters of --name; WriteCompactImport, for one,
        // passes it through IdentifierSuffix.
        options->name = NamesOf(options->out).stem;
    }
    // Both kinds of name are checked, and against cpageMost pages, since the set's characters are
    // not gathered until later.
    const std::string clash =
        FontsetNameClash(options->name, cpageMost, options->output != ImportOutput::sheet);
    if (!clash.empty())
        return UsageError(kCommand, "%s", clash.c_str());
    return exitClean;
}

// --size, --hinting, --spacing, --per-band, --mode for a plain font's text.
int TakeDrawing(CommandArgs *parsed, bool fFontset, ImportOptions *options)
{
    auto &given = parsed->options;
    FontRequest &font = options->font;
    // For a set, CheckFontsetOptions has already dealt with the mode, and fMono stays false.
    if (!fFontset && given.count("mode")) {
        const std::string &mode = given["mode"];
        if (options->output == ImportOutput::sheet)
            return UsageError(kCommand, "--mode goes with OUT.inc: glyphrake takes the mode for a sheet");
        if (mode != "mono" && mode != "proportional")
            return UsageError(kCommand, "--mode takes mono or proportional, not \"%s\"", mode.c_str());
        options->fMono = mode == "mono";
    }
    // ParseCount caps the size and writes font.dyPixels, which is then tested against the least
    // size. Without --size the request keeps the value it came with.
    if (given.count("size") &&
        (!ParseCount(given["size"], dyPixelsMost, &font.dyPixels) || font.dyPixels < dyPixelsLeast))
        return UsageError(kCommand, "--size takes a number of pixels from %d to %d, not \"%s\"",
                          dyPixelsLeast, dyPixelsMost, given["size"].c_str());
    if (given.count("hinting")) {
        const std::string &hinting = given["hinting"];
        if (hinting == "auto")
            font.hinting = Hinting::autoHinter;
        else if (hinting == "font")
            font.hinting = Hinting::font;
        else if (hinting == "none")
            font.hinting = Hinting::none;
        else
            return UsageError(kCommand, "--hinting takes auto, font or none, not \"%s\"", hinting.c_str());
    }
    if (given.count("spacing")) {
        const std::string &spacing = given["spacing"];
        if (spacing != "advance" && spacing != "ink")
            return UsageError(kCommand, "--spacing takes advance or ink, not \"%s\"", spacing.c_str());
        options->fInkSpacing = spacing == "ink";
    }
    if (given.count("per-band") && !TakePerBand(kCommand, given["per-band"], &options->perBand))
        return exitUsage;
    return exitClean;
}

// --compact, --bpp and --kerning: the font of glyph boxes is text, its own advances,
// each character at its code point.
int TakeCompact(CommandArgs *parsed, ImportOptions *options)
{
    auto &given = parsed->options;
    options->fCompact = parsed->flags.count("compact") != 0;
    options->font.fKerning = parsed->flags.count("kerning") != 0;
    // Refused rather than ignored, so that nobody takes a plain font for one with grey levels or
    // kerning.
    if (!options->fCompact) {
        if (given.count("bpp"))
            return UsageError(kCommand, "--bpp is for a compact font: add --compact");
        if (options->font.fKerning)
            return UsageError(kCommand, "--kerning is for a compact font: add --compact");
        return exitClean;
    }
    if (options->output == ImportOutput::sheet)
        return UsageError(kCommand, "--compact writes OUT.inc or OUT.h, not a sheet");
    // TakeDrawing runs after this for a compact font too, but with these options refused it has
    // only --size and --hinting left to take.
    for (const char *name : {"mode", "spacing", "per-band", "put"})
        if (given.count(name))
            return UsageError(kCommand, "--%s is for glyphrake's font, not --compact", name);
    if (given.count("bpp")) {
        const std::string &bpp = given["bpp"];
        if (bpp != "1" && bpp != "2" && bpp != "4")
            return UsageError(kCommand, "--bpp takes 1, 2 or 4, not \"%s\"", bpp.c_str());
        // The text is one of three single digits by now, so its first character is the whole
        // number: "4" gives 4.
        options->cbitPixel = bpp[0] - '0';
    }
    // CompactGlyph reads the grey levels only above 1 bit a pixel; at 1 bit the bitmap is enough
    // and no coverage is asked for.
    options->font.fCoverage = options->cbitPixel > 1;
    return exitClean;
}

// Every ASCII cell holds its own character, but for code 127, which holds
// one only when --put names it.
int TakeCells(const CommandArgs &parsed, FontRequest *font)
{
    // The loop stops at 126, one short of the last cell, so code 127 keeps the request's initial
    // value unless --put sets it below.
    for (int ch = chFirst; ch < chFirst + cchTable - 1; ++ch)
        font->cellCodePoints[ch - chFirst] = static_cast<uint32_t>(ch);
    for (const auto &[name, value] : parsed.given) {
        if (name != "put")
            continue;
        int32_t code = 0;
        uint32_t codePoint = 0;
        if (!ParsePut(value, &code, &codePoint))
            return UsageError(
                kCommand,
                "--put takes CODE=U+XXXX, a code from 33 to 127 and a Unicode code point in hex "
                "such as 127=U+00B0, not \"%s\"",
                value.c_str());
        // "127=U+00B0" puts U+00B0 in cell 95, as the cells start at code 32. ParsePut has kept
        // the code in range, so the index stays within the table. If a code is given twice, the
        // later one wins.
        font->cellCodePoints[code - chFirst] = codePoint;
        font->fPut = true;
    }
    return exitClean;
}

}  // namespace

int ParseImportOptions(const std::vector<std::string> &args, ImportOptions *options)
{
    CommandArgs parsed;
    const std::vector<std::string> optionNames = {"size",  "hinting",    "spacing", "per-band", "put", "mode",
                                                  "chars", "chars-file", "range",   "name",     "bpp"};
    if (!SplitArguments(kCommand, args, optionNames, &parsed, {"strict", "compact", "kerning"},
                        {"put", "chars", "chars-file", "range"}))
        return exitUsage;
    options->help = parsed.help;
    // Help returns before FONT and OUT are required, so it can be asked for alone.
    if (parsed.help)
        return exitClean;
    bool fFontset = false;
    // One such option anywhere is enough. This is settled before any check below, because what may
    // be given depends on it.
    for (const auto &given : parsed.given)
        fFontset = fFontset || IsFontsetOption(given.first);
    options->font.fFontset = fFontset;
    options->font.fStrict = parsed.flags.count("strict") != 0;
    if (int status = CheckFontsetOptions(&parsed, fFontset))
        return status;
    if (parsed.positional.size() != 2)
        return UsageError(kCommand, "needs FONT and OUT, got %zu arguments", parsed.positional.size());
    options->font.path = parsed.positional[0];
    options->out = parsed.positional[1];
    SheetForm form;
    // The text forms are tried first. A known sheet form leaves output at its default,
    // ImportOutput::sheet, so options should come in fresh.
    if (IsConverterTextPath(options->out))
        options->output = ImportOutput::converterText;
    else if (IsHeaderPath(options->out))
        options->output = ImportOutput::header;
    else if (!SheetFormOf(options->out, &form))
        return UsageError(kCommand, "can't tell the file type of \"%s\": use .raw, .png, .txt, .inc or .h",
                          options->out.c_str());
    if (fFontset) {
        if (int status = TakeName(&parsed, options))
            return status;
    }
    // This must follow the choice of output, which it tests, and it goes before TakeDrawing so
    // that an option at odds with --compact is named as such before its value is judged.
    if (int status = TakeCompact(&parsed, options))
        return status;
    if (int status = TakeDrawing(&parsed, fFontset, options))
        return status;
    // A set gets its ASCII cells here as well; its extras hold only what lies beyond them.
    if (int status = TakeCells(parsed, &options->font))
        return status;
    // The characters come last, so a --chars-file is opened only when the options checked above
    // are in order.
    return fFontset ? TakeFontsetCharacters(parsed, &options->font) : exitClean;
}
