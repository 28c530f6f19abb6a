/*
 * Cuts a path down to its last name without extension, capitalises it and compares it with the
 * reserved names; an empty result means no match.
 */
#include "common/platform/windows_device_names.h"

#include <cctype>

std::string WindowsDeviceName(const std::string &path)
{
    // The colon separates too, so "C:nul.txt" leaves "nul.txt".
    const size_t slash = path.find_last_of("\\/:");
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    // The system drops what follows the first dot, and then trailing blanks.
    name = name.substr(0, name.find('.'));
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    std::string upper;
    // A plain char may be negative, which toupper does not accept, hence the cast.
    for (char c : name)
        upper += static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (upper == "CON" || upper == "PRN" || upper == "AUX" || upper == "NUL" || upper == "CONIN$" ||
        upper == "CONOUT$")
        return upper;
    if (upper.size() >= 4 && (upper.compare(0, 3, "COM") == 0 || upper.compare(0, 3, "LPT") == 0)) {
        const std::string number = upper.substr(3);
        // Exactly one digit may follow, so "COM10" gives no match; a superscript can take several
        // bytes, so it is compared as a string.
        if ((number.size() == 1 && isdigit(static_cast<unsigned char>(number[0]))) || number == "\u00B9" ||
            number == "\u00B2" || number == "\u00B3")
            return upper;
    }
    return "";
}

std::string DeviceNameHere(const std::string &path)
{
#ifdef _WIN32
    return WindowsDeviceName(path);
#else
    (void)path;
    return "";
#endif
}
