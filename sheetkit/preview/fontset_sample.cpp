/*
 * Draws a sample with a firmware fontset built from the image and lists the set's characters. The
 * set is built first, since the note, the measuring and the drawing all use it. A failed build or
 * a refused size returns before *drawing is assigned.
 */
#include "sheetkit/preview/fontset_sample.h"

#include "sheetkit/drawing/firmware_font.h"
#include "sheetkit/drawing/sheet_screen.h"
#include "sheetkit/formats/utf8_text.h"
#include "sheetkit/preview/sample_note.h"

std::string FontsetCharacters(const FontsetImage &set)
{
    std::string text;
    // Page 0 supplies ASCII from the space up to 126 or chMost, whichever is lower: with chMost 90
    // the list stops at 'Z'.
    for (int ch = 32; ch < 127 && ch <= set.pages[0].font.chMost; ++ch)
        text += static_cast<char>(ch);
    // An entry keeps its code point above the low 8 bits: 0x041007 gives 0x0410.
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
    *note = SampleNote(sample, "the set",
                       [&fontset](uint32_t codePoint) { return fontset.FHasCodePoint(codePoint); });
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
