// What an imported font should hold, from FreeType's own rendering of each
// glyph placed by its metrics: the glyphs a firmware should find after
// sheetkit import and glyphrake. Independent of sheetkit's code.
#pragma once

#include <string>
#include <vector>

// The sample string whose width import's summary gives.
constexpr char kOracleSample[] = "Hello,World!0123";

enum class OracleHinting { autoHinter, font, none };

struct OracleRequest {
    std::string path;
    int dyPixels = 0;  // 0: the font's first bitmap strike
    OracleHinting hinting = OracleHinting::autoHinter;
    bool fInkSpacing = false;
    bool fMono = false;  // as glyphrake's mono mode reads the sheet
    // code, code point; for a bitmap font of another encoding than Unicode,
    // the font's own code
    std::vector<std::pair<int, unsigned>> puts;
};

struct OracleGlyph {
    int ch = 0;
    int dx = 0;                     // columns the firmware advances by
    std::vector<std::string> rows;  // dyFont rows of dx characters, "#" ink, "." not
};

struct OracleFont {
    std::string name;  // "Family Style" of the file's first face
    int dyAscent = 0;
    int dyDescent = 0;
    int dxDigit = 0;
    int chMost = 0;
    int cMissing = 0;
    int cBitmapGlyphs = 0;            // drawn from a bitmap strike as it is
    int cOutlineGlyphs = 0;           // drawn from outlines scaled to the size
    std::string cutDigits;            // digits with ink outside the digit width, in order
    int dxSample = 0;                 // kOracleSample's width as the firmware draws it, without a gap
    int dxSampleAdvances = 0;         // the sum of its glyphs' rounded advances
    int dxSampleLayout = 0;           // its advances summed, then rounded
    int dxSampleDigitsWidened = 0;    // what the digit width adds to its digits' advances
    bool fMonoFits = true;            // every glyph advances by the digit width, its ink inside it
    std::vector<OracleGlyph> glyphs;  // codes 32 to chMost
    std::string problem;              // set when the font cannot be drawn as asked
};

OracleFont RenderOracleFont(const OracleRequest &request);

// What tests/firmware/font_dump prints for the font.
std::vector<std::string> OracleDump(const OracleFont &font);

// A font set's line as the firmware should draw it: the ASCII font above,
// then every further code point asked for, FreeType's glyph placed by its
// metrics (as a proportional glyph of the ASCII font is) on the line's
// baseline. Rows are the line's: its ascent is the tallest glyph's or the
// font's, whichever is more, its descent likewise.
struct OracleSet {
    int dyAscent = 0;
    int dy = 0;
    std::vector<std::pair<unsigned, OracleGlyph>> glyphs;  // by code point, ASCII first; the font's own only
    std::vector<unsigned> missing;                         // asked for, not in the font
    std::string problem;
};

OracleSet RenderOracleSet(const OracleRequest &request, const std::vector<unsigned> &codePoints);
