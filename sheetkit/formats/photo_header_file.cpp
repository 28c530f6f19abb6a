#include "formats/photo_header_file.h"

#include <strings.h>

#include "font_name.h"
#include "formats/byte_array_file.h"
#include "support/output_file.h"

bool IsPhotoHeaderPath(const std::string &path)
{
    const std::string::size_type dot = path.rfind('.');
    return dot != std::string::npos && path.find('/', dot) == std::string::npos &&
           strcasecmp(path.c_str() + dot, ".h") == 0;
}

std::string PhotoName(const std::string &path) { return DeriveFontName(path.c_str(), false); }

bool IsPhotoNameUsable(const std::string &name)
{
    if (name.empty())
        return false;
    for (const char ch : name)
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_'))
            return false;
    return true;
}

namespace {

// The include guard's macro: NAME in capitals, anything but a letter or digit
// as an underscore.
std::string GuardName(const std::string &name)
{
    std::string guard = "LCDFONT_PHOTO_";
    for (const char ch : name) {
        if (ch >= 'a' && ch <= 'z')
            guard += static_cast<char>(ch - 'a' + 'A');
        else if ((ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9'))
            guard += ch;
        else
            guard += '_';
    }
    return guard + "_H";
}

}  // namespace

bool WritePhotoHeaderFile(const std::string &path, const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                          Fault *fault)
{
    std::string bytes;
    if (!ByteArrayText(path, rgb, width, height, &bytes, fault))
        return false;
    const std::string name = PhotoName(path);
    const std::string guard = GuardName(name);
    const std::string array = "s_imgPhoto" + name;
    std::string text = "/* photo \"" + name + "\", " + std::to_string(width) + " x " + std::to_string(height) +
                       ": include it after <lcdfont.h> or <lcdfont/font.h> */\n"
                       "#ifndef " + guard + "\n#define " + guard + "\n\n"
                       "static const uchar " + array + "[] PROGMEM =\n" +
                       bytes + "\nconst PHOTO g_photo" + name + "(" + array + ");\n\n#endif\n";
    ToPlatformLineEnds(&text);
    return WriteFileAtomically(path, text, fault);
}
