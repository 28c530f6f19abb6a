/*
 * Builds a photo's header text in memory and writes it in one go. The path alone gives the name,
 * which the guard takes through IdentifierSuffix but the array and the object take as it is; so
 * the caller checks it with IsPhotoNameUsable first, as the writer doesn't.
 */
#include "sheetkit/formats/photo_header_file.h"

#include "glyphrake/font_name.h"
#include "glyphrake/font_source_writer.h"
#include "sheetkit/formats/byte_array_file.h"
#include "sheetkit/support/output_file.h"

std::string PhotoName(const std::string &path)
{
    return DeriveFontName(path.c_str(), false);
}

bool IsPhotoNameUsable(const std::string &name)
{
    if (name.empty())
        return false;
    // A leading digit is fine, since the name only ever follows a prefix: "2cats" gives
    // g_photo2cats.
    for (const char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'))
            return false;
    return true;
}

bool WritePhotoHeaderFile(const std::string &path, const std::vector<uint8_t> &rgb, int32_t width,
                          int32_t height, Fault *fault)
{
    std::string bytes;
    if (!ByteArrayText(path, rgb, width, height, &bytes, fault))
        return false;
    const std::string name = PhotoName(path);
    // The guard ends in NAME as it is, as a font header's does, so that photos
    // whose names differ in case alone keep guards of their own.
    const std::string guard = "LCDFONT_PHOTO_" + IdentifierSuffix(name) + "_H";
    const std::string array = "s_imgPhoto" + name;
    // The array comes before the PHOTO object, whose initializer names it.
    std::string text =
        "/* photo \"" + name + "\", " + std::to_string(width) + " x " + std::to_string(height) +
        ": include it after <lcdfont.h> or <lcdfont/font.h> */\n"
        "#ifndef " +
        guard + "\n#define " + guard +
        "\n\n"
        "static const uchar " +
        array + "[] PROGMEM =\n" + bytes + "\nconst PHOTO g_photo" + name + "(" + array + ");\n\n#endif\n";
    // Last, once the whole text is joined, so that every line gets the same ending.
    ToPlatformLineEnds(&text);
    return WriteFileAtomically(path, text, fault);
}
