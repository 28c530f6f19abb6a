// The panel tests' screens: 130 x 130 bytes of 3-3-2 colour, rows from the
// top; what sheetkit preview draws painted onto one; the colours a screen
// shows through the panel's colour table; and a comparison that names the
// pixels that differ.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

const int dxyPanel = 130;
typedef std::vector<uint8_t> Screen;

// Text art from sheetkit preview, "#" ink, "." blank, painted with its
// top-left corner at (x, y): ink in colourInk, blank in colourBack (or left
// as it is when colourBack < 0). Whatever falls off the screen is left out.
void PaintArt(Screen *screen, const std::vector<std::string> &art, int x, int y, int colourInk,
              int colourBack);
// A photo's 3-3-2 bytes, dx a row, painted likewise.
void PaintPhoto(Screen *screen, const std::vector<uint8_t> &photo, int dx, int x, int y);

// sheetkit preview's text art of the string in the font (glyphrake's text
// in fontInc), with dxGap blank columns between glyphs.
std::vector<std::string> PreviewArt(const std::string &sheetkit, const std::string &fontInc,
                                    const std::string &text, int dxGap);
// sheetkit preview's PNG of pixbake's text, each colour taken back to its
// 3-3-2 byte; dx is set to its width.
std::vector<uint8_t> PreviewPhoto(const std::string &sheetkit, const std::string &photoInc,
                                  const std::string &dir, int *dx);

// An RGB PNG's pixels, three bytes each; empty when it cannot be read.
std::vector<uint8_t> ReadRgbPng(const std::string &path, int *dx, int *dy);
// The colour the panel shows for a 3-3-2 byte: red and green level L as
// round(L x 15 / 7), blue L x 5, on a 4-bit scale, times 17.
void PanelColour(uint8_t b, uint8_t *rgb);

// Equal, or the pixels that differ, at most 20 of them, "(x, y)" each.
::testing::AssertionResult SameScreen(const Screen &got, const Screen &expected);
// The pixels in which the two screens differ.
std::vector<std::pair<int, int>> DifferingPixels(const Screen &a, const Screen &b);
