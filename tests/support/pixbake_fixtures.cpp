/*
 * Makes the input bytes and the expected failure text for pixbake tests. The text is fixed apart
 * from the build line, which BuiltOnLine reads from the tool itself.
 */
#include "tests/support/pixbake_fixtures.h"

#include "tests/support/run_tool.h"

std::string Photo(const std::vector<uint32_t> &pixels)
{
    std::string bytes;
    for (uint32_t rgb : pixels) {
        bytes += static_cast<char>(rgb >> 16 & 0xFF);
        bytes += static_cast<char>(rgb >> 8 & 0xFF);
        bytes += static_cast<char>(rgb & 0xFF);
    }
    return bytes;
}

std::string PixbakeFailure(const std::string &message)
{
    // Static, so the tool is run for it once per test process. The line brings its own newline, so
    // the "\n" after it makes a blank line.
    static const std::string builtOn = BuiltOnLine(PIXBAKE_PATH);
    return "\n"
           "pixbake, the photo converter, by the LCD firmware tools team\n"
           "Copyright (C) 2026 the LCD firmware tools team. Free for any firmware build.\n" +
           builtOn +
           "\n"
           "usage: pixbake width height file\n"
           "\n"
           "ERROR: " +
           message + "\n";
}
