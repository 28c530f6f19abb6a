// The names Windows keeps for its devices.
#pragma once

#include <string>

// The device a path's last name stands for on Windows, in capitals: CON, PRN,
// AUX, NUL, COM0 to COM9 and LPT0 to LPT9 (also with a superscript 1, 2 or 3),
// CONIN$ and CONOUT$, in any case, with any extension and with trailing dots
// and blanks: "NUL.inc", "aux.txt" and "Com1 .tar.gz" name devices. Empty
// for the name of a file.
std::string WindowsDeviceName(const std::string &path);

// On Windows the device a path names, as WindowsDeviceName says; on Linux,
// where these are names of files, always empty.
std::string DeviceNameHere(const std::string &path);
