// A firmware for the ATmega328P at 16 MHz that draws UTF-8 lines through a
// font set (fontset.inc, FONTSET_ID its name) into a 130-column framebuffer
// and sends each over the UART at 115200 baud as fontset_draw prints it:
// "text WIDTH", then the set's line height of rows of WIDTH characters. Then
// "done", and it stops with interrupts off.
#include <lcdfont/font.h>

#include "uart_text.h"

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
    "bad: a\x80"
    "b \xC0\xAF \xED\xA0\x80 \xE2\x82",
};
const uint dxFrame = 130;
const uint dyFrameMost = 24;
uchar s_pbFrame[(dxFrame + 7) / 8 * dyFrameMost];

}  // namespace

int main()
{
    StartUart();

    const FONTSET &set = FONTSET_OBJECT;
    FRAME frame = {s_pbFrame, dxFrame, set.dy < dyFrameMost ? set.dy : dyFrameMost};
    for (const char *szLine : kLines) {
        frame.Clear();
        const uint dx = set.DrawString(frame, 0, 0, szLine, 1);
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

    StopAfterSending();
}
