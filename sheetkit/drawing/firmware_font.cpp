/*
 * Wraps tables already read from source text in the firmware's drawing objects without copying the
 * glyph data. BuildFirmwareFontset runs FirmwareFont on each page, then links fonts, page table
 * and set by pointer, so the vectors must not change afterwards.
 */
#include "sheetkit/drawing/firmware_font.h"

#include <limits>

bool FirmwareFont(const FontImage &font, FONT *firmwareFont, Fault *fault)
{
    // The last entry of columns is the total width, so 500 columns of 8 rows take 4000 bits. The
    // product is formed in 64 bits so that it can't wrap before the test.
    const uint64_t bits = uint64_t{font.columns.back()} * static_cast<uint64_t>(font.dyFont);
    if (bits > std::numeric_limits<uint32_t>::max())
        return SetFault(fault, "the font's glyphs take %llu bits, more than the firmware's drawing can index",
                        static_cast<unsigned long long>(bits));
    *firmwareFont = FONT(static_cast<uint>(font.dyFont), static_cast<uint>(font.chMost - ' ' + 1),
                         font.bitmap.data(), font.columns.data());
    return true;
}

bool BuildFirmwareFontset(const FontsetImage &set, FirmwareFontset *firmwareSet, Fault *fault)
{
    firmwareSet->fonts.clear();
    firmwareSet->pages.clear();
    firmwareSet->fonts.reserve(set.pages.size());
    for (const FontsetPageImage &page : set.pages) {
        FONT font(0, 0, nullptr, nullptr);
        if (!FirmwareFont(page.font, &font, fault))
            return false;
        firmwareSet->fonts.push_back(font);
    }
    // Font addresses are taken only once every font is in place, since a growing vector could move
    // them.
    for (size_t ipage = 0; ipage < set.pages.size(); ++ipage)
        firmwareSet->pages.push_back({&firmwareSet->fonts[ipage],
                                      static_cast<uint>(set.pages[ipage].dyAscent),
                                      set.pages[ipage].ientryFirst});
    firmwareSet->set = FONTSET(static_cast<uint>(set.dy), static_cast<uint>(set.dyAscent),
                               firmwareSet->pages.data(), static_cast<uint>(firmwareSet->pages.size()),
                               set.entries.data(), static_cast<uint>(set.entries.size()));
    return true;
}
