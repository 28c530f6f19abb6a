/*
 * Checks two text readers against tables of literal inputs: one turns a command-line argument into
 * a number, the other finds a reserved Windows device name in a path. A failing row prints its
 * input in quotes and the loop goes on.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/decimal_argument.h"
#include "common/platform/windows_device_names.h"

TEST(DecimalArgument, ReadsAsAPlainDecimalConversion)
{
    // White space and one sign may lead, reading stops at the first non-digit, and no digits give
    // 0.
    struct Case {
        const char *text;
        int32_t value;
    } const cases[] = {
        {"7", 7},
        {"  7", 7},
        {"\t\n\v\f\r 7", 7},
        {"+7", 7},
        {"7px", 7},
        {"-2", -2},
        {"0", 0},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {"+x1", 0},
        {"- 1", 0},
        {"4294967297", 1},            // 2^32 + 1 wraps to 1
        {"3000000000", -1294967296},  // wraps into the negative half
        {"-2147483648", INT32_MIN},
        {"2147483648", INT32_MIN},
        {"130", 130},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadDecimalArgument(c.text), c.value) << '"' << c.text << '"';
}

TEST(WindowsDeviceName, NamesTheDeviceWhateverTheExtensionAndCase)
{
    // Only the last path component counts, up to its first dot and without trailing spaces:
    // "nul.tar.gz" gives NUL, "a.nul" nothing.
    struct Case {
        const char *path;
        const char *device;
    } const cases[] = {
        {"NUL.inc", "NUL"},
        {"aux.inc", "AUX"},
        {"CON.png", "CON"},
        {"com1.txt", "COM1"},
        {"C:\\out\\lpt9.raw", "LPT9"},
        {"dir/Prn", "PRN"},
        {"nul.tar.gz", "NUL"},
        {"Aux .txt", "AUX"},
        {"con.", "CON"},
        {"COM\u00B2.inc", "COM\u00B2"},
        {"conout$.txt", "CONOUT$"},
        {"nul-2.inc", ""},
        {"NULL.inc", ""},
        {"com10.txt", ""},
        {"com.txt", ""},
        {"lptx.txt", ""},
        {"console.png", ""},
        {"nul/x.inc", ""},
        {"a.nul", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WindowsDeviceName(c.path), c.device) << '"' << c.path << '"';
}
