// The firmware's drawing headers (lcdfont/font.h, fontset.h, text.h, utf8.h)
// built for the host, against an independent reading of what they must
// draw: a font and a font set made from the input, a string of any bytes,
// positions and gaps at the ends of int, the fallback, opaque or ink only,
// RAM or flash text, onto a small colour screen or a FRAME. The screen
// traps on any window that is empty or leaves it; every pixel and the width
// returned must be what the reading below gives.
#include <lcdfont/font.h>

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

void Require(bool ok)
{
    if (!ok)
        __builtin_trap();
}

// A colour screen that takes only windows wholly on it.
struct CHECKED_SCREEN {
    uint dx;
    uint dy;
    std::vector<uchar> apx;

    uint Dx() const { return dx; }
    uint Dy() const { return dy; }
    template <class SOURCE>
    void Stream(uint x, uint y, uint dxRect, uint dyRect, SOURCE &source)
    {
        Require(dxRect != 0 && dyRect != 0 && x < dx && y < dy && dxRect <= dx - x && dyRect <= dy - y);
        for (uint yRow = y; yRow < y + dyRect; ++yRow)
            for (uint xCol = x; xCol < x + dxRect; ++xCol)
                apx[yRow * dx + xCol] = source.Next();
    }
};

// One font's tables, as glyphrake lays them out.
struct FontTables {
    uint dy = 0;
    std::vector<uint> columns;  // a start column a character, and a closing one
    std::vector<uchar> bitmap;

    bool Ink(int ch, int64_t x, int64_t y) const
    {
        const uint64_t bit = uint64_t{columns[static_cast<size_t>(ch - 32)]} * dy +
                             static_cast<uint64_t>(y) * Width(ch) + static_cast<uint64_t>(x);
        return (bitmap[bit / 8] >> (7 - bit % 8)) & 1;
    }
    uint Width(int ch) const
    {
        return columns[static_cast<size_t>(ch - 32) + 1] - columns[static_cast<size_t>(ch - 32)];
    }
    int ChMost() const { return 31 + static_cast<int>(columns.size()) - 1; }
};

FontTables MakeFont(FuzzedDataProvider &data, uint dy)
{
    FontTables font;
    font.dy = dy;
    const int cch = data.ConsumeIntegralInRange(1, 96);
    uint x = 0;
    for (int k = 0; k <= cch; ++k) {
        font.columns.push_back(x);
        if (k < cch)
            x += data.ConsumeIntegralInRange(0, 9);
    }
    font.bitmap.resize((size_t{x} * dy + 7) / 8 + 1);
    for (uchar &b : font.bitmap)
        b = data.ConsumeIntegral<uchar>();
    return font;
}

int ConsumePosition(FuzzedDataProvider &data)
{
    static const int kEnds[] = {INT_MIN, INT_MIN + 1, -100000, -9,           -1,          0,
                                3,       17,          60,      INT_MAX - 40, INT_MAX - 3, INT_MAX};
    return data.ConsumeBool() ? data.ConsumeIntegral<int>() : data.PickValueInArray(kEnds);
}

uint ConsumeGap(FuzzedDataProvider &data)
{
    static const uint kGaps[] = {0, 1, 2, 5, 255, UINT_MAX / 2, 0x80000000u, UINT_MAX - 1, UINT_MAX};
    return data.ConsumeBool() ? data.ConsumeIntegral<uint>() : data.PickValueInArray(kGaps);
}

// The independent reading: UTF-8 by the table of well-formed byte sequences,
// each maximal subpart of a bad one a malformed character.
const uint32_t kBad = 0xFFFFFFFFu;
std::vector<uint32_t> ReadUtf8(const std::string &text)
{
    std::vector<uint32_t> cps;
    size_t i = 0;
    const auto at = [&](size_t k) {
        return k < text.size() ? static_cast<uchar>(text[k]) : 0x100;
    };
    while (i < text.size()) {
        const unsigned b0 = at(i);
        unsigned cb = 0, lo = 0x80, hi = 0xBF;
        if (b0 < 0x80)
            cb = 1;
        else if (b0 >= 0xC2 && b0 <= 0xDF)
            cb = 2;
        else if (b0 >= 0xE0 && b0 <= 0xEF)
            cb = 3, lo = b0 == 0xE0 ? 0xA0 : 0x80, hi = b0 == 0xED ? 0x9F : 0xBF;
        else if (b0 >= 0xF0 && b0 <= 0xF4)
            cb = 4, lo = b0 == 0xF0 ? 0x90 : 0x80, hi = b0 == 0xF4 ? 0x8F : 0xBF;
        if (cb == 0) {
            cps.push_back(kBad);
            ++i;
            continue;
        }
        size_t k = 1;
        for (; k < cb; ++k) {
            const unsigned b = at(i + k);
            if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF))
                break;
        }
        if (k < cb) {
            cps.push_back(kBad);
            i += k;
            continue;
        }
        uint32_t cp = cb == 1 ? b0 : b0 & (0xFF >> (cb + 1));
        for (k = 1; k < cb; ++k)
            cp = cp << 6 | (at(i + k) & 0x3F);
        cps.push_back(cp);
        i += cb;
    }
    return cps;
}

// A glyph to draw: its font, character and rows below the line's top.
struct Placed {
    const FontTables *font;
    int ch;
    uint dyDown;
};

struct Expected {
    int64_t widthDrawn = 0;  // before the clamp to UINT_MAX
    std::vector<uchar> apx;
};

// Paints what the firmware must draw with the line's top-left corner at
// (x, y): glyph after glyph, the gap between neighbours, the line dy high.
Expected Paint(const std::vector<Placed> &glyphs, uint dyLine, int x, int y, uint gap, bool fOpaque,
               uchar ink, uchar back, uint dx, uint dy, std::vector<uchar> apx)
{
    Expected expected;
    const auto set = [&](int64_t px, int64_t py, uchar colour) {
        if (px >= 0 && py >= 0 && px < dx && py < dy)
            apx[static_cast<size_t>(py * dx + px)] = colour;
    };
    const auto fill = [&](int64_t x0, int64_t dxFill) {
        for (int64_t py = y; py < int64_t{y} + dyLine && py < dy; ++py)
            for (int64_t px = std::max<int64_t>(x0, 0); px < x0 + dxFill && px < dx; ++px)
                set(px, py, back);
    };
    int64_t xAt = x;
    for (size_t k = 0; k < glyphs.size(); ++k) {
        if (k != 0) {
            if (fOpaque && gap != 0 && xAt <= INT_MAX)
                fill(xAt, gap);
            xAt += gap;
        }
        const Placed &g = glyphs[k];
        const uint width = g.font->Width(g.ch);
        if (xAt <= INT_MAX) {
            if (fOpaque)
                fill(xAt, width);
            for (int64_t gy = 0; gy < g.font->dy; ++gy)
                for (int64_t gx = 0; gx < width; ++gx)
                    if (g.font->Ink(g.ch, gx, gy))
                        set(xAt + gx, int64_t{y} + g.dyDown + gy, ink);
        }
        xAt += width;
    }
    expected.widthDrawn = xAt - x;
    expected.apx = std::move(apx);
    return expected;
}

uint Clamped(int64_t width)
{
    return width > UINT_MAX ? UINT_MAX : static_cast<uint>(width);
}

struct Drawing {
    bool fOpaque;
    uchar ink;
    uchar back;
    int x;
    int y;
    uint gap;
    int how;  // 0 RAM text, 1 the _P call, 2 F(), 3 one character
};

// Draws with the firmware's font onto the screen and onto a FRAME of its
// size, and checks both against the reading.
// glyphs are the string's, first the first character's alone (none or one).
template <class FONT_T, class ONE>
void Check(const FONT_T &font, const Drawing &d, const std::string &text, const std::vector<Placed> &glyphs,
           const std::vector<Placed> &first, uint dyLine, uint dxScreen, uint dyScreen, ONE drawOne)
{
    const char *sz = text.c_str();
    const auto *fsz = reinterpret_cast<const __FlashStringHelper *>(sz);
    const std::vector<Placed> &drawn = d.how == 3 ? first : glyphs;
    const int64_t dxOne = first.empty() ? 0 : first[0].font->Width(first[0].ch);

    CHECKED_SCREEN screen = {dxScreen, dyScreen, std::vector<uchar>(size_t{dxScreen} * dyScreen, 0x55)};
    const Expected expected =
        Paint(drawn, dyLine, d.x, d.y, d.gap, d.fOpaque, d.ink, d.back, dxScreen, dyScreen, screen.apx);
    uint width = 0;
    if (d.how == 3)
        width = d.fOpaque ? drawOne(screen, d.x, d.y, d.ink, d.back)
                          : drawOne(screen, d.x, d.y, d.ink, INK_ONLY());
    else if (d.fOpaque)
        width = d.how == 0   ? font.DrawString(screen, d.x, d.y, sz, d.ink, d.back, d.gap)
                : d.how == 1 ? font.DrawString_P(screen, d.x, d.y, sz, d.ink, d.back, d.gap)
                             : font.DrawString(screen, d.x, d.y, fsz, d.ink, d.back, d.gap);
    else
        width = d.how == 0   ? font.DrawString(screen, d.x, d.y, sz, d.ink, INK_ONLY(), d.gap)
                : d.how == 1 ? font.DrawString_P(screen, d.x, d.y, sz, d.ink, INK_ONLY(), d.gap)
                             : font.DrawString(screen, d.x, d.y, fsz, d.ink, INK_ONLY(), d.gap);
    Require(screen.apx == expected.apx);
    Require(width == (d.how == 3 ? static_cast<uint>(dxOne) : Clamped(expected.widthDrawn)));
    if (d.how != 3) {
        Require(font.DxString(sz, d.gap) == width);
        Require(font.DxString_P(sz, d.gap) == width);
    }

    // The same onto a FRAME, whose bytes past its last column stay as they were.
    const uint cbRow = (dxScreen + 7) / 8;
    std::vector<uchar> pb(size_t{cbRow} * dyScreen, 0);
    FRAME frame = {pb.data(), dxScreen, dyScreen};
    const uchar inkFrame = d.ink == 0 ? 1 : d.ink;
    const Expected onFrame = Paint(drawn, dyLine, d.x, d.y, d.gap, d.fOpaque, 1, 0, dxScreen, dyScreen,
                                   std::vector<uchar>(size_t{dxScreen} * dyScreen, 0));
    if (d.how == 3)
        d.fOpaque ? drawOne(frame, d.x, d.y, inkFrame, 0) : drawOne(frame, d.x, d.y, inkFrame, INK_ONLY());
    else if (d.fOpaque)
        font.DrawString(frame, d.x, d.y, sz, inkFrame, 0, d.gap);
    else
        font.DrawString(frame, d.x, d.y, sz, inkFrame, INK_ONLY(), d.gap);
    for (uint py = 0; py < dyScreen; ++py) {
        for (uint px = 0; px < dxScreen; ++px)
            Require(frame.FPixel(px, py) == (onFrame.apx[size_t{py} * dxScreen + px] != 0));
        for (uint px = dxScreen; px < cbRow * 8; ++px)
            Require(!(pb[size_t{py} * cbRow + px / 8] & (0x80 >> (px % 8))));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider provider(data, size);
    Drawing d;
    d.fOpaque = provider.ConsumeBool();
    d.ink = provider.ConsumeIntegral<uchar>();
    d.back = provider.ConsumeIntegral<uchar>();
    d.x = ConsumePosition(provider);
    d.y = ConsumePosition(provider);
    d.gap = ConsumeGap(provider);
    d.how = provider.ConsumeIntegralInRange(0, 3);
    const uint dxScreen = provider.ConsumeIntegralInRange(1u, 48u);
    const uint dyScreen = provider.ConsumeIntegralInRange(1u, 24u);
    const bool fSet = provider.ConsumeBool();

    // The line: the set's ascent and descent, each page within them.
    const uint dyAscent = provider.ConsumeIntegralInRange(0u, 12u);
    const uint dyDescent = provider.ConsumeIntegralInRange(0u, 5u);
    const uint dyLine = dyAscent + dyDescent;
    std::vector<FontTables> pages;
    std::vector<uint> ascents;
    const size_t cpage = fSet ? provider.ConsumeIntegralInRange<size_t>(1, 3) : 1;
    for (size_t ipage = 0; ipage < cpage; ++ipage) {
        const uint above = fSet ? provider.ConsumeIntegralInRange(0u, dyAscent) : dyAscent;
        const uint below = fSet ? provider.ConsumeIntegralInRange(0u, dyDescent) : dyDescent;
        ascents.push_back(above);
        pages.push_back(MakeFont(provider, above + below));
    }
    // The map: code points in order, each in a page after the first, pages in runs.
    std::vector<uint32_t> map;
    std::vector<uint> ientryFirst(cpage, 0);
    if (fSet) {
        uint32_t cp = provider.ConsumeIntegralInRange<uint32_t>(0, 0x300);
        for (size_t ipage = 1; ipage < cpage; ++ipage) {
            ientryFirst[ipage] = static_cast<uint>(map.size());
            const int cEntries = provider.ConsumeIntegralInRange(0, 8);
            for (int k = 0; k < cEntries; ++k) {
                cp += provider.ConsumeIntegralInRange<uint32_t>(1, 0x8000);
                if (cp > 0x10FFFF)
                    break;
                const int cell = provider.ConsumeIntegralInRange(0, pages[ipage].ChMost() - 32);
                map.push_back(cp << 8 | static_cast<uint32_t>(cell));
            }
        }
    }
    uint32_t cpFallback = '?';
    switch (provider.ConsumeIntegralInRange(0, 3)) {
    case 1: cpFallback = 0; break;
    case 2:
        cpFallback = map.empty() ? 'A' : map[provider.ConsumeIntegralInRange<size_t>(0, map.size() - 1)] >> 8;
        break;
    case 3: cpFallback = provider.ConsumeIntegral<uint32_t>(); break;
    }
    std::string text = provider.ConsumeRemainingBytesAsString();
    text = text.substr(0, text.find('\0'));

    std::vector<FONT> fonts;
    for (const FontTables &page : pages)
        fonts.emplace_back(page.dy, static_cast<uint>(page.columns.size() - 1), page.bitmap.data(),
                           page.columns.data());

    std::vector<Placed> glyphs, first;
    if (!fSet) {
        for (size_t k = 0; k < text.size(); ++k) {
            const int ch = static_cast<uchar>(text[k]);
            if (ch >= 32 && ch <= pages[0].ChMost()) {
                glyphs.push_back({&pages[0], ch, 0});
                if (k == 0)
                    first.push_back(glyphs.back());
            }
        }
        const auto one = [&](auto &target, int x, int y, uchar ink, auto back) {
            return fonts[0].DrawChar(target, x, y, text.empty() ? '\0' : text[0], ink, back);
        };
        Check(fonts[0], d, text, glyphs, first, pages[0].dy, dxScreen, dyScreen, one);
        return 0;
    }

    std::vector<FONTSETPAGE> table;
    for (size_t ipage = 0; ipage < cpage; ++ipage)
        table.push_back({&fonts[ipage], ascents[ipage], ientryFirst[ipage]});
    FONTSET set(dyLine, dyAscent, table.data(), static_cast<uint>(cpage), map.data(),
                static_cast<uint>(map.size()), cpFallback);
    // Where the set finds a code point: ASCII with ink columns on the first
    // page, then the map, read from the end.
    const auto find = [&](uint32_t cp, Placed *placed) {
        if (cp >= 32 && cp < 127 && static_cast<int>(cp) <= pages[0].ChMost() &&
            pages[0].Width(static_cast<int>(cp))) {
            *placed = {&pages[0], static_cast<int>(cp), dyAscent - ascents[0]};
            return true;
        }
        for (size_t ientry = 0; ientry < map.size(); ++ientry) {
            if (map[ientry] >> 8 != cp || cp > 0xFFFFFF)
                continue;
            size_t ipage = cpage - 1;
            while (ipage > 1 && ientry < ientryFirst[ipage])
                --ipage;
            *placed = {&pages[ipage], 32 + static_cast<int>(map[ientry] & 0xFF), dyAscent - ascents[ipage]};
            return true;
        }
        return false;
    };
    const std::vector<uint32_t> cps = ReadUtf8(text);
    for (size_t k = 0; k < cps.size(); ++k) {
        Placed placed{};
        const uint32_t cp = cps[k];
        if ((cp != kBad && find(cp, &placed)) || (cpFallback != 0 && find(cpFallback, &placed))) {
            glyphs.push_back(placed);
            if (k == 0)
                first.push_back(placed);
        }
    }
    // One code point: the first, a malformed one (cpMalformed) drawing the fallback.
    const uint32_t cpFirst = cps.empty() ? kBad : cps[0];
    if (cps.empty()) {
        Placed placed{};
        if (cpFallback != 0 && find(cpFallback, &placed))
            first.push_back(placed);
    }
    const auto one = [&](auto &target, int x, int y, uchar ink, auto back) {
        return set.DrawCodePoint(target, x, y, cpFirst, ink, back);
    };
    Check(set, d, text, glyphs, first, dyLine, dxScreen, dyScreen, one);
    return 0;
}
