// Text in RAM and in program memory on the panel, through FONT (Sans11.inc)
// and FONTSET (Text.inc): built with -DTEXT_IN=0, plain strings in RAM; 1,
// avr-libc's PSTR with the _P calls; 2, Arduino's F() with the plain calls.
// Each build must draw the same screen, and the two flash builds must keep
// the text out of RAM.
#include <lcdfont/panel.h>

#include "Sans11.inc"  // FONT g_fontSans11
#include "Text.inc"    // FONTSET g_fontsetText

#if TEXT_IN == 0
#define TEXT(s) s
#define CALL(name) name
#elif TEXT_IN == 1
#define TEXT(s) PSTR(s)
#define CALL(name) name##_P
#else
// As Arduino's WString.h makes it.
#define F(s) (reinterpret_cast<const __FlashStringHelper *>(PSTR(s)))
#define TEXT(s) F(s)
#define CALL(name) name
#endif

PANEL g_panel;

int main()
{
    g_panel.Begin();
    g_panel.Fill(0, 0, 130, 130, 0x03);
    g_fontSans11.CALL(DrawString)(g_panel, 2, 2, TEXT("Hello"), 0xFF, 0x00);
    g_fontSans11.CALL(DrawString)(g_panel, -3, 20, TEXT("gap, ink"), 0xFC, INK_ONLY(), 2);
    const uint dx = g_fontSans11.CALL(DxString)(TEXT("right"), 1);
    g_fontSans11.CALL(DrawString)(g_panel, 130 - static_cast<int>(dx), 40, TEXT("right"), 0xE0, 0x1C, 1);
    g_fontsetText.CALL(DrawString)(g_panel, 2, 60, TEXT("Grüße €"), 0xFF, 0x00, 1);
    g_fontsetText.CALL(DrawString)(g_panel, 2, 80, TEXT("bad \xE2\x82 ü"), 0xFC);
    const uint dxSet = g_fontsetText.CALL(DxString)(TEXT("€€"));
    g_fontsetText.CALL(DrawString)(g_panel, 129 - static_cast<int>(dxSet), 122, TEXT("€€"), 0x1C, 0x00);
}
