/*
 * Reads the two parts of a compact font's table whose length varies: a glyph's record, which it
 * measures without unpacking the pixels, and the kerning pairs, which it checks to the table's
 * last byte. Both functions take the whole table and an offset into it, and two-byte numbers have
 * their low byte first. CheckTable in the reader steps from record to record by the cb given here,
 * then passes the offset after the last one to ReadCompactKerning.
 */
#include "sheetkit/formats/compact_font_layout.h"

bool ReadCompactRecord(const std::vector<uint8_t> &table, size_t ib, int32_t cbitPixel, CompactRecord *record)
{
    const uint8_t fieldsNibble = table.size() > ibCompactFields ? table[ibCompactFields] : 0;
    size_t inibble = 0;  // from the record's first byte's high nibble on
    for (int32_t ifield = 0; ifield < cfieldCompact; ++ifield) {
        // A set bit gives its field one nibble, a clear one two, bit 0 standing for the width.
        // With 0x1F the five fields take 20 bits, so the pixels begin in the middle of the third
        // byte.
        const size_t cnibble = fieldsNibble >> ifield & 1 ? 1 : 2;
        uint32_t value = 0;
        for (size_t i = 0; i < cnibble; ++i, ++inibble) {
            const size_t ibNibble = ib + inibble / 2;
            if (ibNibble >= table.size())
                return false;
            value = value << 4 | (inibble % 2 == 0 ? table[ibNibble] >> 4 : table[ibNibble] & 0x0Fu);
        }
        record->fields[ifield] = value;
    }
    // A 5 by 7 glyph at 1 bit a pixel, its fields a nibble each, takes 20 + 35 = 55 bits, so 7
    // bytes. Only the fields are known to lie within the table: the caller must compare cb with
    // the bytes left.
    const size_t cbit =
        4 * inibble + size_t{record->fields[0]} * record->fields[1] * static_cast<size_t>(cbitPixel);
    record->cb = (cbit + 7) / 8;
    return true;
}

bool ReadCompactKerning(const std::vector<uint8_t> &table, size_t ib, size_t cglyph,
                        std::vector<CompactKerningEntry> *entries, Fault *fault)
{
    entries->clear();
    // The offset is compared first because the unsigned subtraction would wrap for an ib past the
    // end.
    if (ib > table.size() || table.size() - ib < 2)
        return SetFault(fault, "the compact font's kerning pairs run past the end of its table");
    const size_t cleft = table[ib] | size_t{table[ib + 1]} << 8;
    if (cleft == 0)
        return SetFault(fault, "the compact font's kerning pairs are there but name no glyph");
    ib += 2;
    for (size_t ileft = 0; ileft < cleft; ++ileft) {
        if (table.size() - ib < 3)
            return SetFault(fault, "the compact font's kerning pairs run past the end of its table");
        CompactKerningEntry entry;
        entry.iglyph = table[ib] | size_t{table[ib + 1]} << 8;
        entry.ib = ib;
        const size_t cpair = table[ib + 2];
        if (entry.iglyph >= cglyph || (!entries->empty() && entry.iglyph <= entries->back().iglyph))
            return SetFault(
                fault,
                "the compact font's kerning pairs name glyph %zu of %zu, out of the font or out of "
                "order",
                entry.iglyph + 1, cglyph);
        if (cpair == 0)
            return SetFault(fault, "the compact font's kerning pairs give glyph %zu no pair",
                            entry.iglyph + 1);
        // Two bytes of left glyph, one of count and two for each pair: 4 pairs make 11 bytes.
        entry.cb = 3 + 2 * cpair;
        if (table.size() - ib < entry.cb)
            return SetFault(fault, "the compact font's kerning pairs run past the end of its table");
        size_t iglyphRightBefore = 0;
        for (size_t ipair = 0; ipair < cpair; ++ipair) {
            const uint8_t *pb = table.data() + ib + 3 + 2 * ipair;
            // Bytes 0x34 0xF1 name glyph 0x134; the high nibble, F, is the pixels, here -1.
            const size_t iglyphRight = pb[0] | size_t{pb[1] & 0x0Fu} << 8;
            if (iglyphRight >= cglyph || (ipair != 0 && iglyphRight <= iglyphRightBefore))
                return SetFault(fault,
                                "the compact font's kerning pairs of glyph %zu name glyph %zu of %zu, out of "
                                "the font or out of order",
                                entry.iglyph + 1, iglyphRight + 1, cglyph);
            iglyphRightBefore = iglyphRight;
        }
        ib += entry.cb;
        entries->push_back(entry);
    }
    if (ib != table.size())
        return SetFault(fault, "the compact font's table has %zu bytes past its kerning pairs",
                        table.size() - ib);
    return true;
}
