// A firmware for the ATmega328P at 16 MHz that draws UTF-8 lines through a
// font set (fontset.inc, FONTSET_ID its name) into a 130-column framebuffer
// and sends each over the UART at 115200 baud as fontset_draw prints it:
// "text WIDTH", then the set's line height of rows of WIDTH characters. Then
// "done", and it stops with interrupts off.
#include <avr/interrupt.h>
#include <avr/io.h>
#include <avr/sleep.h>

#include <lcdfont/font.h>

#include "fontset.inc"

#define PASTE2(a, b) a##b
#define PASTE(a, b) PASTE2(a, b)
#define FONTSET_OBJECT PASTE(g_fontset, FONTSET_ID)

namespace {

// Keep in step with the test.
const char *const kLines[] = {
    "Grüße aus Köln!",
    "Ça va? Łódź čšž ñ",
    "Привет, Ελλάδα!",
    "21 °C, 5 € ş ğ",
    "bad: a\x80" "b \xC0\xAF \xED\xA0\x80 \xE2\x82",
};
const uint dxFrame = 130;
const uint dyFrameMost = 24;
uchar s_pbFrame[(dxFrame + 7) / 8 * dyFrameMost];

void SendByte(char ch)
{
    while (!(UCSR0A & _BV(UDRE0))) {
    }
    UDR0 = static_cast<uchar>(ch);
}

void SendString(const char *sz)
{
    while (*sz)
        SendByte(*sz++);
}

void SendNumber(uint n)
{
    char sz[6];
    char *pch = sz + sizeof sz;
    *--pch = '\0';
    do {
        *--pch = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    SendString(pch);
}

}  // namespace

int main()
{
    UCSR0A = _BV(U2X0);
    UBRR0 = 16;
    UCSR0B = _BV(TXEN0);
    UCSR0C = _BV(UCSZ01) | _BV(UCSZ00);

    const FONTSET &set = FONTSET_OBJECT;
    FRAME frame = {s_pbFrame, dxFrame, set.dy < dyFrameMost ? set.dy : dyFrameMost};
    for (const char *szLine : kLines) {
        frame.Clear();
        const uint dx = set.DrawString(frame, 0, 0, szLine);
        SendString("text ");
        SendNumber(dx);
        SendByte('\n');
        for (uint y = 0; y < frame.dy; ++y) {
            for (uint x = 0; x < dx && x < frame.dx; ++x)
                SendByte(frame.FPixel(x, y) ? '#' : '.');
            SendByte('\n');
        }
    }
    SendString("done\n");

    while (!(UCSR0A & _BV(TXC0))) {
    }
    cli();
    sleep_enable();
    sleep_cpu();
}
