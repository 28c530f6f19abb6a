#include "sheetkit/formats/compact_font_layout.h"

bool ReadCompactRecord(const std::vector<uint8_t> &table, size_t ib, int32_t cbitPixel, CompactRecord *record)
{
    const uint8_t fieldsNibble = table.size() > ibCompactFields ? table[ibCompactFields] : 0;
    size_t inibble = 0;  // from the record's first byte's high nibble on
    for (int32_t ifield = 0; ifield < cfieldCompact; ++ifield) {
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
    const size_t cbit =
        4 * inibble + size_t{record->fields[0]} * record->fields[1] * static_cast<size_t>(cbitPixel);
    record->cb = (cbit + 7) / 8;
    return true;
}
