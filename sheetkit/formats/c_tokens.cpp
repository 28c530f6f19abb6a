/*
 * Splits a text into C tokens, moving a cursor's offset and line number along together. NextToken
 * skips white space and comments, finds where the token ends and only then judges it: a number is
 * first taken whole, as a compiler would, and then checked as an integer literal. NextListToken
 * builds on it to step through brace-enclosed lists. Tokens are views into the text, so the text
 * must outlive them.
 */
#include "sheetkit/formats/c_tokens.h"

#include <cctype>
#include <cstdio>
#include <cstring>

namespace {

bool IsIdentifierChar(char c)
{
    // The cast matters because isalnum is undefined for the negative values a plain char can have.
    return isalnum(static_cast<unsigned char>(c)) || c == '_';
}

bool IsDigit(char c)
{
    return isdigit(static_cast<unsigned char>(c)) != 0;
}

// The length of the preprocessing number at the start of text: digits,
// letters, points, ' before a digit or letter, and a sign after an exponent
// letter, so that "0x1e+1" is one token to the compiler too.
size_t PreprocessingNumberLength(std::string_view text)
{
    // The caller has already seen a digit, so text[n - 1] below is always valid. "1.5" is taken
    // whole and later refused because ".5" is no integer suffix, instead of being read as 1 and
    // something else.
    size_t n = 1;
    while (n < text.size()) {
        const char c = text[n];
        if (IsIdentifierChar(c) || c == '.')
            ++n;
        else if (c == '\'' && n + 1 < text.size() && IsIdentifierChar(text[n + 1]))
            n += 2;
        else if ((c == '+' || c == '-') && strchr("eEpP", text[n - 1]))
            ++n;
        else
            break;
    }
    return n;
}

// Nothing, u or U, l or L, ll or LL, or a u or U before or after one of the l forms.
bool IsIntegerSuffix(std::string_view suffix)
{
    auto isU = [](std::string_view s) {
        return s == "u" || s == "U";
    };
    auto isL = [](std::string_view s) {
        return s == "l" || s == "L" || s == "ll" || s == "LL";
    };
    if (suffix.empty() || isU(suffix) || isL(suffix))
        return true;
    // The empty suffix has been dealt with, so size() - 1 cannot wrap. "ull" splits into "u" and
    // "ll", and "llu" into "ll" and "u"; "lL" matches neither way.
    return (isU(suffix.substr(0, 1)) && isL(suffix.substr(1))) ||
           (isU(suffix.substr(suffix.size() - 1)) && isL(suffix.substr(0, suffix.size() - 1)));
}

// The value of an integer literal, or false with why it does not compile.
// Values past 0xFFFFFFFF stop at 0x100000000.
bool ParseIntegerLiteral(std::string_view literal, uint64_t *value, char *why, size_t whySize)
{
    // A lone "0" is read as octal and gives 0.
    unsigned base = literal[0] == '0' ? 8 : 10;
    size_t start = 0;  // the first digit; an octal number's leading 0 is one
    if (literal.size() >= 2 && literal[0] == '0' && strchr("xXbB", literal[1])) {
        base = literal[1] == 'x' || literal[1] == 'X' ? 16 : 2;
        start = 2;
    }
    // Takes 8 and 9 in every base, so that "09" is reported as a bad octal digit and not as a
    // strange suffix.
    auto isDigitHere = [base](char c) {
        return base == 16 ? isxdigit(static_cast<unsigned char>(c)) != 0 : IsDigit(c);
    };
    *value = 0;
    size_t i = start;
    for (; i < literal.size(); ++i) {
        const char c = literal[i];
        if (c == '\'') {
            // This refuses "0x'1", "1'" and "1''2", but takes "1'000" as 1000.
            if (i == start || i + 1 == literal.size() || !isDigitHere(literal[i + 1])) {
                snprintf(why, whySize, "a digit separator ' stands only between two digits");
                return false;
            }
            continue;
        }
        if (!isDigitHere(c))
            break;
        const unsigned digit = IsDigit(c)
                                   ? static_cast<unsigned>(c - '0')
                                   : static_cast<unsigned>(tolower(static_cast<unsigned char>(c)) - 'a' + 10);
        // Only octal and binary can fail here, which is why there are just two messages.
        if (digit >= base) {
            snprintf(why, whySize,
                     base == 8 ? "a leading 0 makes it octal, and %c is not an octal digit"
                               : "%c is not a binary digit",
                     c);
            return false;
        }
        *value = *value * base + digit;
        // Stopping at 0x100000000 after each digit keeps the next multiplication far from the
        // 64-bit limit, so a long literal cannot wrap round to a small value.
        if (*value > 0xFFFFFFFFu)
            *value = 0x100000000u;
    }
    // Only "0x" or "0b" without digits gets here, because any other literal starts with a digit of
    // its own.
    if (i == start) {
        snprintf(why, whySize, "no %s digit follows %.2s", base == 16 ? "hex" : "binary", literal.data());
        return false;
    }
    const std::string_view suffix = literal.substr(i);
    if (!IsIntegerSuffix(suffix)) {
        snprintf(why, whySize,
                 "\"%.*s\" is not an integer suffix: u or U, l or L, ll or LL, or u or U with one of them",
                 static_cast<int>(suffix.size()), suffix.data());
        return false;
    }
    return true;
}

}  // namespace

CCursor StartOfText(std::string_view text)
{
    CCursor cursor;
    cursor.text = text;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        cursor.offset = 3;
    return cursor;
}

// False means a fault; the end of the text is a success, and further calls give the end token
// again. After a fault the cursor stands at the start of what could not be read.
bool NextToken(CCursor *cursor, CToken *token, Fault *fault)
{
    const std::string_view text = cursor->text;
    const size_t size = text.size();
    size_t &i = cursor->offset;
    int32_t &line = cursor->line;
    while (i < size) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (text.compare(i, 2, "//") == 0) {
            // The newline is left for the branch above, which counts it.
            while (i < size && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const int32_t lineOpened = line;
            const size_t end = text.find("*/", i + 2);
            if (end == std::string_view::npos)
                return SetFault(fault, "line %d: comment is not closed", lineOpened);
            // Moves past the closing mark while counting the lines the comment spans, so later
            // messages name the right line.
            for (; i < end + 2; ++i)
                line += text[i] == '\n';
        } else {
            break;
        }
    }
    *token = CToken{};
    token->line = line;
    if (i == size)
        return true;

    const char c = text[i];
    size_t length = 1;
    if (IsDigit(c)) {
        length = PreprocessingNumberLength(text.substr(i));
        token->kind = CToken::number;
        token->text = text.substr(i, length);
        char why[160];
        if (!ParseIntegerLiteral(token->text, &token->value, why, sizeof why))
            return SetFault(fault, "line %d: \"%.*s\" is not a number: %s", line, static_cast<int>(length),
                            token->text.data(), why);
        // ParseIntegerLiteral caps larger values at 0x100000000, so this one test catches them
        // all.
        if (token->value > 0xFFFFFFFFu)
            return SetFault(fault, "line %d: number %.*s is too large", line, static_cast<int>(length),
                            token->text.data());
    } else if (IsIdentifierChar(c)) {
        while (i + length < size && IsIdentifierChar(text[i + length]))
            ++length;
        token->kind = CToken::identifier;
    } else if (c == '\'') {
        // 'a' is 3 bytes long and '\\' is 4; the character itself is the last byte but one in
        // both.
        length = i + 1 < size && text[i + 1] == '\\' ? 4 : 3;
        const bool escaped = length == 4;
        // The length is checked first, which keeps the other reads inside the text. An escape such
        // as '\n' is refused, and so is a character of several UTF-8 bytes, as its closing quote
        // is not where it is looked for.
        if (i + length > size || text[i + length - 1] != '\'' || text[i + 1] == '\n' ||
            (!escaped && text[i + 1] == '\'') || (escaped && text[i + 2] != '\'' && text[i + 2] != '\\'))
            return SetFault(fault, "line %d: character constant is not understood", line);
        token->kind = CToken::character;
        token->value = static_cast<unsigned char>(text[i + length - 2]);
    } else {
        // Any other byte is a token by itself, so "<<" comes out as two tokens.
        token->kind = CToken::punctuation;
    }
    token->text = text.substr(i, length);
    i += length;
    return true;
}

bool IsPunctuation(const CToken &token, const char *punctuation)
{
    return token.kind == CToken::punctuation && token.text == punctuation;
}

// The element is passed by value, so a caller may give the same token as element and next. A comma
// before the closing brace is accepted: next is then the "}".
bool NextListToken(CCursor *cursor, CToken element, CToken *next, const char *list, Fault *fault)
{
    CToken after;
    if (!NextToken(cursor, &after, fault))
        return false;
    if (IsPunctuation(after, "}")) {
        *next = after;
        return true;
    }
    // The message names the element and its line, since the token found in the comma's place may
    // be lines further down.
    if (!IsPunctuation(after, ","))
        return SetFault(fault, "line %d: %s lacks a comma after %.*s", element.line, list,
                        static_cast<int>(element.text.size()), element.text.data());
    return NextToken(cursor, next, fault);
}
