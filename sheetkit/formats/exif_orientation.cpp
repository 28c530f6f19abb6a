// EXIF data through libexif: only the orientation of the main picture.
#include "sheetkit/formats/exif_orientation.h"

#include <libexif/exif-data.h>

#include <cstring>

int ExifOrientation(const uint8_t *data, size_t size)
{
    // Other APP1 markers (XMP) start otherwise.
    static const unsigned char header[6] = {'E', 'x', 'i', 'f', 0, 0};
    if (size < sizeof header || memcmp(data, header, sizeof header) != 0)
        return orientationUpright;
    ExifData *exif = exif_data_new();
    if (!exif)
        return orientationUpright;
    // Read what the file says, without libexif adding the tags it finds missing.
    exif_data_unset_option(exif, EXIF_DATA_OPTION_FOLLOW_SPECIFICATION);
    // An APP1 marker holds at most 64 kB.
    exif_data_load_data(exif, data, static_cast<unsigned int>(size));
    int orientation = orientationUpright;
    // IFD 0 describes the main picture (IFD 1 the thumbnail).
    const ExifEntry *entry = exif_content_get_entry(exif->ifd[EXIF_IFD_0], EXIF_TAG_ORIENTATION);
    if (entry && entry->format == EXIF_FORMAT_SHORT && entry->components >= 1 && entry->data &&
        entry->size >= 2) {
        const ExifShort value = exif_get_short(entry->data, exif_data_get_byte_order(exif));
        if (value >= 1 && value <= 8)
            orientation = value;
    }
    exif_data_unref(exif);
    return orientation;
}
