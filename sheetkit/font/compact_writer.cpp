/*
 * Turns glyph coverage into the byte table of a compact font, then prints that table as C++
 * source. CompactFontTable first trims each glyph with LevelBox and gathers the ranges of its
 * measures, which settle the field widths and bases; a second pass packs the records against them,
 * and AppendKerning adds the pairs behind. CompactFontSource needs that finished table with the
 * same input, because it takes the characters from the input and reads sizes and offsets back from
 * the bytes. Offsets and code points are stored low byte first.
 */
#include "sheetkit/font/compact_writer.h"

#include <algorithm>
#include <cstdio>

#include "sheetkit/formats/compact_font_layout.h"

namespace {

// A range's first code point is written in three bytes, which sets this bound.
constexpr uint32_t cpMost = 0xFFFFFF;
constexpr size_t cbTableMost = 0xFFFF;
constexpr int32_t cfield = cfieldCompact;

// Counts the bits a value from 0 up needs: 0 takes none, 15 takes 4 and 16 takes 5. The 64-bit
// shift keeps the comparison right up to the largest int32_t.
int32_t BitsFor(int32_t value)
{
    int32_t cbit = 0;
    while (cbit < 31 && (int64_t{1} << cbit) <= value)
        ++cbit;
    return cbit;
}

// A glyph's levels, its box trimmed to the pixels not at level 0.
struct Box {
    int32_t xLeft = 0, yTop = 0, dx = 0, dy = 0;
    std::vector<uint8_t> levels;
};

// Trims by level and not by raw coverage, so faint edges that round to 0 are cut as well. At 4
// bits a pixel a coverage of 8 becomes level 0 and is trimmed, while 9 becomes level 1 and stays.
Box LevelBox(const CompactGlyphInput &glyph, int32_t cbitPixel)
{
    // The limits start inside out, so xMax is still -1 after the loop when no pixel has ink, and
    // the glyph gets the empty box.
    int32_t xMin = glyph.dx, xMax = -1, yMin = glyph.dy, yMax = -1;
    for (int32_t y = 0; y < glyph.dy; ++y)
        for (int32_t x = 0; x < glyph.dx; ++x)
            if (CoverageLevel(glyph.coverage[static_cast<size_t>(y) * glyph.dx + x], cbitPixel) != 0) {
                xMin = std::min(xMin, x);
                xMax = std::max(xMax, x);
                yMin = std::min(yMin, y);
                yMax = std::max(yMax, y);
            }
    Box box;
    if (xMax < 0)
        return box;
    box.xLeft = glyph.xLeft + xMin;
    // yTop counts upwards while rows count downwards, so blank rows cut from the top lower it: a
    // top of 7 with 2 blank rows becomes 5.
    box.yTop = glyph.yTop - yMin;
    box.dx = xMax - xMin + 1;
    box.dy = yMax - yMin + 1;
    for (int32_t y = yMin; y <= yMax; ++y)
        for (int32_t x = xMin; x <= xMax; ++x)
            box.levels.push_back(
                CoverageLevel(glyph.coverage[static_cast<size_t>(y) * glyph.dx + x], cbitPixel));
    return box;
}

// Bits appended from the top bit of each byte on.
struct BitWriter {
    std::vector<uint8_t> bytes;
    // Starting at 8 makes the first bit open a byte, so an unused writer holds no bytes.
    int32_t cbitUsed = 8;  // in the last byte

    // Writes the low cbit bits of value, highest first. Putting 5 in 4 bits gives 0x50, and 3 in 2
    // bits after it gives 0x5C; bits left over in the last byte stay 0.
    void Put(uint32_t value, int32_t cbit)
    {
        for (int32_t i = cbit - 1; i >= 0; --i) {
            if (cbitUsed == 8) {
                bytes.push_back(0);
                cbitUsed = 0;
            }
            if (value >> i & 1)
                bytes.back() = static_cast<uint8_t>(bytes.back() | 0x80 >> cbitUsed);
            ++cbitUsed;
        }
    }
};

// The least and greatest of the values taken. Both stay 0 when there were none, which gives an
// empty font usable bases.
struct Range {
    int32_t least = 0, most = 0;
    bool fAny = false;

    void Take(int32_t value)
    {
        // The first value replaces the initial 0, which would otherwise count as a value: taking 3
        // and 5 must give a least of 3.
        least = fAny ? std::min(least, value) : value;
        most = fAny ? std::max(most, value) : value;
        fAny = true;
    }
};

// The drawing streams a glyph's columns, from its ink's left or the pen to
// its ink's right or the advance, with byte counters.
int64_t DxReach(const Box &box, int64_t dxAdvance)
{
    // Ink left of the pen adds to the width. With xLeft -2, 9 columns of ink and an advance of 6,
    // the ink ends at 7, so the reach is 7 + 2 = 9 columns.
    return std::max<int64_t>(dxAdvance, int64_t{box.xLeft} + box.dx) -
           std::min<int64_t>(0, box.dx == 0 ? 0 : box.xLeft);
}

// The code point's place in the font's order, which is that of the code
// points; false when the font has no glyph for it.
bool PlaceOf(const std::vector<CompactGlyphInput> &glyphs, uint32_t cp, size_t *iglyph)
{
    // The binary search relies on strictly rising code points, which CompactFontTable has checked
    // before kerning is added.
    const auto at =
        std::lower_bound(glyphs.begin(), glyphs.end(), cp, [](const CompactGlyphInput &glyph, uint32_t cpTo) {
            return glyph.codePoint < cpTo;
        });
    *iglyph = static_cast<size_t>(at - glyphs.begin());
    return at != glyphs.end() && at->codePoint == cp;
}

// The kerning pairs after the glyphs, and where they start in bytes 7 and 8.
bool AppendKerning(const CompactFontInput &font, const std::vector<Box> &boxes, std::vector<uint8_t> *bytes,
                   Fault *fault)
{
    std::vector<std::pair<size_t, std::vector<uint8_t>>> entries;  // a left glyph's place, its pairs
    for (size_t i = 0; i < font.kerning.size(); ++i) {
        const CompactKerningInput &pair = font.kerning[i];
        // Strict order puts all pairs of one left glyph next to each other, which the grouping
        // below relies on, and refuses duplicates.
        if (i != 0 &&
            (pair.cpLeft < font.kerning[i - 1].cpLeft ||
             (pair.cpLeft == font.kerning[i - 1].cpLeft && pair.cpRight <= font.kerning[i - 1].cpRight)))
            return SetFault(fault,
                            "the kerning pairs are not in the order of their code points at U+%04X U+%04X",
                            pair.cpLeft, pair.cpRight);
        size_t iglyphLeft = 0, iglyphRight = 0;
        if (!PlaceOf(font.glyphs, pair.cpLeft, &iglyphLeft) ||
            !PlaceOf(font.glyphs, pair.cpRight, &iglyphRight))
            return SetFault(fault, "the kerning pair U+%04X U+%04X names a character without a glyph",
                            pair.cpLeft, pair.cpRight);
        // A pair of 0 moves nothing and takes no bytes, but its order and characters have been
        // checked by now. Skipping it here also keeps it from bringing in the glyph limit below,
        // so a larger font passes if all its pairs are 0.
        if (pair.dx == 0)
            continue;
        if (font.glyphs.size() > cglyphKerningMost)
            return SetFault(
                fault, "the font has %zu glyphs and kerning pairs; a compact font kerns at most %zu glyphs",
                font.glyphs.size(), cglyphKerningMost);
        if (pair.dx < dxKerningLeast || pair.dx > dxKerningMost)
            return SetFault(
                fault, "the kerning between U+%04X and U+%04X is %d pixels; a compact font takes %d to %d",
                pair.cpLeft, pair.cpRight, pair.dx, dxKerningLeast, dxKerningMost);
        // Kerning changes the advance, so a glyph that passed alone is measured again with each
        // pair: an advance of 254 fits, but with a pair of 2 it reaches 256 and is refused.
        const int64_t dxReach =
            DxReach(boxes[iglyphLeft], int64_t{font.glyphs[iglyphLeft].dxAdvance} + pair.dx);
        if (dxReach > 255)
            return SetFault(
                fault,
                "U+%04X reaches over %lld columns before U+%04X, more than the 255 a compact font draws",
                pair.cpLeft, static_cast<long long>(dxReach), pair.cpRight);
        // A new left glyph opens an entry; comparing with the last one is enough because the pairs
        // are sorted.
        if (entries.empty() || entries.back().first != iglyphLeft)
            entries.push_back({iglyphLeft, {}});
        std::vector<uint8_t> &pairs = entries.back().second;
        // Each pair takes two bytes, hence the division. The number of pairs is later written as a
        // single byte.
        if (pairs.size() / 2 == cpairKerningMost)
            return SetFault(
                fault, "U+%04X has more than %zu kerning pairs, the most a compact font holds for one glyph",
                pair.cpLeft, cpairKerningMost);
        // A pair is the right glyph's place in 12 bits, then the kerning as a 4-bit two's
        // complement number in the top nibble of the second byte. Place 300 (0x12C) with -1 gives
        // 0x2C, 0xF1.
        pairs.push_back(static_cast<uint8_t>(iglyphRight & 0xFF));
        pairs.push_back(
            static_cast<uint8_t>(iglyphRight >> 8 | (static_cast<uint32_t>(pair.dx) & 0x0F) << 4));
    }
    // Without entries the two offset bytes stay 0, which CompactFontType and AppendKerningRows
    // take to mean no kerning.
    if (entries.empty())
        return true;
    // The caller has already held the table to 0xFFFF bytes, so this offset fits in its two bytes.
    const size_t ibKerning = bytes->size();
    (*bytes)[ibCompactKerning] = static_cast<uint8_t>(ibKerning & 0xFF);
    (*bytes)[ibCompactKerning + 1] = static_cast<uint8_t>(ibKerning >> 8);
    bytes->push_back(static_cast<uint8_t>(entries.size() & 0xFF));
    bytes->push_back(static_cast<uint8_t>(entries.size() >> 8));
    for (const auto &[iglyph, pairs] : entries) {
        bytes->push_back(static_cast<uint8_t>(iglyph & 0xFF));
        bytes->push_back(static_cast<uint8_t>(iglyph >> 8));
        bytes->push_back(static_cast<uint8_t>(pairs.size() / 2));
        bytes->insert(bytes->end(), pairs.begin(), pairs.end());
    }
    if (bytes->size() > cbTableMost)
        return SetFault(fault,
                        "the font takes more than %zu bytes with its kerning pairs, the most that a compact "
                        "font's 16-bit offsets reach",
                        cbTableMost);
    return true;
}

}  // namespace

uint8_t CoverageLevel(uint8_t coverage, int32_t cbitPixel)
{
    // The greatest level, 3 at 2 bits a pixel. Adding 127 before the division rounds to the
    // nearest level: coverage 42 gives 0, 43 gives 1 and 255 gives 3.
    const unsigned top = (1u << cbitPixel) - 1;
    return static_cast<uint8_t>((coverage * top + 127u) / 255u);
}

// Fills table only on success; after a failure it still holds what it held before. The glyphs must
// come in strictly rising order of code point, and ranges, glyph starts and kerning places all
// follow that order.
bool CompactFontTable(const CompactFontInput &font, std::vector<uint8_t> *table, Fault *fault)
{
    const int32_t cbitPixel = font.cbitPixel;
    if (cbitPixel != 1 && cbitPixel != 2 && cbitPixel != 4)
        return SetFault(fault, "a compact font has 1, 2 or 4 bits a pixel, not %d", cbitPixel);
    // Runs of consecutive code points, each at most 255 long.
    std::vector<std::pair<uint32_t, int32_t>> ranges;
    for (size_t i = 0; i < font.glyphs.size(); ++i) {
        const uint32_t cp = font.glyphs[i].codePoint;
        if (cp > cpMost)
            return SetFault(fault, "U+%04X is past U+FFFFFF, the last code point a compact font holds", cp);
        if (i != 0 && cp <= font.glyphs[i - 1].codePoint)
            return SetFault(fault, "the glyphs are not in the order of their code points at U+%04X", cp);
        // A glyph extends the last range only if it follows on directly and the count still fits
        // in a byte. A run of 300 code points becomes ranges of 255 and 45.
        if (!ranges.empty() && ranges.back().first + static_cast<uint32_t>(ranges.back().second) == cp &&
            ranges.back().second < 255)
            ++ranges.back().second;
        else
            ranges.push_back({cp, 1});
    }
    if (ranges.size() > 255)
        return SetFault(fault, "the code points fall into %zu ranges, more than the 255 a compact font holds",
                        ranges.size());
    const int32_t cch = static_cast<int32_t>(font.glyphs.size());
    std::vector<Box> boxes;
    boxes.reserve(font.glyphs.size());
    Range dxs, dys, xs, ys, advances;
    // The font's own line is only the least height: ink that rises above the ascent or hangs below
    // the descent enlarges it, so no glyph is drawn outside the line.
    int32_t dyAscent = std::max(font.dyAscent, 0), dyDescent = std::max(font.dyDescent, 0);
    for (const CompactGlyphInput &glyph : font.glyphs) {
        boxes.push_back(LevelBox(glyph, cbitPixel));
        const Box &box = boxes.back();
        advances.Take(glyph.dxAdvance);
        const int64_t dxReach = DxReach(box, glyph.dxAdvance);
        if (dxReach > 255)
            return SetFault(fault,
                            "a glyph reaches over %lld columns, more than the 255 a compact font draws",
                            static_cast<long long>(dxReach));
        dxs.Take(box.dx);
        dys.Take(box.dy);
        // An empty box has no real position, and its zeros would widen the ranges of x and bottom
        // for nothing. Its size and advance still count.
        if (box.dx == 0)
            continue;
        xs.Take(box.xLeft);
        // With a top of 5 and 7 rows this is -2, so the ink hangs two rows below the baseline.
        ys.Take(box.yTop - box.dy);  // the row under the box
        dyAscent = std::max(dyAscent, box.yTop);
        dyDescent = std::max(dyDescent, box.dy - box.yTop);
    }
    if (dyAscent + dyDescent > 255)
        return SetFault(fault, "the line is %d pixels high, more than the 255 a compact font holds",
                        dyAscent + dyDescent);
    if (advances.fAny && (advances.least < 0 || advances.least > 255 || advances.most - advances.least > 255))
        return SetFault(
            fault, "the advances run from %d to %d pixels; a compact font takes 0 to 255, at most 255 apart",
            advances.least, advances.most);
    // The least value is stored as a signed byte and each glyph's distance from it as an unsigned
    // one, so both need their own limit. The bottoms below follow the same rule.
    if (xs.fAny && (xs.least < -128 || xs.least > 127 || xs.most - xs.least > 255))
        return SetFault(
            fault,
            "the ink starts %d to %d pixels from the pen; a compact font takes -128 to 127, at most "
            "255 apart",
            xs.least, xs.most);
    if (ys.fAny && (ys.least < -128 || ys.least > 127 || ys.most - ys.least > 255))
        return SetFault(
            fault,
            "the ink's bottoms lie %d to %d pixels above the baseline; a compact font takes -128 to "
            "127, at most 255 apart",
            ys.least, ys.most);
    if (dxs.most > 255 || dys.most > 255)
        return SetFault(fault,
                        "a glyph's ink is %d x %d pixels, more than the 255 each way a compact font holds",
                        dxs.most, dys.most);
    // Each field a nibble where every glyph's value fits in one, else a byte.
    const int32_t cbits[cfield] = {BitsFor(dxs.most), BitsFor(dys.most), BitsFor(xs.most - xs.least),
                                   BitsFor(ys.most - ys.least), BitsFor(advances.most - advances.least)};
    uint8_t fieldsNibble = 0;
    for (int32_t ifield = 0; ifield < cfield; ++ifield)
        if (cbits[ifield] <= 4)
            fieldsNibble = static_cast<uint8_t>(fieldsNibble | 1 << ifield);

    // The last two bytes are the kerning offset, which AppendKerning fills in if there are pairs.
    std::vector<uint8_t> bytes = {static_cast<uint8_t>(dyAscent + dyDescent),
                                  static_cast<uint8_t>(dyAscent),
                                  static_cast<uint8_t>(ranges.size()),
                                  fieldsNibble,
                                  static_cast<uint8_t>(static_cast<int8_t>(xs.least)),
                                  static_cast<uint8_t>(static_cast<int8_t>(ys.least)),
                                  static_cast<uint8_t>(advances.least),
                                  0,
                                  0};
    for (const auto &[cpFirst, cchRange] : ranges) {
        bytes.push_back(static_cast<uint8_t>(cpFirst & 0xFF));
        bytes.push_back(static_cast<uint8_t>(cpFirst >> 8 & 0xFF));
        bytes.push_back(static_cast<uint8_t>(cpFirst >> 16));
        bytes.push_back(static_cast<uint8_t>(cchRange));
    }
    const size_t ibStarts = bytes.size();
    // Room for the starts is made first, because a glyph's offset is known only when its record is
    // about to be written.
    bytes.resize(ibStarts + 2 * static_cast<size_t>(cch), 0);
    for (int32_t ich = 0; ich < cch; ++ich) {
        const Box &box = boxes[static_cast<size_t>(ich)];
        // Past this size an offset would lose its high bits. The table never shrinks, so the test
        // after the loop reports the failure.
        if (bytes.size() > cbTableMost)
            break;
        bytes[ibStarts + 2 * static_cast<size_t>(ich)] = static_cast<uint8_t>(bytes.size() & 0xFF);
        bytes[ibStarts + 2 * static_cast<size_t>(ich) + 1] = static_cast<uint8_t>(bytes.size() >> 8);
        // An empty box writes 0 for its position, since subtracting a least x of 2 from its 0
        // would wrap round.
        const uint32_t fields[cfield] = {
            static_cast<uint32_t>(box.dx), static_cast<uint32_t>(box.dy),
            box.dx == 0 ? 0 : static_cast<uint32_t>(box.xLeft - xs.least),
            box.dx == 0 ? 0 : static_cast<uint32_t>(box.yTop - box.dy - ys.least),
            static_cast<uint32_t>(font.glyphs[static_cast<size_t>(ich)].dxAdvance - advances.least)};
        // A fresh writer starts each record on a byte boundary, where the 16-bit starts can point.
        // Within a record nothing is padded: five nibbles and a 3 x 5 box at 1 bit make 35 bits,
        // so 5 bytes.
        BitWriter record;
        for (int32_t ifield = 0; ifield < cfield; ++ifield)
            record.Put(fields[ifield], fieldsNibble >> ifield & 1 ? 4 : 8);
        for (uint8_t level : box.levels)
            record.Put(level, cbitPixel);
        bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
    }
    if (bytes.size() > cbTableMost)
        return SetFault(
            fault, "the font takes more than %zu bytes, the most that a compact font's 16-bit offsets reach",
            cbTableMost);
    // Goes last, so the glyph offsets already written stay valid.
    if (!AppendKerning(font, boxes, &bytes, fault))
        return false;
    *table = std::move(bytes);
    return true;
}

namespace {

std::string CharComment(uint32_t cp)
{
    char text[32];
    // Backslash and apostrophe are escaped as in a C character literal. The quotes also keep a
    // star and a slash from meeting and closing the comment the text is put in.
    if (cp == '\\' || cp == '\'')
        snprintf(text, sizeof text, "'\\%c'", static_cast<char>(cp));
    else if (cp > ' ' && cp < 0x7F)
        snprintf(text, sizeof text, "'%c'", static_cast<char>(cp));
    else if (cp == ' ')
        snprintf(text, sizeof text, "space");
    else
        snprintf(text, sizeof text, "U+%04X", cp);
    return text;
}

void AppendBytes(std::string *text, const uint8_t *pb, size_t cb)
{
    char hex[8];
    for (size_t i = 0; i < cb; ++i) {
        // Breaks the line before every 16th byte after the first. The caller writes the first
        // line's indent and whatever ends the last line.
        if (i != 0)
            *text += i % 16 == 0 ? "\n    " : " ";
        snprintf(hex, sizeof hex, "0x%02X,", pb[i]);
        *text += hex;
    }
}

// The kerning pairs' rows: their count, then each left glyph's entry with
// the characters it names.
void AppendKerningRows(std::string *text, const CompactFontInput &font, const std::vector<uint8_t> &table)
{
    // Works from the finished table, not from the input's pairs, so pairs of 0 don't appear. An
    // offset of 0 means there is nothing to print.
    const size_t ibKerning = table[ibCompactKerning] | size_t{table[ibCompactKerning + 1]} << 8;
    std::vector<CompactKerningEntry> entries;
    Fault fault;
    if (ibKerning == 0 || !ReadCompactKerning(table, ibKerning, font.glyphs.size(), &entries, &fault))
        return;
    *text += "    ";
    AppendBytes(text, table.data() + ibKerning, 2);
    char line[160];
    snprintf(line, sizeof line,
             "  // kerning pairs of %zu glyphs: each its place, its pairs' number, then the pairs\n",
             entries.size());
    *text += line;
    for (const CompactKerningEntry &entry : entries) {
        std::string names = CharComment(font.glyphs[entry.iglyph].codePoint) + " before";
        // The pairs begin after the entry's three bytes of place and count. The mask drops the
        // kerning nibble and leaves the top bits of the right glyph's place.
        for (size_t ib = entry.ib + 3; ib < entry.ib + entry.cb; ib += 2)
            names += " " + CharComment(font.glyphs[table[ib] | size_t{table[ib + 1] & 0x0Fu} << 8].codePoint);
        *text += "    /* " + names + " */ ";
        AppendBytes(text, table.data() + entry.ib, entry.cb);
        *text += "\n";
    }
}

std::string Thousands(size_t n)
{
    std::string digits = std::to_string(n);
    // Works from the right, so the positions still to come don't shift: 1234567 becomes 1234,567
    // and then 1,234,567.
    for (size_t at = digits.size(); at > 3; at -= 3)
        digits.insert(at - 3, ",");
    return digits;
}

}  // namespace

std::string CompactFontSource(const std::string &name, const std::string &what, const CompactFontInput &font,
                              const std::vector<uint8_t> &table)
{
    char line[512];
    std::string text;
    snprintf(line, sizeof line,
             "// %s, %d bit%s a pixel: %zu characters, %s bytes (sheetkit import --compact)\n", what.c_str(),
             font.cbitPixel, font.cbitPixel == 1 ? "" : "s", font.glyphs.size(),
             Thousands(table.size()).c_str());
    text += line;
    snprintf(line, sizeof line, "const uchar s_abFont%s[] PROGMEM = {\n", name.c_str());
    text += line;
    text += "    ";
    AppendBytes(&text, table.data(), ibCompactRanges);
    // The two bases are cast back to signed, so a stored 0xFE shows as -2.
    snprintf(line, sizeof line,
             "  // line %u, ascent %u, %u ranges, nibble fields 0x%02X, least x %d, bottom %d, advance %u, "
             "kerning at %u\n",
             table[0], table[1], table[2], table[3], static_cast<int8_t>(table[4]),
             static_cast<int8_t>(table[5]), table[6], table[7] | table[8] << 8);
    text += line;
    const size_t crange = table[2];
    for (size_t irange = 0; irange < crange; ++irange) {
        const uint8_t *pb = table.data() + ibCompactRanges + 4 * irange;
        text += "    ";
        AppendBytes(&text, pb, 4);
        snprintf(line, sizeof line, "  // %u from U+%04X\n", pb[3],
                 static_cast<unsigned>(pb[0] | pb[1] << 8 | pb[2] << 16));
        text += line;
    }
    const size_t ibStarts = ibCompactRanges + 4 * crange;
    text += "    ";
    AppendBytes(&text, table.data() + ibStarts, 2 * font.glyphs.size());
    text += "  // where each glyph starts\n";
    // The records lie one after another in glyph order, so each one's length leads to the next and
    // the starts needn't be read.
    size_t ib = ibStarts + 2 * font.glyphs.size();
    for (size_t ich = 0; ich < font.glyphs.size() && ib < table.size(); ++ich) {
        CompactRecord record;
        const size_t cb = ReadCompactRecord(table, ib, font.cbitPixel, &record) ? record.cb : 0;
        snprintf(line, sizeof line, "    /* %s */ ", CharComment(font.glyphs[ich].codePoint).c_str());
        text += line;
        // The row is cut off at the table's end, whatever length was read.
        AppendBytes(&text, table.data() + ib, std::min(cb, table.size() - ib));
        text += "\n";
        ib += cb;
    }
    AppendKerningRows(&text, font, table);
    text += "};\n";
    snprintf(line, sizeof line, "%s g_font%s(s_abFont%s, %u, %u);\n",
             CompactFontType(font.cbitPixel, table).c_str(), name.c_str(), name.c_str(), table[0], table[1]);
    text += line;
    return text;
}

std::string CompactFontType(int32_t cbitPixel, const std::vector<uint8_t> &table)
{
    // Either byte alone can be 0 in a real offset, such as 0x0100, so both are tested. A table too
    // short to hold them counts as having no kerning.
    const bool fKerning =
        table.size() > ibCompactKerning + 1 && (table[ibCompactKerning] | table[ibCompactKerning + 1]) != 0;
    return "COMPACT_FONT<" + std::to_string(cbitPixel) + (fKerning ? ", true>" : ">");
}
