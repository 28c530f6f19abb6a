/*
 * Holds the usage texts as plain string arrays, with no logic of its own. The general text lists
 * the commands and the exit statuses, and the others each cover one command in detail. main.cpp
 * prints the general one on standard output's help path through PrintHelp, or on standard error
 * when no command is given. A const array at namespace scope has internal linkage unless an extern
 * declaration precedes it, so the include has to stay above the definitions for other files to
 * link to them.
 */
#include "commands.h"

// Run writes this text with fputs, which adds no newline, so the last line has to carry its own.
// It is not a format string there, so a percent sign would print as it stands. The option lists
// repeat those of the detailed texts below and have to change with them.
const char kOverviewHelp[] =
    "usage: sheetkit COMMAND [ARGUMENTS]\n"
    "\n"
    "Draws, converts, previews and checks glyphrake's font sheets and the\n"
    "converters' output.\n"
    "\n"
    "commands:\n"
    "  template OUT --cell WxH [--per-band N] [--cells N] [--digit-width W --ascent A]\n"
    "                        write an empty, framed sheet\n"
    "  convert IN OUT        convert a sheet between .raw, .png and .txt\n"
    "  preview FILE [OUT.png] [--text SAMPLE] [--scale N]\n"
    "                        draw glyphrake's or pixbake's output as the firmware would\n"
    "  lint SHEET [mono|proportional]\n"
    "                        report what glyphrake accepts silently but draws wrong\n"
    "  photo IN OUT.raw (--size WxH | --fit WxH) [--crop] [--dither METHOD]\n"
    "        [--background #RRGGBB] [--linear|--no-linear]\n"
    "                        make pixbake's input from a PNG or JPEG, dithered to 3-3-2\n"
    "\n"
    "Sheet files by extension: .raw pixel codes 0 to 3 (glyphrake's input), .png an\n"
    "indexed image, .txt text art (\".\" blank, \"#\" ink, \"+\" frame, \":\" extent).\n"
    "\"sheetkit COMMAND --help\" tells more. Exit status: 0 done, 1 usage mistake (or\n"
    "lint warnings), 2 bad input.\n";

// With the defaults, 96 cells at 16 per band make 6 bands. With --cells 20 the second band holds
// only 4 cells, and the fourth is the one that reaches the sheet's last column.
const char kTemplateHelp[] =
    "usage: sheetkit template OUT --cell WxH [--per-band N] [--cells N]\n"
    "                [--digit-width W --ascent A]\n"
    "\n"
    "Writes an empty sheet of N cells (--cells, default 96: the codes 32 to 127),\n"
    "each W x H interior pixels, N of them per band (--per-band, default 16), with\n"
    "frame lines shared between neighbours. The last cell of every band reaches the\n"
    "sheet's last column. With --digit-width and --ascent the space cell gets the\n"
    "extent pixel at column W, row A of its interior (counted from 1), which sets the\n"
    "digit width and the baseline; glyphrake rejects a sheet without it until a cell\n"
    "holds ink. OUT's extension (.raw, .png or .txt) chooses the file form.\n";

// The four colours are those of kSheetPalette in png_io.cpp, in code order, and RowToCodes spells
// them out again in its error messages. A changed colour has to be changed in all these places.
const char kConvertHelp[] =
    "usage: sheetkit convert IN OUT\n"
    "\n"
    "Converts a sheet between its file forms, chosen by extension:\n"
    "  .raw  glyphrake's input: one byte per pixel, codes 0 blank, 1 ink, 2 frame,\n"
    "        3 extent; the width is found from the top frame line as glyphrake finds it\n"
    "  .png  indexed PNG whose palette index is the pixel code, palette #FFFFFF blank,\n"
    "        #000000 ink, #808080 frame, #FF0000 extent; read from an indexed PNG\n"
    "        (index = code) or a grey, RGB or RGBA PNG in those four opaque colours\n"
    "  .txt  text art, one line per row: \".\" blank, \"#\" ink, \"+\" frame, \":\" extent\n"
    "Every sheet read must pass glyphrake's sheet check.\n";

// A leading "{" is what marks pixbake's list (IsPhotoText), and ExpandColour gives the 24-bit
// colours.
const char kPreviewHelp[] =
    "usage: sheetkit preview FILE [OUT.png] [--text SAMPLE] [--scale N]\n"
    "\n"
    "Reads glyphrake's font text or pixbake's byte list (told apart by content),\n"
    "decodes it as the firmware does and draws it: a font as SAMPLE (default: every\n"
    "character from space to the last) at its own glyph widths, a photo in 24-bit\n"
    "colour. Without OUT.png a font is printed as text art (\".\" blank, \"#\" ink).\n"
    "--scale draws every pixel N x N times (1 to 64, default 1).\n";

// Status 1 means warnings here but a usage mistake in the general text, so a script can't tell the
// two apart by the status alone. Bits 0 to 65535 fill 8192 bytes of bitmap.
const char kLintHelp[] =
    "usage: sheetkit lint SHEET [mono|proportional]\n"
    "\n"
    "Walks the sheet (.raw, .png or .txt) by glyphrake's rules and reports, one line\n"
    "each, what glyphrake accepts without a word: a band whose height differs from\n"
    "the space band's, a digit (in mono mode any glyph) cut off at the digit width or\n"
    "in a cell narrower than it, ink in the space cell, an empty space cell, an empty\n"
    "cell before the last glyph, a bitmap past bit 65535. Then a summary.\n"
    "Exit status: 0 clean, 1 warnings, 2 glyphrake would reject the sheet (its own\n"
    "error text on standard error).\n";

// The stated defaults mirror the initial values in DitherOptions (Floyd-Steinberg, linear) and
// DecodeRequest (white background), so both sides have to change together. --no-linear affects
// only the dithering, because ScaleRegion works in linear light either way, and with --dither none
// it changes nothing. As an example of --fit, a 400 x 200 picture within 100 x 100 becomes 100 x
// 50.
const char kPhotoHelp[] =
    "usage: sheetkit photo IN OUT.raw (--size WxH | --fit WxH) [--crop]\n"
    "                [--dither floyd-steinberg|ordered|none] [--background #RRGGBB]\n"
    "                [--linear|--no-linear]\n"
    "\n"
    "Reads a PNG (any colour type, depth, transparency, interlacing) or a JPEG,\n"
    "scales it in linear light and writes the raw RGB file pixbake reads, holding\n"
    "only the 256 colours of the LCD's 3-3-2 bytes as 8-bit values that pixbake maps\n"
    "back exactly. Then prints the pixbake command to run.\n"
    "  --size WxH     exactly that size (1 to 130 each), the aspect changed if need be\n"
    "  --crop         with --size: first crop to the size's aspect, centred\n"
    "  --fit WxH      the largest size within W x H that keeps the aspect\n"
    "  --dither M     floyd-steinberg (default: serpentine error diffusion), ordered\n"
    "                 (8 x 8 Bayer, steady in animations) or none (nearest colour)\n"
    "  --background C colour under transparent pixels (default #FFFFFF)\n"
    "  --linear       measure and spread the error in linear light (default);\n"
    "  --no-linear    in sRGB values\n"
    "Exit status: 0 done, 1 usage mistake, 2 unreadable or undecodable input, or\n"
    "OUT not written (nothing is written then).\n";
