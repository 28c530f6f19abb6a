// Takes in pixbake's output (photo.inc) as the firmware does and prints the
// array's size and bytes, one a line in decimal.
#include <cstdio>

#define PROGMEM

// clang-format off
const unsigned char img[] PROGMEM =
#include "photo.inc"

int main()
// clang-format on
{
    printf("%lu\n", static_cast<unsigned long>(sizeof img));
    for (unsigned char b : img)
        printf("%u\n", b);
    return 0;
}
