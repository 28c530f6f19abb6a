/*
 * Turns pixbake's tokenized byte list back into a photo and its colour bytes into 24-bit colour.
 * IsPhotoText looks only at the first token, and ParsePhotoText relies on that check having
 * passed, then tests the punctuation, the byte range and the size header in turn. The pixels stay
 * packed as 3-3-2 bytes until ExpandColour is called on them one at a time.
 */
#include "photo_text.h"

#include "wording.h"

namespace {

// An index past the end simply doesn't match, so callers can look ahead without checking the
// bounds first.
bool Is(const std::vector<CToken> &tokens, size_t i, const char *punctuation)
{
    return i < tokens.size() && tokens[i].kind == CToken::punctuation && tokens[i].text == punctuation;
}

}  // namespace

bool IsPhotoText(const std::vector<CToken> &tokens)
{
    return Is(tokens, 0, "{");
}

// For example, "{2, 1, 224, 3};" gives a 2 x 1 photo with the colours 224 and 3. On a fault in the
// size checks, width and height may already be set while colours keeps its old content.
bool ParsePhotoText(const std::vector<CToken> &tokens, PhotoImage *photo, Fault *fault)
{
    std::vector<uint8_t> bytes;
    size_t i = 1;
    for (; !Is(tokens, i, "}"); ++i) {
        // Has to come before tokens[i] is read: Is also fails at the end of the tokens, so the
        // loop gets here with i equal to the size.
        if (i == tokens.size())
            return SetFault(fault, "the byte list is not closed with \"};\"");
        const CToken &token = tokens[i];
        if (token.kind != CToken::number)
            return SetFault(fault, "line %d: the byte list holds \"%s\", not a number", token.line, token.text.c_str());
        if (token.value > 0xFF)
            return SetFault(fault, "line %d: %s is not a byte", token.line, token.text.c_str());
        bytes.push_back(static_cast<uint8_t>(token.value));
        // Stepping over the comma here lets the loop meet "}" right after it, so a trailing comma
        // is accepted.
        if (Is(tokens, i + 1, ","))
            ++i;
        else if (!Is(tokens, i + 1, "}"))
            return SetFault(fault, "line %d: the byte list lacks a comma after %s", token.line, token.text.c_str());
    }
    if (!Is(tokens, i + 1, ";"))
        return SetFault(fault, "line %d: the byte list is not closed with \"};\"", tokens[i].line);
    if (i + 2 != tokens.size())
        return SetFault(fault, "line %d: text follows the byte list", tokens[i + 2].line);

    if (bytes.size() < 2)
        return SetFault(fault, "the byte list holds %s, too few for the width and height header",
                        Counted(static_cast<long long>(bytes.size()), "byte", "bytes").c_str());
    photo->width = bytes[0];
    photo->height = bytes[1];
    if (photo->width == 0 || photo->height == 0)
        return SetFault(fault, "the header gives a photo of %d x %d pixels", photo->width, photo->height);
    // At most 2 + 255 x 255 = 65027, as each side is one byte.
    const size_t expected = 2 + static_cast<size_t>(photo->width) * static_cast<size_t>(photo->height);
    if (bytes.size() != expected)
        return SetFault(fault, "the byte list holds %zu bytes, but its %d x %d header needs %zu", bytes.size(),
                        photo->width, photo->height, expected);
    photo->colours.assign(bytes.begin() + 2, bytes.end());
    return true;
}

void ExpandColour(uint8_t colour, uint8_t rgb[3])
{
    // 0x92 splits into red 4, green 4 and blue 2, which become 146, 146 and 170.
    const unsigned red = colour >> 5, green = (colour >> 2) & 7, blue = colour & 3;
    // Adding 3, half of 7 rounded down, makes the division round to nearest: level 4 gives 1023 /
    // 7 = 146. Blue needs no rounding, as 255 / 3 is exactly 85.
    rgb[0] = static_cast<uint8_t>((red * 255 + 3) / 7);
    rgb[1] = static_cast<uint8_t>((green * 255 + 3) / 7);
    rgb[2] = static_cast<uint8_t>(blue * 85);
}
