/*
 * Reads a font set's source text back into a FontsetImage and checks that its parts agree. The
 * set's own lines are parsed first, which gives the page names in table order; then the page texts
 * before them are parsed as fonts and matched to those names. Only then are heights, runs and
 * cells checked, as they need both the font and the table. The set is filled by appending and is
 * not cleared first, so the caller passes an empty one, and after a fault it may be partly filled.
 */
#include "sheetkit/formats/fontset_source_reader.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr std::string_view kPageStart = "/* font base name is \"";
constexpr std::string_view kSetStart = "/* font set \"";
constexpr std::string_view kSetObject = "FONTSET g_fontset";

bool IsIdentifierChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// A cursor over one line of the set's text, which import writes in one
// fixed shape.
struct LineReader {
    std::string_view line;
    // Stays within line.size(), so the substr calls below can't throw.
    size_t at = 0;

    // Moves the cursor only on a match, so after a failure the caller can try another literal at
    // the same place.
    bool Literal(std::string_view text)
    {
        if (line.substr(at, text.size()) != text)
            return false;
        at += text.size();
        return true;
    }
    // Takes the longest run of identifier characters and fails on an empty one. It also accepts
    // nullptr, which stands in place of the map's name when a set has no entries.
    bool Identifier(std::string *name)
    {
        const size_t start = at;
        while (at < line.size() && IsIdentifierChar(line[at]))
            ++at;
        *name = std::string(line.substr(start, at - start));
        return at > start;
    }
    // Decimal, or hexadecimal after "0x"; at most most.
    bool Number(uint64_t most, uint64_t *value, int base = 10)
    {
        const size_t start = at;
        uint64_t n = 0;
        for (; at < line.size(); ++at) {
            const char c = line[at];
            // Hexadecimal digits count in upper case only, as %04X writes them.
            const int digit = c >= '0' && c <= '9'                 ? c - '0'
                              : base == 16 && c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                                   : -1;
            if (digit < 0)
                break;
            n = n * base + static_cast<uint64_t>(digit);
            // Checked after every digit, so n stays far from overflowing 64 bits for the limits
            // used here, UINT32_MAX at most. With most 255, "256" goes 2, 25, 256 and fails at the
            // last digit.
            if (n > most)
                return false;
        }
        *value = n;
        return at > start;
    }
};

// The views point into text, which must outlive them. A newline at the very end adds no empty
// line, while empty lines in between are kept, so line numbers stay right.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        end = end == std::string_view::npos ? text.size() : end;
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

bool ParseSetPart(std::string_view text, FontsetImage *set, std::vector<std::string> *pageNames, Fault *fault)
{
    uint64_t cpageDeclared = 0, centryDeclared = 0, dy = 0, dyAscent = 0;
    bool fObject = false;
    int lineNumber = 0;
    for (std::string_view line : Lines(text)) {
        ++lineNumber;
        LineReader reader{line};
        std::string name;
        uint64_t a = 0, b = 0;
        if (reader.Literal("\t{&g_font")) {
            if (!reader.Identifier(&name) || !reader.Literal(", ") || !reader.Number(255, &a) ||
                !reader.Literal(", ") || !reader.Number(UINT32_MAX, &b) || !reader.Literal("},"))
                return SetFault(fault, "font set line %d: not a page entry {&g_fontNAME, ASCENT, FIRST}",
                                lineNumber);
            // pageNames and set->pages grow together, so one index serves both.
            pageNames->push_back(name);
            set->pages.emplace_back();
            set->pages.back().dyAscent = static_cast<int32_t>(a);
            set->pages.back().ientryFirst = static_cast<uint32_t>(b);
        } else if (reader.Literal("\t0x")) {
            if (!reader.Number(0xFFFFFF, &a, 16) || !reader.Literal("UL << 8 | ") || !reader.Number(95, &b) ||
                !reader.Literal(","))
                return SetFault(fault, "font set line %d: not a map entry 0xXXXXUL << 8 | CELL", lineNumber);
            // The code point was held to 24 bits and the cell to 95, so the two share 32 bits
            // without overlap.
            set->entries.push_back(static_cast<uint32_t>(a << 8 | b));
        } else if (reader.Literal(kSetObject)) {
            std::string pageTable, map;
            if (!reader.Identifier(&set->name) || !reader.Literal("(") || !reader.Number(255, &dy) ||
                !reader.Literal(", ") || !reader.Number(255, &dyAscent) || !reader.Literal(", ") ||
                !reader.Identifier(&pageTable) || !reader.Literal(", ") ||
                !reader.Number(255, &cpageDeclared) || !reader.Literal(", ") || !reader.Identifier(&map) ||
                !reader.Literal(", ") || !reader.Number(UINT32_MAX, &centryDeclared) || !reader.Literal(");"))
                return SetFault(fault,
                                "font set line %d: not the FONTSET object as sheetkit import writes it",
                                lineNumber);
            fObject = true;
        }
    }
    if (!fObject)
        return SetFault(fault, "no FONTSET object");
    // The firmware would go by the declared counts, so they must equal the lines read; an entry
    // lost from either table shows here.
    if (cpageDeclared != set->pages.size() || centryDeclared != set->entries.size())
        return SetFault(fault, "the font set names %llu pages and %llu characters, but holds %zu and %zu",
                        static_cast<unsigned long long>(cpageDeclared),
                        static_cast<unsigned long long>(centryDeclared), set->pages.size(),
                        set->entries.size());
    set->dy = static_cast<int32_t>(dy);
    set->dyAscent = static_cast<int32_t>(dyAscent);
    return true;
}

// Each page's text, in the order the texts stand.
std::vector<std::string_view> PageTexts(std::string_view text)
{
    std::vector<std::string_view> pages;
    // Without a set the limit is the text's end, so the npos of a search that finds nothing ends
    // the loop below.
    const size_t setStart = std::min(text.find(kSetStart), text.size());
    for (size_t at = text.find(kPageStart); at < setStart;) {
        // Searching from at + 1 steps past the marker at at itself. A page runs to the next marker
        // or to the set, whichever comes first.
        const size_t next = std::min(text.find(kPageStart, at + 1), setStart);
        pages.push_back(text.substr(at, next - at));
        at = next;
    }
    return pages;
}

}  // namespace

bool IsFontsetSource(std::string_view text)
{
    return text.find(kSetObject) != std::string_view::npos;
}

bool ParseFontsetSource(std::string_view text, FontsetImage *set, Fault *fault)
{
    const size_t setStart = text.find(kSetStart);
    if (setStart == std::string_view::npos)
        return SetFault(fault, "no font set table (a line \"/* font set ...\")");
    std::vector<std::string> pageNames;
    if (!ParseSetPart(text.substr(setStart), set, &pageNames, fault))
        return false;
    if (set->pages.empty())
        return SetFault(fault, "the font set has no page");

    std::vector<FontImage> fonts;
    for (std::string_view pageText : PageTexts(text)) {
        fonts.emplace_back();
        if (!ParseFontSource(pageText, &fonts.back(), fault))
            return false;
    }
    for (size_t ipage = 0; ipage < set->pages.size(); ++ipage) {
        FontsetPageImage &page = set->pages[ipage];
        // Found by name, so the page texts may stand in another order than the table; of two texts
        // with the same name the first is taken.
        const auto found = std::find_if(fonts.begin(), fonts.end(),
                                        [&](const FontImage &font) { return font.name == pageNames[ipage]; });
        if (found == fonts.end())
            return SetFault(
                fault,
                "the font set's page g_font%s is not in the text: give the pages' glyphrake texts and "
                "the set's as one file",
                pageNames[ipage].c_str());
        page.font = *found;
        // Rows above and below the baseline must each fit. A line of 16 rows with 12 above leaves
        // 4 below, so a page of 14 rows with 11 above fits with its 3. A set whose ascent is
        // greater than its height fails here too, as its room below is negative.
        if (page.dyAscent > set->dyAscent || page.font.dyFont - page.dyAscent > set->dy - set->dyAscent ||
            page.dyAscent > page.font.dyFont)
            return SetFault(fault,
                            "the font set's page g_font%s (%d rows, %d above the baseline) does not fit "
                            "its line of %d rows, %d above the baseline",
                            pageNames[ipage].c_str(), page.font.dyFont, page.dyAscent, set->dy,
                            set->dyAscent);
        // A page's run ends where the next one starts, the last page's at the map's end. With
        // firsts 0, 0, 40 and 100 entries, page 1 holds 0 to 39 and page 2 holds 40 to 99.
        const uint32_t ientryNext = ipage + 1 < set->pages.size()
                                        ? set->pages[ipage + 1].ientryFirst
                                        : static_cast<uint32_t>(set->entries.size());
        // Must come before the loop below: it keeps the loop's index inside entries.
        if (page.ientryFirst > ientryNext || ientryNext > set->entries.size() ||
            (ipage == 0 && page.ientryFirst != 0))
            return SetFault(fault, "the font set's page table does not part the map in runs");
        // The first page starts at its own end and so skips the loop; entries in its run get the
        // fault after it. Elsewhere cell 95 is character 127, which a page ending at 126 refuses.
        for (uint32_t ientry = ipage == 0 ? ientryNext : page.ientryFirst; ientry < ientryNext; ++ientry)
            if (static_cast<int>(set->entries[ientry] & 0xFF) + 32 > page.font.chMost)
                return SetFault(fault, "the font set's U+%04X is at a cell past its page's last character",
                                static_cast<unsigned>(set->entries[ientry] >> 8));
        if (ipage == 0 && ientryNext != 0)
            return SetFault(fault, "the font set's first page holds no entries of the map");
    }
    // The shift drops the cell, so code points alone are compared. They must rise strictly, which
    // refuses a code point listed twice as well.
    for (size_t i = 1; i < set->entries.size(); ++i)
        if (set->entries[i] >> 8 <= set->entries[i - 1] >> 8)
            return SetFault(fault, "the font set's map is not sorted by code point at U+%04X",
                            static_cast<unsigned>(set->entries[i] >> 8));
    return true;
}
