// glyphrake's output (font.inc) taken in by an AVR firmware source.
#include <avr/pgmspace.h>

typedef unsigned int uint;
typedef unsigned char uchar;

class FONT {
public:
    FONT(uint dy, uint cch, const uchar *apx, const uint *mpchx);
};

#include "font.inc"
