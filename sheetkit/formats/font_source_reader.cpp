/*
 * Turns font source text into a FontImage in several passes over the tokens, each with a cursor of
 * its own. One pass takes the font's name from an identifier, the next bookmarks where the five
 * names built on it are defined, and the readers then start again from those bookmarks, so the
 * definitions may stand in any order in the text. The metrics are read before the column table,
 * whose length follows from the last character. A failure returns false at once and may leave the
 * FontImage partly filled.
 */
#include "sheetkit/formats/font_source_reader.h"

#include <algorithm>

#include "sheetkit/formats/c_tokens.h"
#include "sheetkit/support/wording.h"

namespace {

constexpr std::string_view kAscentPrefix = "dyAscentFont";

// The suffix of the first dyAscentFont... identifier.
bool ScanFontName(std::string_view text, bool *found, std::string *name, Fault *fault)
{
    *found = false;
    // The loop runs on to the end token after a match, so a token error anywhere in the text fails
    // the scan, even when *found is already true. Later identifiers with the prefix don't replace
    // the first name.
    CCursor cursor = StartOfText(text);
    CToken token;
    do {
        if (!NextToken(&cursor, &token, fault))
            return false;
        if (!*found && token.kind == CToken::identifier &&
            token.text.substr(0, kAscentPrefix.size()) == kAscentPrefix) {
            *found = true;
            *name = std::string(token.text.substr(kAscentPrefix.size()));
        }
    } while (token.kind != CToken::end);
    return true;
}

// Where a name is first defined: followed by "=" or "[", not where it is used.
struct Definition {
    std::string name;
    bool found = false;
    CCursor after;     // just past the name
    int32_t line = 0;  // the name's
};

// Fills in all the definitions in one pass, by looking one token back: only at the "=" or "[" is
// it known that the identifier before it was being defined. A name that never turns up keeps found
// false, which is no failure here; ReadConstant and ReadArray report it.
bool FindDefinitions(std::string_view text, std::vector<Definition> *definitions, Fault *fault)
{
    CCursor cursor = StartOfText(text);
    CToken previous, token;
    CCursor afterPrevious = cursor;
    do {
        if (!NextToken(&cursor, &token, fault))
            return false;
        // In "dyAscentFontX = 7;" the match comes at "=", when cursor is already past it.
        // afterPrevious still points just behind the name, so the readers meet the "=" or "["
        // again and check it themselves.
        if (previous.kind == CToken::identifier && (IsPunctuation(token, "=") || IsPunctuation(token, "["))) {
            for (Definition &definition : *definitions) {
                if (!definition.found && previous.text == definition.name) {
                    definition.found = true;
                    definition.after = afterPrevious;
                    definition.line = previous.line;
                }
            }
        }
        previous = token;
        // Must follow the comparison above: until then it has to hold the position behind
        // previous, not behind token.
        afterPrevious = cursor;
    } while (token.kind != CToken::end);
    return true;
}

// name = VALUE ;
bool ReadConstant(const Definition &definition, CToken::Kind kind, uint64_t *value, Fault *fault)
{
    if (!definition.found)
        return SetFault(fault, "no constant %s", definition.name.c_str());
    CCursor cursor = definition.after;
    CToken equals, constant, semicolon;
    if (!NextToken(&cursor, &equals, fault) || !NextToken(&cursor, &constant, fault) ||
        !NextToken(&cursor, &semicolon, fault))
        return false;
    // The kind must match as well as the value: where a character is asked for, 'z' passes but 122
    // is refused, though both may mean the same code.
    if (!IsPunctuation(equals, "=") || constant.kind != kind || !IsPunctuation(semicolon, ";"))
        return SetFault(fault, "line %d: %s is not set to a %s", definition.line, definition.name.c_str(),
                        kind == CToken::number ? "number" : "character constant");
    *value = constant.value;
    return true;
}

// name [ SIZE ] PROGMEM = { VALUE, VALUE, ... } ; with SIZE handed to begin
// first, then each value to take as it is read, and their count.
template <typename Begin, typename Take>
bool ReadArray(const Definition &definition, Begin begin, Take take, uint64_t *count, Fault *fault)
{
    const char *name = definition.name.c_str();
    if (!definition.found)
        return SetFault(fault, "no array %s", name);
    const int32_t line = definition.line;
    CCursor cursor = definition.after;
    CToken token, size, closing;
    if (!NextToken(&cursor, &token, fault))
        return false;
    if (IsPunctuation(token, "[") &&
        (!NextToken(&cursor, &size, fault) || !NextToken(&cursor, &closing, fault)))
        return false;
    // The "[" is tested first, since size and closing have been read only if it was there.
    if (!IsPunctuation(token, "[") || size.kind != CToken::number || !IsPunctuation(closing, "]"))
        return SetFault(fault, "line %d: %s has no declared size", line, name);
    const uint64_t declared = size.value;
    // Skips PROGMEM and any other identifiers between "]" and "=". The end token is no identifier,
    // so text that breaks off here ends the loop too.
    do {
        if (!NextToken(&cursor, &token, fault))
            return false;
    } while (token.kind == CToken::identifier);
    CToken brace;
    if (IsPunctuation(token, "=") && !NextToken(&cursor, &brace, fault))
        return false;
    if (!IsPunctuation(token, "=") || !IsPunctuation(brace, "{"))
        return SetFault(fault, "line %d: %s has no brace-enclosed list", line, name);
    // Called once the head of the definition has proved well formed, but before the size is
    // compared with the list, so begin must not rely on declared being true.
    begin(declared);

    *count = 0;
    if (!NextToken(&cursor, &token, fault))
        return false;
    while (!IsPunctuation(token, "}")) {
        // At the end of the text the token's own line would point far from the trouble, so the
        // message gives the line of the array's name instead.
        if (token.kind != CToken::number)
            return SetFault(fault, "line %d: %s holds something other than numbers",
                            token.kind == CToken::end ? line : token.line, name);
        take(token.value);
        ++*count;
        if (!NextListToken(&cursor, token, &token, name, fault))
            return false;
    }
    CToken semicolon;
    if (!NextToken(&cursor, &semicolon, fault))
        return false;
    if (!IsPunctuation(semicolon, ";"))
        return SetFault(fault, "line %d: %s is not closed with \"};\"", token.line, name);
    // Compared only after the whole list is read, so take may already have been handed more or
    // fewer values than declared; what it stored counts only if ReadArray returns true.
    if (declared != *count)
        return SetFault(fault, "%s is declared with %llu entries but holds %llu", name,
                        static_cast<unsigned long long>(declared), static_cast<unsigned long long>(*count));
    return true;
}

// The font's five definitions, by the names glyphrake gives them.
struct FontDefinitions {
    // The references below point into this object's own vector. A copy's would be bound to its own
    // vector too only by luck of how it was written, so copying is ruled out; all must also stay
    // declared first and keep its size, or they would dangle.
    FontDefinitions() = default;
    FontDefinitions(const FontDefinitions &) = delete;
    FontDefinitions &operator=(const FontDefinitions &) = delete;
    std::vector<Definition> all{5};
    Definition &ascent = all[0];
    Definition &descent = all[1];
    Definition &last = all[2];
    Definition &bitmap = all[3];
    Definition &table = all[4];
};

bool ReadMetrics(const FontDefinitions &found, FontImage *font, Fault *fault)
{
    uint64_t dyAscent = 0, dyDescent = 0, chMost = 0;
    if (!ReadConstant(found.ascent, CToken::number, &dyAscent, fault) ||
        !ReadConstant(found.descent, CToken::number, &dyDescent, fault) ||
        !ReadConstant(found.last, CToken::character, &chMost, fault))
        return false;
    if (dyAscent + dyDescent > INT32_MAX)
        return SetFault(fault, "glyphs of %llu rows are more than a font can have",
                        static_cast<unsigned long long>(dyAscent + dyDescent));
    // The lower bound also ensures that the column table has at least two entries, one for the
    // space and the closing one, which ParseFontSource needs when it takes the last.
    if (chMost < 32 || chMost > 127)
        return SetFault(fault, "chMostFont%s is 0x%02X, not a character from ' ' to 0x7F", font->name.c_str(),
                        static_cast<unsigned>(chMost));
    font->dyFont = static_cast<int32_t>(dyAscent + dyDescent);
    font->chMost = static_cast<int>(chMost);
    return true;
}

bool ReadBitmap(const Definition &bitmap, std::string_view text, FontImage *font, Fault *fault)
{
    font->bitmap.clear();
    uint64_t count = 0, notByte = 0;
    // take has no way to stop ReadArray, so the first value over 0xFF is remembered and reported
    // afterwards. Zero can stand for "none", as no offending value is zero. After 0x1FF the bitmap
    // holds 0xFF, but ReadBitmap fails.
    auto takeByte = [font, &notByte](uint64_t value) {
        if (value > 0xFF && notByte == 0)
            notByte = value;
        font->bitmap.push_back(static_cast<uint8_t>(value));
    };
    // Every entry takes two characters at least, so the text bounds a size that claims too much.
    auto reserveBytes = [font, &text](uint64_t declared) {
        // With 100 characters of text, a declared size of 4000000000 reserves 51 bytes; the extra
        // one allows for a last entry without a comma.
        font->bitmap.reserve(static_cast<size_t>(std::min<uint64_t>(declared, text.size() / 2 + 1)));
    };
    if (!ReadArray(bitmap, reserveBytes, takeByte, &count, fault))
        return false;
    if (notByte != 0)
        return SetFault(fault, "s_apxFont%s holds 0x%llX, which is not a byte", font->name.c_str(),
                        static_cast<unsigned long long>(notByte));
    return true;
}

bool ReadColumns(const Definition &table, FontImage *font, Fault *fault)
{
    const std::string &name = font->name;
    // Only as many entries as the characters need are kept; the count tells the rest.
    const size_t entries = static_cast<size_t>(font->chMost - 32 + 2);
    font->columns.clear();
    uint64_t count = 0;
    auto takeColumn = [font, entries](uint64_t value) {
        if (font->columns.size() < entries)
            font->columns.push_back(static_cast<uint32_t>(value));
    };
    if (!ReadArray(
            table, [](uint64_t) {}, takeColumn, &count, fault))
        return false;
    // For chMost 'A' (65) entries is 65 - 32 + 2 = 35: 34 characters and the closing entry. This
    // check must precede the loop below, which indexes that many columns.
    if (count != entries)
        return SetFault(fault,
                        "s_mpchxFont%s holds %s, but chMostFont%s %s needs %zu: one for each "
                        "character from ' ' and a closing one",
                        name.c_str(), Counted(static_cast<long long>(count), "entry", "entries").c_str(),
                        name.c_str(), ShownChar(font->chMost).c_str(), entries);
    for (size_t k = 1; k < entries; ++k) {
        // Equal neighbours pass, as a character without columns. Since no entry is less than the
        // one before, the last is the largest, and ParseFontSource can check the bitmap against it
        // alone.
        if (font->columns[k] < font->columns[k - 1])
            return SetFault(fault, "s_mpchxFont%s entry %zu is %u, less than the %u before it", name.c_str(),
                            k, font->columns[k], font->columns[k - 1]);
    }
    return true;
}

}  // namespace

// The name found is dropped. When this returns false, *isFont may already be true, so the return
// value has to be tested first.
bool FindFontSource(std::string_view text, bool *isFont, Fault *fault)
{
    std::string name;
    return ScanFontName(text, isFont, &name, fault);
}

bool ParseFontSource(std::string_view text, FontImage *font, Fault *fault)
{
    bool found = false;
    if (!ScanFontName(text, &found, &font->name, fault))
        return false;
    if (!found)
        return SetFault(fault, "no constant dyAscentFont...");
    const std::string &name = font->name;
    FontDefinitions definitions;
    definitions.ascent.name = "dyAscentFont" + name;
    definitions.descent.name = "dyDescentFont" + name;
    definitions.last.name = "chMostFont" + name;
    definitions.bitmap.name = "s_apxFont" + name;
    definitions.table.name = "s_mpchxFont" + name;
    // The order matters: the definitions must be located before any reader runs, and ReadMetrics
    // must set chMost before ReadColumns works out its entries from it.
    if (!FindDefinitions(text, &definitions.all, fault) || !ReadMetrics(definitions, font, fault) ||
        !ReadBitmap(definitions.bitmap, text, font, fault) || !ReadColumns(definitions.table, font, fault))
        return false;

    // A last column of 10 with 8 rows needs 80 bits, so 10 bytes will do; surplus bytes are
    // accepted. Widening first keeps the product exact, as a 32-bit column times a 31-bit height
    // fits in 64 bits.
    const uint64_t bitsNeeded = uint64_t{font->columns.back()} * static_cast<uint64_t>(font->dyFont);
    if (bitsNeeded > uint64_t{font->bitmap.size()} * 8)
        return SetFault(fault, "the glyphs need %llu bits (%u columns of %d rows), but s_apxFont%s holds %s",
                        static_cast<unsigned long long>(bitsNeeded), font->columns.back(), font->dyFont,
                        name.c_str(),
                        Counted(static_cast<long long>(font->bitmap.size()), "byte", "bytes").c_str());
    return true;
}
