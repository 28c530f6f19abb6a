// A firmware for the ATmega328P at 16 MHz that draws a line of text in the
// sample font into a framebuffer in RAM, twice (without and with a
// one-column gap between glyphs), and sends the framebuffer and a few pixels of the
// sample photo over the UART at 115200 baud, as text:
//
//     frame WIDTH HEIGHT
//     HEIGHT lines of WIDTH characters, "#" ink, "." blank
//     photo WIDTH HEIGHT
//     row Y: 16 pixels of row Y (the first, the middle and the last row),
//            in hex, from columns 0, W/16, 2W/16, ...
//     done
//
// Then it stops with interrupts off, which a simulator takes as the end.
#include <lcdfont/font.h>

#include "uart_text.h"

#include "Sans11.inc"  // FONT g_fontSans11

// clang-format off
const uchar s_imgPhoto[] PROGMEM =
#include "photo.inc"

const PHOTO g_photo(s_imgPhoto);
// clang-format on

namespace {

const char kSample[] = "Hello, AVR! 0123 gjpqy";
const uint dxFrame = 128;
const uint dyLine = dyFontSans11;
uchar s_pbFrame[(dxFrame + 7) / 8 * 2 * dyLine];

void SendHex(uchar b)
{
    const char kDigits[] = "0123456789ABCDEF";
    SendByte(kDigits[b >> 4]);
    SendByte(kDigits[b & 15]);
}

void SendSize(const char *szWhat, uint dx, uint dy)
{
    SendString(szWhat);
    SendByte(' ');
    SendNumber(dx);
    SendByte(' ');
    SendNumber(dy);
    SendByte('\n');
}

void SendPhotoRow(uint y)
{
    SendString("row ");
    SendNumber(y);
    SendByte(':');
    for (uint i = 0; i < 16; ++i) {
        SendByte(' ');
        SendHex(g_photo.Px(i * g_photo.Dx() / 16, y));
    }
    SendByte('\n');
}

}  // namespace

int main()
{
    StartUart();

    FRAME frame = {s_pbFrame, dxFrame, 2 * dyLine};
    frame.Clear();
    g_fontSans11.DrawString(frame, 0, 0, kSample, 1);
    g_fontSans11.DrawString(frame, 0, static_cast<int>(dyLine), kSample, 1, INK_ONLY(), 1);

    SendSize("frame", frame.dx, frame.dy);
    for (uint y = 0; y < frame.dy; ++y) {
        for (uint x = 0; x < frame.dx; ++x)
            SendByte(frame.FPixel(x, y) ? '#' : '.');
        SendByte('\n');
    }
    SendSize("photo", g_photo.Dx(), g_photo.Dy());
    SendPhotoRow(0);
    SendPhotoRow(g_photo.Dy() / 2);
    SendPhotoRow(g_photo.Dy() - 1);
    SendString("done\n");

    StopAfterSending();
}
