/*
 * Walks the sample code point by code point, collecting what the font lacks and counting malformed
 * sequences, then joins both findings with "; ".
 */
#include "sheetkit/preview/sample_note.h"

#include <lcdfont/utf8.h>

#include "sheetkit/formats/utf8_text.h"

std::string SampleNote(const std::string &sample, const char *holder,
                       const std::function<bool(uint32_t)> &fHas)
{
    std::string lacking;
    size_t cMalformed = 0;
    lcdfont::RAM_TEXT text = {sample.c_str()};
    while (text.Byte() != 0) {
        const uint32_t codePoint = lcdfont::NextCodePoint(text);
        // Malformed sequences are just counted; lacking characters are listed, repeats included,
        // until the list reaches 200 bytes, and later ones are dropped unmarked.
        if (codePoint == lcdfont::cpMalformed)
            ++cMalformed;
        else if (!fHas(codePoint) && lacking.size() < 200)
            lacking += (lacking.empty() ? "" : ", ") + ShownCodePoint(codePoint);
    }
    std::string note;
    if (!lacking.empty())
        note = std::string(holder) + " lacks " + lacking + ", drawn as '?' as the firmware draws them";
    if (cMalformed)
        note += std::string(note.empty() ? "" : "; ") + "the text has " + std::to_string(cMalformed) +
                " malformed UTF-8 " + (cMalformed == 1 ? "sequence" : "sequences") + ", drawn as '?'";
    return note;
}
