/*
 * Reads a font back from the tokens of C source and gives access to its pixels. The first
 * identifier starting with dyAscentFont supplies the name suffix, and the other constants and
 * arrays are looked up by that suffix. ParseFontText checks the values against one another as it
 * goes: the last character fixes the length of the column table, and the table's last entry fixes
 * how many bits the bitmap must hold. GlyphPixel does no checks of its own and relies on these.
 */
#include "font_text.h"

#include "wording.h"

namespace {

constexpr size_t npos = static_cast<size_t>(-1);

// An index past the end simply doesn't match, so callers can look several tokens ahead without
// checking the length.
bool Is(const std::vector<CToken> &tokens, size_t i, const char *punctuation)
{
    return i < tokens.size() && tokens[i].kind == CToken::punctuation && tokens[i].text == punctuation;
}

// Where name is defined: followed by "=" or "[", not where it is used.
size_t FindDefinition(const std::vector<CToken> &tokens, const std::string &name)
{
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == CToken::identifier && tokens[i].text == name &&
            (Is(tokens, i + 1, "=") || Is(tokens, i + 1, "[")))
            return i;
    }
    return npos;
}

bool IsKind(const std::vector<CToken> &tokens, size_t i, CToken::Kind kind)
{
    return i < tokens.size() && tokens[i].kind == kind;
}

// name = VALUE ;
bool ReadConstant(const std::vector<CToken> &tokens, const std::string &name, CToken::Kind kind,
                  uint64_t *value, Fault *fault)
{
    size_t i = FindDefinition(tokens, name);
    if (i == npos)
        return SetFault(fault, "no constant %s", name.c_str());
    if (!Is(tokens, i + 1, "=") || !IsKind(tokens, i + 2, kind) || !Is(tokens, i + 3, ";"))
        return SetFault(fault, "line %d: %s is not set to a %s", tokens[i].line, name.c_str(),
                        kind == CToken::number ? "number" : "character constant");
    *value = tokens[i + 2].value;
    return true;
}

// name [ SIZE ] PROGMEM = { VALUE, VALUE, ... } ;
bool ReadArray(const std::vector<CToken> &tokens, const std::string &name, uint64_t *declared,
               std::vector<uint64_t> *values, Fault *fault)
{
    size_t i = FindDefinition(tokens, name);
    if (i == npos)
        return SetFault(fault, "no array %s", name.c_str());
    // Kept for the messages, since i moves on and may run past the last token.
    const int32_t line = tokens[i].line;
    if (!Is(tokens, i + 1, "[") || !IsKind(tokens, i + 2, CToken::number) || !Is(tokens, i + 3, "]"))
        return SetFault(fault, "line %d: %s has no declared size", line, name.c_str());
    *declared = tokens[i + 2].value;
    i += 4;
    // Skips qualifiers such as PROGMEM between the size and the equals sign.
    while (IsKind(tokens, i, CToken::identifier))
        ++i;
    if (!Is(tokens, i, "=") || !Is(tokens, i + 1, "{"))
        return SetFault(fault, "line %d: %s has no brace-enclosed list", line, name.c_str());
    values->clear();
    // Each round starts on a value and steps over the comma after it. A trailing comma is
    // accepted: in "{1, 2,}" the step after 2 lands on the brace and ends the loop. If the tokens
    // run out, the number test fails, so the loop can't run on.
    for (i += 2; !Is(tokens, i, "}"); ++i) {
        if (!IsKind(tokens, i, CToken::number))
            return SetFault(fault, "line %d: %s holds something other than numbers",
                            i < tokens.size() ? tokens[i].line : line, name.c_str());
        values->push_back(tokens[i].value);
        if (Is(tokens, i + 1, ","))
            ++i;
        else if (!Is(tokens, i + 1, "}"))
            return SetFault(fault, "line %d: %s lacks a comma after %s", tokens[i].line, name.c_str(),
                            tokens[i].text.c_str());
    }
    if (!Is(tokens, i + 1, ";"))
        return SetFault(fault, "line %d: %s is not closed with \"};\"", tokens[i].line, name.c_str());
    // The list length must equal the declared size, so a list that was cut short or extended by
    // hand is refused.
    if (*declared != values->size())
        return SetFault(fault, "%s is declared with %llu entries but holds %zu", name.c_str(),
                        static_cast<unsigned long long>(*declared), values->size());
    return true;
}

// The first dyAscentFont... identifier names the font.
size_t FindFontName(const std::vector<CToken> &tokens)
{
    // Matches on the 12 letters of the prefix alone, whether or not the identifier is being
    // defined there; ReadConstant later insists on a definition.
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == CToken::identifier && tokens[i].text.compare(0, 12, "dyAscentFont") == 0)
            return i;
    }
    return npos;
}

}  // namespace

bool IsFontText(const std::vector<CToken> &tokens)
{
    return FindFontName(tokens) != npos;
}

// Fills font step by step, so after a failure it may hold some fields of the refused font and must
// not be drawn from.
bool ParseFontText(const std::vector<CToken> &tokens, FontImage *font, Fault *fault)
{
    size_t first = FindFontName(tokens);
    if (first == npos)
        return SetFault(fault, "no constant dyAscentFont...");
    // What follows the prefix, so dyAscentFontSmall gives "Small". It may be empty, and the other
    // names then have no suffix either.
    font->name = tokens[first].text.substr(12);
    const std::string &name = font->name;

    uint64_t dyAscent = 0, dyDescent = 0, chMost = 0;
    if (!ReadConstant(tokens, "dyAscentFont" + name, CToken::number, &dyAscent, fault) ||
        !ReadConstant(tokens, "dyDescentFont" + name, CToken::number, &dyDescent, fault) ||
        !ReadConstant(tokens, "chMostFont" + name, CToken::character, &chMost, fault))
        return false;
    if (dyAscent + dyDescent > INT32_MAX)
        return SetFault(fault, "glyphs of %llu rows are more than a font can have",
                        static_cast<unsigned long long>(dyAscent + dyDescent));
    // The table size below relies on this range: with chMost at least 32 there are at least two
    // entries, a start and an end.
    if (chMost < 32 || chMost > 127)
        return SetFault(fault, "chMostFont%s is 0x%02X, not a character from ' ' to 0x7F", name.c_str(),
                        static_cast<unsigned>(chMost));
    font->dyFont = static_cast<int32_t>(dyAscent + dyDescent);
    font->chMost = static_cast<int>(chMost);

    uint64_t declared = 0;
    std::vector<uint64_t> values;
    if (!ReadArray(tokens, "s_apxFont" + name, &declared, &values, fault))
        return false;
    font->bitmap.clear();
    for (uint64_t value : values) {
        // Tested before the cast, which would otherwise drop the high bits and change the glyphs
        // unnoticed.
        if (value > 0xFF)
            return SetFault(fault, "s_apxFont%s holds 0x%llX, which is not a byte", name.c_str(),
                            static_cast<unsigned long long>(value));
        font->bitmap.push_back(static_cast<uint8_t>(value));
    }

    if (!ReadArray(tokens, "s_mpchxFont" + name, &declared, &values, fault))
        return false;
    // A last character of 126 needs 96 entries: 95 characters and the closing one that ends the
    // last glyph.
    const size_t entries = static_cast<size_t>(font->chMost - 32 + 2);
    if (values.size() != entries)
        return SetFault(fault,
                        "s_mpchxFont%s holds %s, but chMostFont%s %s needs %zu: one for each "
                        "character from ' ' and a closing one",
                        name.c_str(), Counted(static_cast<long long>(values.size()), "entry", "entries").c_str(),
                        name.c_str(), ShownChar(font->chMost).c_str(), entries);
    font->columns.assign(values.begin(), values.end());
    // A glyph's width is the next entry minus its own, so a falling entry would make the unsigned
    // difference wrap. Equal entries are allowed and mean a glyph 0 columns wide.
    for (size_t k = 1; k < entries; ++k) {
        if (font->columns[k] < font->columns[k - 1])
            return SetFault(fault, "s_mpchxFont%s entry %zu is %u, less than the %u before it", name.c_str(), k,
                            font->columns[k], font->columns[k - 1]);
    }

    // The closing entry is the column where the last glyph ends, so 475 columns of 8 rows need
    // 3800 bits, or 475 bytes. A longer bitmap is accepted.
    const uint64_t bitsNeeded = uint64_t{font->columns.back()} * static_cast<uint64_t>(font->dyFont);
    if (bitsNeeded > uint64_t{font->bitmap.size()} * 8)
        return SetFault(fault, "the glyphs need %llu bits (%u columns of %d rows), but s_apxFont%s holds %s",
                        static_cast<unsigned long long>(bitsNeeded), font->columns.back(), font->dyFont,
                        name.c_str(), Counted(static_cast<long long>(font->bitmap.size()), "byte", "bytes").c_str());
    return true;
}

// The caller must keep ch from 32 to chMost, x below the glyph's width and y below dyFont; outside
// these it reads another glyph's bits or past the arrays.
bool GlyphPixel(const FontImage &font, int ch, uint32_t x, uint32_t y)
{
    const size_t k = static_cast<size_t>(ch - 32);
    const uint64_t start = font.columns[k];
    const uint64_t width = font.columns[k + 1] - start;
    // Glyphs follow one another without padding, each stored row by row, with the highest bit of a
    // byte first. With 8 rows, start 10 and width 5, pixel x 2, y 3 is bit 80 + 15 + 2 = 97: byte
    // 12, shifted right by 6.
    const uint64_t bit = start * static_cast<uint64_t>(font.dyFont) + y * width + x;
    return (font.bitmap[bit / 8] >> (7 - bit % 8)) & 1;
}
