/*
 * Cuts C text into identifiers, numbers, character constants and single punctuation characters in
 * one pass from left to right. TokenizeC picks a branch by the character at the current position,
 * and that branch steps past all it consumed. The line count moves along with the position, so
 * tokens and faults can name their line. A fault leaves the tokens read before it in the list, so
 * use the list only after success.
 */
#include "c_tokens.h"

#include <cctype>

namespace {

bool IsIdentifierChar(char c)
{
    // The cast matters because isalnum is undefined for negative values, which a plain char can
    // hold.
    return isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

bool TokenizeC(const std::string &text, std::vector<CToken> *tokens, Fault *fault)
{
    tokens->clear();
    int32_t line = 1;
    const size_t size = text.size();
    size_t i = 0;
    while (i < size) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (text.compare(i, 2, "//") == 0) {
            while (i < size && text[i] != '\n')
                ++i;
        } else if (text.compare(i, 2, "/*") == 0) {
            const int32_t lineOpened = line;
            size_t end = text.find("*/", i + 2);
            if (end == std::string::npos)
                return SetFault(fault, "line %d: comment is not closed", lineOpened);
            for (; i < end + 2; ++i)
                line += text[i] == '\n';
        } else if (isdigit(static_cast<unsigned char>(c))) {
            size_t start = i;
            while (i < size && IsIdentifierChar(text[i]))
                ++i;
            CToken token{CToken::number, text.substr(start, i - start), 0, line};
            // A bare "0x" is too short to count as hexadecimal and fails below at its 'x'.
            const bool hex = token.text.size() > 2 && (token.text[1] == 'x' || token.text[1] == 'X') &&
                             token.text[0] == '0';
            for (size_t k = hex ? 2 : 0; k < token.text.size(); ++k) {
                const char d = token.text[k];
                int digit = isdigit(static_cast<unsigned char>(d)) ? d - '0'
                            : hex && isxdigit(static_cast<unsigned char>(d))
                                ? tolower(static_cast<unsigned char>(d)) - 'a' + 10
                                : -1;
                if (digit < 0)
                    return SetFault(fault, "line %d: \"%s\" is not a number", line, token.text.c_str());
                token.value = token.value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
                // Testing after each digit keeps the 64-bit value from overflowing.
                if (token.value > 0xFFFFFFFFu)
                    return SetFault(fault, "line %d: number %s is too large", line, token.text.c_str());
            }
            tokens->push_back(token);
        } else if (IsIdentifierChar(c)) {
            size_t start = i;
            while (i < size && IsIdentifierChar(text[i]))
                ++i;
            tokens->push_back(CToken{CToken::identifier, text.substr(start, i - start), 0, line});
        } else if (c == '\'') {
            size_t length = i + 1 < size && text[i + 1] == '\\' ? 4 : 3;
            bool escaped = length == 4;
            // The length test comes first because the later ones index up to the closing quote.
            if (i + length > size || text[i + length - 1] != '\'' || text[i + 1] == '\n' ||
                (!escaped && text[i + 1] == '\'') ||
                (escaped && text[i + 2] != '\'' && text[i + 2] != '\\'))
                return SetFault(fault, "line %d: character constant is not understood", line);
            tokens->push_back(CToken{CToken::character, text.substr(i, length),
                                     static_cast<unsigned char>(text[i + length - 2]), line});
            i += length;
        } else {
            // Longer operators come out in pieces: "<<" gives two tokens.
            tokens->push_back(CToken{CToken::punctuation, std::string(1, c), 0, line});
            ++i;
        }
    }
    return true;
}
