/*
 * Sorts a font model's extra characters into three groups that the firmware shows differently from
 * running text, and words one note for each group that has members. CharacterNotes goes through
 * model.extras once and tests each character for all three groups; Note then turns a group into a
 * sentence.
 */
#include "sheetkit/import/character_notes.h"

#include <algorithm>
#include <cstdint>

#include "sheetkit/formats/utf8_text.h"

namespace {

// "N of the characters asked for is (are) WHAT, which WHY: U+XXXX 'c', ...",
// the first few of them; empty for none.
std::string Note(const std::vector<uint32_t> &codePoints, const char *what, const char *whatMany,
                 const char *why)
{
    // The empty string tells CharacterNotes to leave this note out.
    if (codePoints.empty())
        return "";
    constexpr size_t cShownMost = 16;
    std::string list;
    for (size_t i = 0; i < codePoints.size() && i < cShownMost; ++i)
        list += (list.empty() ? "" : ", ") + ShownCodePoint(codePoints[i]);
    // Of 20 characters, 16 are listed and the line ends in ", ... (4 more)"; the count at the
    // front of the note stays 20.
    if (codePoints.size() > cShownMost)
        list += ", ... (" + std::to_string(codePoints.size() - cShownMost) + " more)";
    const bool fOne = codePoints.size() == 1;
    return std::to_string(codePoints.size()) + " of the characters asked for " + (fOne ? "is " : "are ") +
           (fOne ? what : whatMany) + ", which " + why + ": " + list;
}

}  // namespace

std::vector<std::string> CharacterNotes(const FontRequest &request, const FontModel &model)
{
    std::vector<uint32_t> composed, marks, rightToLeft;
    for (const FontGlyph &glyph : model.extras) {
        const uint32_t codePoint = glyph.codePoint;
        // The search needs request.composedExtras in ascending order, which TakeFontsetCharacters
        // sees to; a code point listed twice does no harm.
        if (std::binary_search(request.composedExtras.begin(), request.composedExtras.end(), codePoint))
            composed.push_back(codePoint);
        if (IsCombiningMark(codePoint))
            marks.push_back(codePoint);
        // The tests exclude nothing from each other: U+0622, composed from U+0627 and U+0653, can
        // be noted both as composed and as right-to-left.
        if (IsRightToLeft(codePoint))
            rightToLeft.push_back(codePoint);
    }
    std::vector<std::string> notes;
    for (const std::string &note :
         {Note(composed, "composed from a letter and combining marks of the text",
               "composed from letters and combining marks of the text",
               "the firmware finds only where its own text is composed too (NFC)"),
          Note(marks, "a combining mark", "combining marks",
               "the firmware draws in a cell of its own after the character before it"),
          Note(rightToLeft, "right-to-left", "right-to-left",
               "the firmware draws left to right as they stand in the text")})
        if (!note.empty())
            notes.push_back(note);
    return notes;
}
