// A firmware that sends the panel's controller a command stream it would
// not take, chosen with -DFAULT=N, its 9-bit words clocked by hand on the
// default pins (SCK PB5, MOSI PB3, CS PB1, RESET PB0), at 16 MHz:
//   0  none: a window and one pixel after a proper set-up (PCF8833)
//   1  RAMWR before any window
//   2  a window past the RAM's last column
//   3  data clocked while chip select is high
//   4  a pixel while the controller still sleeps
//   5  as 4 for the S1D15G00
//   6  RESET low for 1 ms
//   7  the first word 1 ms after RESET rose
//   8  RESET driven high at once, never low
//   9  DISPON 1 ms after SLEEPOUT
//  10  a NOP inside RAMWR, then a pixel
//  11  none: the S1D15G00's set-up, a window and one pixel
//  12  as 11 without PWRCTR
//  13  as 11 without VOLCTR
//  14  as 11 without OSCON
//  15  as 11 with PWRCTR 0x07 (one supply off)
//  16  as 11 with DISON 1 ms after SLPOUT
//  17  as 0 with every word in a chip-select pulse of its own, SLEEPOUT's
//      split by chip select rising after its fourth bit
#include <avr/io.h>

typedef unsigned char uchar;

#define WAIT_MS(ms) __builtin_avr_delay_cycles(16000UL * (ms))

namespace {

void Word(bool fData, uchar b)
{
    const unsigned w = (fData ? 0x100u : 0u) | b;
    if (FAULT == 17)
        PORTB &= static_cast<uchar>(~_BV(PB1));
    for (unsigned mask = 0x100; mask != 0; mask >>= 1) {
        if (FAULT == 17 && b == 0x11 && !fData && mask == 0x10) {
            PORTB |= _BV(PB1);
            PORTB &= static_cast<uchar>(~_BV(PB1));
        }
        if (w & mask)
            PORTB |= _BV(PB3);
        else
            PORTB &= static_cast<uchar>(~_BV(PB3));
        PORTB |= _BV(PB5);
        PORTB &= static_cast<uchar>(~_BV(PB5));
    }
    if (FAULT == 17)
        PORTB |= _BV(PB1);
}

void Command(uchar b)
{
    Word(false, b);
}
void Data(uchar b)
{
    Word(true, b);
}

void Window(uchar caset, uchar paset, uchar xFirst, uchar xLast)
{
    Command(caset);
    Data(xFirst);
    Data(xLast);
    Command(paset);
    Data(0);
    Data(0);
}

void ColourTable(uchar rgbset)
{
    Command(rgbset);
    for (uchar i = 0; i < 20; ++i)
        Data(i < 16 ? static_cast<uchar>(i % 8 * 2) : static_cast<uchar>((i - 16) * 5));
}

void Pcf8833()
{
    if (FAULT != 4)
        Command(0x11);  // SLEEPOUT
    if (FAULT == 9)
        WAIT_MS(1);
    else
        WAIT_MS(20);
    Command(0x3A);  // COLMOD: 8 bits a pixel
    Data(0x02);
    ColourTable(0x2D);
    if (FAULT != 1)
        Window(0x2A, 0x2B, FAULT == 2 ? 128 : 0, FAULT == 2 ? 132 : 0);
    Command(0x2C);  // RAMWR
    Data(0xFF);
    if (FAULT == 10) {
        Command(0x00);  // NOP
        Data(0xFF);
    }
    Command(0x29);  // DISPON
}

void S1d15g00()
{
    if (FAULT != 5) {
        Command(0xCA);  // DISCTL
        Data(0x00);
        Data(0x20);
        Data(0x00);
        Command(0xBB);  // COMSCN
        Data(0x01);
        if (FAULT != 14)
            Command(0xD1);  // OSCON
        Command(0x94);      // SLPOUT
        if (FAULT != 12) {
            Command(0x20);  // PWRCTR
            Data(FAULT == 15 ? 0x07 : 0x0F);
        }
        Command(0xA7);  // DISINV
    }
    Command(0xBC);  // DATCTL: 8-bit colour
    Data(0x00);
    Data(0x00);
    Data(0x01);
    if (FAULT != 13 && FAULT != 5) {
        Command(0x81);  // VOLCTR
        Data(0x24);
        Data(0x03);
    }
    ColourTable(0xCE);
    Window(0x15, 0x75, 0, 0);
    Command(0x5C);  // RAMWR
    Data(0xFF);
    if (FAULT == 16)
        WAIT_MS(1);
    else
        WAIT_MS(120);
    Command(0xAF);  // DISON
}

}  // namespace

int main()
{
    PORTB = _BV(PB1) | (FAULT == 8 ? _BV(PB0) : 0);
    DDRB = _BV(PB5) | _BV(PB3) | _BV(PB1) | _BV(PB0);
    if (FAULT != 8) {
        WAIT_MS(FAULT == 6 ? 1 : 10);
        PORTB |= _BV(PB0);
        WAIT_MS(FAULT == 7 ? 1 : 20);
    }
    if (FAULT == 3) {
        Data(0x00);
        return 0;
    }
    PORTB &= static_cast<uchar>(~_BV(PB1));
    if (FAULT == 5 || (FAULT >= 11 && FAULT <= 16))
        S1d15g00();
    else
        Pcf8833();
    PORTB |= _BV(PB1);
}
