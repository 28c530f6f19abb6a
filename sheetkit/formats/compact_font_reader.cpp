/*
 * Parses the C text of a compact font into a CompactFontImage and checks that its table holds
 * together. ParseCompactFontSource moves one cursor forward only, so the PROGMEM table must come
 * before the COMPACT_FONT object in the text. CheckTable runs last because it needs the bits a
 * pixel and the heights that the object declares; it also fills in the code points. A failure at
 * any step returns false with a fault and may leave the image partly filled.
 */
#include "sheetkit/formats/compact_font_reader.h"

#include "sheetkit/formats/c_tokens.h"
#include "sheetkit/formats/compact_font_layout.h"

namespace {

constexpr size_t ibRanges = ibCompactRanges;

bool TokenIs(const CToken &token, CToken::Kind kind, std::string_view text)
{
    return token.kind == kind && token.text == text;
}

// The tokens up to and past the identifier name; false at the end.
bool SkipPast(CCursor *cursor, std::string_view name, Fault *fault)
{
    CToken token;
    do {
        if (!NextToken(cursor, &token, fault))
            return false;
        // The end of the text sets no fault here, unlike a token that can't be read. Callers tell
        // the two apart by the empty message and then say what is missing, so the fault must come
        // in empty.
        if (token.kind == CToken::end)
            return false;
    } while (!TokenIs(token, CToken::identifier, name));
    return true;
}

// The next token, which must be the punctuation or identifier expected.
bool Expect(CCursor *cursor, CToken::Kind kind, std::string_view text, Fault *fault)
{
    CToken token;
    if (!NextToken(cursor, &token, fault))
        return false;
    if (!TokenIs(token, kind, text))
        return SetFault(fault, "line %d: \"%.*s\" where the compact font's text has \"%.*s\"", token.line,
                        static_cast<int>(token.text.size()), token.text.data(), static_cast<int>(text.size()),
                        text.data());
    return true;
}

// The next token, which must be a number no greater than most; on failure *value is left as it
// was.
bool ExpectNumber(CCursor *cursor, uint64_t most, uint64_t *value, Fault *fault)
{
    CToken token;
    if (!NextToken(cursor, &token, fault))
        return false;
    if (token.kind != CToken::number || token.value > most)
        return SetFault(fault, "line %d: \"%.*s\" where the compact font's text has a number up to %llu",
                        token.line, static_cast<int>(token.text.size()), token.text.data(),
                        static_cast<unsigned long long>(most));
    *value = token.value;
    return true;
}

// The end of COMPACT_FONT<B: ">", or ", true>" or ", false>", whether the
// drawing reads the kerning pairs.
bool ReadKerningFlag(CCursor *cursor, bool *fKerning, Fault *fault)
{
    CToken token;
    if (!NextToken(cursor, &token, fault))
        return false;
    *fKerning = false;
    if (IsPunctuation(token, ">"))
        return true;
    CToken flag;
    // The flag is read only once a comma is seen. A fault that NextToken has set is kept; the
    // message below is for tokens that were read but do not fit.
    if (!IsPunctuation(token, ",") || !NextToken(cursor, &flag, fault) ||
        !(TokenIs(flag, CToken::identifier, "true") || TokenIs(flag, CToken::identifier, "false")))
        return fault->message[0] == 0
                   ? SetFault(fault, "line %d: COMPACT_FONT takes its bits a pixel and then true or false",
                              token.line)
                   : false;
    *fKerning = flag.text == "true";
    return Expect(cursor, CToken::punctuation, ">", fault);
}

// Appends the bytes between the braces that follow the first PROGMEM in the text, having skipped
// all that stands before it.
bool ReadTable(CCursor *cursor, std::vector<uint8_t> *table, Fault *fault)
{
    if (!SkipPast(cursor, "PROGMEM", fault))
        return fault->message[0] == 0
                   ? SetFault(fault, "the compact font's table (PROGMEM = {...}) is missing")
                   : false;
    if (!Expect(cursor, CToken::punctuation, "=", fault) || !Expect(cursor, CToken::punctuation, "{", fault))
        return false;
    CToken token;
    if (!NextToken(cursor, &token, fault))
        return false;
    while (!IsPunctuation(token, "}")) {
        // Checked before the cast below, which would turn 256 into 0.
        if (token.kind != CToken::number || token.value > 255)
            return SetFault(fault, "line %d: the compact font's table has \"%.*s\", not a byte", token.line,
                            static_cast<int>(token.text.size()), token.text.data());
        table->push_back(static_cast<uint8_t>(token.value));
        if (!NextListToken(cursor, token, &token, "the compact font's table", fault))
            return false;
    }
    return Expect(cursor, CToken::punctuation, ";", fault);
}

// Every part of the table where the drawing looks for it, and within it.
bool CheckTable(CompactFontImage *font, Fault *fault)
{
    const std::vector<uint8_t> &table = font->table;
    // The fixed sizes take bytes 0 to 8, the last two of them the kerning offset, so the reads by
    // constant index below need this test first.
    if (table.size() < ibRanges)
        return SetFault(fault, "the compact font's table has %zu bytes, fewer than its %zu of sizes",
                        table.size(), ibRanges);
    // Only the low five bits have a field to describe, so 0x1F is the largest value that passes.
    if (table[ibCompactFields] >> cfieldCompact != 0)
        return SetFault(fault, "the compact font's table gives its glyph fields' sizes as 0x%02X",
                        table[ibCompactFields]);
    if (font->dy != table[0] || font->dyAscent != table[1])
        return SetFault(fault,
                        "the compact font is %d rows high with %d above the baseline, its table %u and %u",
                        font->dy, font->dyAscent, table[0], table[1]);
    const size_t crange = table[2];
    // A range takes four bytes: its first code point in three, then its count. With 2 ranges the
    // glyphs' starts begin at byte 9 + 8 = 17.
    const size_t ibStarts = ibRanges + 4 * crange;
    if (crange == 0 || table.size() < ibStarts)
        return SetFault(fault, "the compact font's table has no room for its %zu ranges of characters",
                        crange);
    uint32_t cpNext = 0;
    for (size_t irange = 0; irange < crange; ++irange) {
        const uint8_t *pb = table.data() + ibRanges + 4 * irange;
        const uint32_t cpFirst = pb[0] | uint32_t{pb[1]} << 8 | uint32_t{pb[2]} << 16;
        // Ranges may touch but not overlap: 95 characters from U+0020 make cpNext U+007F, where
        // the next range may begin. Three bytes plus a count of one byte can't overflow 32 bits.
        if (pb[3] == 0 || cpFirst < cpNext || cpFirst + pb[3] - 1 > 0x10FFFF)
            return SetFault(fault,
                            "the compact font's range %zu (%u characters from U+%04X) is empty, out of order "
                            "or past U+10FFFF",
                            irange + 1, pb[3], cpFirst);
        // A code point's place in this list is its glyph's index, and the list's length is the
        // number of glyphs.
        for (uint32_t cp = cpFirst; cp < cpFirst + pb[3]; ++cp)
            font->codePoints.push_back(cp);
        cpNext = cpFirst + pb[3];
    }
    const size_t cglyph = font->codePoints.size();
    // The records follow the two-byte starts: with 2 ranges and 100 glyphs the first lies at 17 +
    // 200 = 217. From there ib grows by each record's measured size.
    size_t ib = ibStarts + 2 * cglyph;
    for (size_t iglyph = 0; iglyph < cglyph; ++iglyph) {
        const uint8_t *pbStart = table.data() + ibStarts + 2 * iglyph;
        // The stored start must equal the measured one, so records neither overlap nor leave gaps,
        // and one past byte 65535 can't pass. Testing ib first also keeps pbStart within the
        // table, since the starts end where the first record begins.
        if (ib > table.size() || (pbStart[0] | size_t{pbStart[1]} << 8) != ib)
            return SetFault(fault, "the compact font's table does not say where glyph %zu starts",
                            iglyph + 1);
        CompactRecord record;
        if (!ReadCompactRecord(table, ib, font->cbitPixel, &record))
            return SetFault(fault, "the compact font's table ends before glyph %zu of %zu", iglyph + 1,
                            cglyph);
        // ReadCompactRecord vouches for the fields alone; this covers the pixels and keeps ib
        // within the table for the next round.
        if (record.cb > table.size() - ib)
            return SetFault(fault, "glyph %zu of the compact font runs past the end of its table",
                            iglyph + 1);
        ib += record.cb;
    }
    // Zero means no kerning pairs, and then the last glyph must end the table.
    const size_t ibKerning = table[ibCompactKerning] | size_t{table[ibCompactKerning + 1]} << 8;
    if (ibKerning == 0) {
        if (ib != table.size())
            return SetFault(fault, "the compact font's table has %zu bytes past its last glyph",
                            table.size() - ib);
        return true;
    }
    if (ibKerning != ib)
        return SetFault(fault,
                        "the compact font's kerning pairs start at byte %zu, not after its last glyph at %zu",
                        ibKerning, ib);
    // The entries are dropped here: the call is made for its checks, which run to the table's last
    // byte.
    std::vector<CompactKerningEntry> entries;
    return ReadCompactKerning(table, ib, cglyph, &entries, fault);
}

}  // namespace

// A search of the raw text without reading tokens, so true does not promise that
// ParseCompactFontSource accepts it.
bool IsCompactFontSource(std::string_view text)
{
    return text.find("COMPACT_FONT<") != std::string_view::npos;
}

bool ParseCompactFontSource(std::string_view text, CompactFontImage *font, Fault *fault)
{
    *font = CompactFontImage{};
    CCursor cursor = StartOfText(text);
    if (!ReadTable(&cursor, &font->table, fault))
        return false;
    uint64_t cbitPixel = 0, dy = 0, dyAscent = 0;
    if (!SkipPast(&cursor, "COMPACT_FONT", fault))
        return fault->message[0] == 0 ? SetFault(fault, "the compact font's COMPACT_FONT object is missing")
                                      : false;
    CToken name, table;
    // Takes a declaration such as COMPACT_FONT<2, true> name(table, 16, 12), where 16 is the
    // height and 12 the ascent. The chain stops at the first token that does not fit, whose fault
    // is the one reported.
    if (!Expect(&cursor, CToken::punctuation, "<", fault) || !ExpectNumber(&cursor, 4, &cbitPixel, fault) ||
        !ReadKerningFlag(&cursor, &font->fKerning, fault) || !NextToken(&cursor, &name, fault) ||
        !Expect(&cursor, CToken::punctuation, "(", fault) || !NextToken(&cursor, &table, fault) ||
        !Expect(&cursor, CToken::punctuation, ",", fault) || !ExpectNumber(&cursor, 255, &dy, fault) ||
        !Expect(&cursor, CToken::punctuation, ",", fault) || !ExpectNumber(&cursor, 255, &dyAscent, fault) ||
        !Expect(&cursor, CToken::punctuation, ")", fault))
        return false;
    font->name = std::string(name.text);
    // ExpectNumber has let 0 to 4 through; this refuses 0 and 3.
    if (cbitPixel != 1 && cbitPixel != 2 && cbitPixel != 4)
        return SetFault(fault, "COMPACT_FONT<%llu>: a compact font has 1, 2 or 4 bits a pixel",
                        static_cast<unsigned long long>(cbitPixel));
    font->cbitPixel = static_cast<int32_t>(cbitPixel);
    font->dy = static_cast<int32_t>(dy);
    font->dyAscent = static_cast<int32_t>(dyAscent);
    return CheckTable(font, fault);
}
