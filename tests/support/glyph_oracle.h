// What a font sheet drawn as text art holds, read straight from the drawing
// ("." blank, "#" ink, "+" frame, ":" extent): the glyphs a firmware should
// find in glyphrake's output. Reads well-formed sheets only: frame lines
// whole, every band as high as the space's.
#pragma once

#include <string>
#include <vector>

struct ExpectedGlyph {
    int ch;
    int dx;                         // columns the firmware advances by
    std::vector<std::string> rows;  // dyFont rows of dx characters, "#" ink, "." not
};

struct ExpectedFont {
    int dyFont = 0;  // interior height of the space's band
    int dyAscent = 0;
    int dxDigit = 0;
    int chMost = 0;                     // last code whose cell holds a counted pixel
    std::vector<ExpectedGlyph> glyphs;  // codes 32 to chMost

    int DxTotal() const;
    const ExpectedGlyph &Glyph(int ch) const { return glyphs.at(ch - 32); }
};

// The space cell's extent (or ink) sets the digit width and the baseline;
// digits, and in mono mode every glyph, are dxDigit wide from their cell's
// first column; other glyphs are cut to the columns they use.
ExpectedFont ReadFontArt(const std::vector<std::string> &art, bool fMono);

// A sheet laid out from glyph drawings: cells of dxCell x dyCell interior
// pixels, perBand cells to a band, codes 32 up to the last drawing given.
// Each drawing is a list of rows from the cell's top-left corner.
std::vector<std::string> LayOutSheet(const std::vector<std::vector<std::string>> &glyphs, int dxCell,
                                     int dyCell, int perBand);

std::vector<std::string> ReadArtFile(const std::string &path);

// tests/firmware/font_dump's output cut into its header and one piece per glyph.
std::vector<std::string> SplitDump(const std::string &out);

// glyphrake's text with one bit of the font id's bitmap flipped.
std::string FlipFontBit(const std::string &text, const std::string &id, long bit);
