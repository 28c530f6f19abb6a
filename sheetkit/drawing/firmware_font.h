// The fonts and font sets sheetkit reads back from the converters' text,
// drawn by the firmware's own FONT and FONTSET (lcdfont/font.h built for the
// host), so that what sheetkit shows is what the firmware draws.
#pragma once

#include <lcdfont/font.h>

#include <vector>

#include "common/fault.h"
#include "sheetkit/formats/font_source_reader.h"
#include "sheetkit/formats/fontset_source_reader.h"

// The firmware's FONT over font's tables, which must outlive it. False when
// the bitmap is past what FONT's 32-bit bit index reaches.
bool FirmwareFont(const FontImage &font, FONT *firmwareFont, Fault *fault);

// The firmware's FONTSET over set's tables, which must outlive it, with the
// pages' FONT objects and page table it points to.
struct FirmwareFontset {
    std::vector<FONT> fonts;  // one a page, in the page table's order
    std::vector<FONTSETPAGE> pages;
    FONTSET set{0, 0, nullptr, 0, nullptr, 0};

    FirmwareFontset() = default;
    FirmwareFontset(const FirmwareFontset &) = delete;  // set points into pages and fonts
    FirmwareFontset &operator=(const FirmwareFontset &) = delete;

    // The page set draws glyph from.
    size_t PageOf(const FONTSET::GLYPH &glyph) const
    {
        return static_cast<size_t>(glyph.pfont - fonts.data());
    }
};

bool BuildFirmwareFontset(const FontsetImage &set, FirmwareFontset *firmwareSet, Fault *fault);
