/*
 * Reads a brace-enclosed byte list into a photo, one token at a time. ParseByteArray relies on
 * IsByteArrayText having accepted the text, since it steps over the first token without looking at
 * it. The list, its closing "};" and the end of the text are checked before the header is compared
 * with the number of entries. A failed parse can leave the photo partly filled.
 */
#include "sheetkit/formats/byte_array_reader.h"

#include "sheetkit/formats/c_tokens.h"
#include "sheetkit/support/wording.h"

bool IsByteArrayText(std::string_view text)
{
    // The cursor is local, so a later parse starts again from the top. A first token that cannot
    // be read just means no.
    CCursor cursor = StartOfText(text);
    CToken first;
    Fault ignored;
    return NextToken(&cursor, &first, &ignored) && IsPunctuation(first, "{");
}

bool ParseByteArray(std::string_view text, PhotoImage *photo, Fault *fault)
{
    CCursor cursor = StartOfText(text);
    CToken token;
    // The first call passes the "{"; the second reads the first entry, or the "}" of an empty
    // list, which fails later for having fewer than 2 bytes.
    if (!NextToken(&cursor, &token, fault) || !NextToken(&cursor, &token, fault))
        return false;
    // A header of 255 x 255 needs the most bytes; past them only the count matters.
    constexpr size_t bytesMost = 2 + 255 * 255;
    std::vector<uint8_t> &bytes = photo->colours;
    bytes.clear();
    size_t count = 0;
    while (!IsPunctuation(token, "}")) {
        if (token.kind == CToken::end)
            return SetFault(fault, "the byte list is not closed with \"};\"");
        if (token.kind != CToken::number)
            return SetFault(fault, "line %d: the byte list holds \"%.*s\", not a number", token.line,
                            static_cast<int>(token.text.size()), token.text.data());
        if (token.value > 0xFF)
            return SetFault(fault, "line %d: %.*s is not a byte", token.line,
                            static_cast<int>(token.text.size()), token.text.data());
        // Storing stops at 65027 bytes, but count goes on, so an overlong list costs no more
        // memory and the message still gives its true length.
        if (bytes.size() < bytesMost)
            bytes.push_back(static_cast<uint8_t>(token.value));
        ++count;
        if (!NextListToken(&cursor, token, &token, "the byte list", fault))
            return false;
    }
    CToken semicolon, rest;
    if (!NextToken(&cursor, &semicolon, fault))
        return false;
    if (!IsPunctuation(semicolon, ";"))
        return SetFault(fault, "line %d: the byte list is not closed with \"};\"", token.line);
    if (!NextToken(&cursor, &rest, fault))
        return false;
    if (rest.kind != CToken::end)
        return SetFault(fault, "line %d: text follows the byte list", rest.line);

    if (count < 2)
        return SetFault(fault, "the byte list holds %s, too few for the width and height header",
                        Counted(static_cast<long long>(count), "byte", "bytes").c_str());
    photo->width = bytes[0];
    photo->height = bytes[1];
    if (photo->width == 0 || photo->height == 0)
        return SetFault(fault, "the header gives a photo of %d x %d pixels", photo->width, photo->height);
    // A 3 x 2 photo needs 8 entries. Since this never exceeds bytesMost, a matching count also
    // proves that no byte was dropped above.
    const size_t expected = 2 + static_cast<size_t>(photo->width) * static_cast<size_t>(photo->height);
    if (count != expected)
        return SetFault(fault, "the byte list holds %zu bytes, but its %d x %d header needs %zu", count,
                        photo->width, photo->height, expected);
    // Without the header, colours[0] is the first pixel.
    bytes.erase(bytes.begin(), bytes.begin() + 2);
    return true;
}
