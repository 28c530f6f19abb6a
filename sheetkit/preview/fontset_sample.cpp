#include "sheetkit/preview/fontset_sample.h"

#include "sheetkit/drawing/firmware_font.h"
#include "sheetkit/drawing/sheet_screen.h"
#include "sheetkit/formats/utf8_text.h"

std::string FontsetCharacters(const FontsetImage &set)
{
    std::string text;
    for (int ch = 32; ch < 127 && ch <= set.pages[0].font.chMost; ++ch)
        text += static_cast<char>(ch);
    for (uint32_t entry : set.entries)
        text += EncodeUtf8(entry >> 8);
    return text;
}

bool DrawFontsetSample(const FontsetImage &set, const std::string &sample, int32_t gap, int32_t scale,
                       bool (*checkSize)(int64_t width, int64_t height, Fault *fault), SheetImage *drawing,
                       std::string *note, Fault *fault)
{
    FirmwareFontset firmware;
    if (!BuildFirmwareFontset(set, &firmware, fault))
        return false;
    const FONTSET &fontset = firmware.set;
    std::string lacking;
    size_t cMalformed = 0;
    lcdfont::RAM_TEXT text = {sample.c_str()};
    while (text.Byte() != 0) {
        const uint32_t codePoint = lcdfont::NextCodePoint(text);
        if (codePoint == lcdfont::cpMalformed)
            ++cMalformed;
        else if (!fontset.FHasCodePoint(codePoint) && lacking.size() < 200)
            lacking += (lacking.empty() ? "" : ", ") + ShownCodePoint(codePoint);
    }
    note->clear();
    if (!lacking.empty())
        *note = "the set lacks " + lacking + ", drawn as '?' as the firmware draws them";
    if (cMalformed)
        *note += std::string(note->empty() ? "" : "; ") + "the text has " + std::to_string(cMalformed) +
                 " malformed UTF-8 " + (cMalformed == 1 ? "sequence" : "sequences") + ", drawn as '?'";
    const uint dxGap = static_cast<uint>(gap);
    const int64_t width = fontset.DxString(sample.c_str(), dxGap);
    if (!checkSize(width * scale, int64_t{fontset.dy} * scale, fault))
        return false;
    SheetImage line = BlankPicture(static_cast<int32_t>(width), static_cast<int32_t>(fontset.dy));
    SheetScreen screen{&line};
    fontset.DrawString(screen, 0, 0, sample.c_str(), pxInk, INK_ONLY(), dxGap);
    *drawing = ScaledPicture(line, scale);
    return true;
}
