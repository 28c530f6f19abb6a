// A firmware that sends the panel's controller a command stream it would
// not take, chosen with -DFAULT=N, its 9-bit words clocked by hand on the
// default pins (SCK PB5, MOSI PB3, CS PB1, RESET PB0):
//   0  none: a window and one pixel after a proper set-up (PCF8833)
//   1  RAMWR before any window
//   2  a window past the RAM's last column
//   3  data clocked while chip select is high
//   4  a pixel while the controller still sleeps
//   5  as 4 for the S1D15G00
#include <avr/io.h>

typedef unsigned char uchar;

namespace {

void Word(bool fData, uchar b)
{
    const unsigned w = (fData ? 0x100u : 0u) | b;
    for (unsigned mask = 0x100; mask != 0; mask >>= 1) {
        if (w & mask)
            PORTB |= _BV(PB3);
        else
            PORTB &= static_cast<uchar>(~_BV(PB3));
        PORTB |= _BV(PB5);
        PORTB &= static_cast<uchar>(~_BV(PB5));
    }
}

void Command(uchar b) { Word(false, b); }
void Data(uchar b) { Word(true, b); }

}  // namespace

int main()
{
    PORTB = _BV(PB1) | _BV(PB0);
    DDRB = _BV(PB5) | _BV(PB3) | _BV(PB1) | _BV(PB0);
    if (FAULT == 3) {
        Data(0x00);
        return 0;
    }
    PORTB &= static_cast<uchar>(~_BV(PB1));
#if FAULT == 5
    Command(0xBC);  // DATCTL: 8-bit colour
    Data(0x00);
    Data(0x00);
    Data(0x01);
    Command(0x15);
    Data(0);
    Data(0);
    Command(0x75);
    Data(0);
    Data(0);
    Command(0x5C);
    Data(0xFF);
#else
    if (FAULT != 4)
        Command(0x11);  // SLEEPOUT
    Command(0x3A);      // COLMOD: 8 bits a pixel
    Data(0x02);
    Command(0x2D);      // RGBSET
    for (uchar i = 0; i < 20; ++i)
        Data(i < 16 ? static_cast<uchar>(i % 8 * 2) : static_cast<uchar>((i - 16) * 5));
    if (FAULT != 1) {
        Command(0x2A);  // CASET
        Data(FAULT == 2 ? 128 : 0);
        Data(FAULT == 2 ? 132 : 0);
        Command(0x2B);  // PASET
        Data(0);
        Data(0);
    }
    Command(0x2C);  // RAMWR
    Data(0xFF);
    Command(0x29);  // DISPON
#endif
    PORTB |= _BV(PB1);
}
