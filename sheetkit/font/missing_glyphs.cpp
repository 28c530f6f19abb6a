#include "sheetkit/font/missing_glyphs.h"

#include "sheetkit/formats/utf8_text.h"

std::string MissingExtras(const FontModel &model)
{
    // The first few, so that a range of unassigned code points stays one line.
    constexpr size_t cShownMost = 16;
    const std::vector<uint32_t> &missing = model.missingExtras;
    std::string list;
    for (size_t i = 0; i < missing.size() && i < cShownMost; ++i)
        list += (list.empty() ? "" : ", ") + ShownCodePoint(missing[i]);
    if (missing.size() > cShownMost)
        list += ", ... (" + std::to_string(missing.size() - cShownMost) + " more)";
    return "no glyph for " + std::to_string(missing.size()) + " of the characters asked for: " + list;
}
