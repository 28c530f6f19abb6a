#include "commands.h"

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
    "  preview FILE [OUT.png] [--text SAMPLE] [--gap N] [--scale N]\n"
    "                        draw glyphrake's or pixbake's output as the firmware would\n"
    "  lint SHEET [mono|proportional] [--allow-empty]\n"
    "                        report what glyphrake accepts silently but draws wrong\n"
    "  chart SHEET [OUT.png] [--scale N]\n"
    "                        draw the sheet with every cell's character and code, or\n"
    "                        list where each code's cell is\n"
    "\n"
    "Sheet files by extension: .raw pixel codes 0 to 3 (glyphrake's input), .png an\n"
    "indexed image, .txt text art (\".\" blank, \"#\" ink, \"+\" frame, \":\" extent).\n"
    "\"sheetkit COMMAND --help\" tells more. Exit status: 0 done, 1 usage mistake (or\n"
    "lint warnings), 2 bad input.\n";

const char kTemplateHelp[] =
    "usage: sheetkit template OUT --cell WxH [--per-band N] [--cells N]\n"
    "                [--digit-width W --ascent A]\n"
    "\n"
    "Writes an empty sheet of N cells (--cells, default 96: the codes 32 to 127),\n"
    "each W x H interior pixels, N of them per band (--per-band, default 16; more\n"
    "than the cells counts as the cells), with frame lines shared between\n"
    "neighbours. The last cell of every band reaches the sheet's last column. With\n"
    "--digit-width and --ascent the space cell gets the extent pixel at column W,\n"
    "row A of its interior (counted from 1), which sets the digit width and the\n"
    "baseline; glyphrake rejects a sheet without it until a cell holds ink. OUT's\n"
    "extension (.raw, .png or .txt) chooses the file form.\n";

const char kConvertHelp[] =
    "usage: sheetkit convert IN OUT\n"
    "\n"
    "Converts a sheet between its file forms, chosen by extension:\n"
    "  .raw  glyphrake's input: one byte per pixel, codes 0 blank, 1 ink, 2 frame,\n"
    "        3 extent; the width is found from the top frame line as glyphrake finds it\n"
    "  .png  indexed PNG whose palette index is the pixel code, palette #FFFFFF blank,\n"
    "        #000000 ink, #808080 frame, #FF0000 extent; read from an indexed PNG\n"
    "        by each entry's colour, in any palette order, or from a grey, RGB or\n"
    "        RGBA PNG in those four opaque colours\n"
    "  .txt  text art, one line per row: \".\" blank, \"#\" ink, \"+\" frame, \":\" extent\n"
    "Every sheet read must pass glyphrake's sheet check. OUT is written through a\n"
    "temporary file beside it, which an interrupted run removes.\n";

const char kPreviewHelp[] =
    "usage: sheetkit preview FILE [OUT.png] [--text SAMPLE] [--gap N] [--scale N]\n"
    "\n"
    "Reads glyphrake's font text or pixbake's byte list (told apart by content),\n"
    "decodes it as the firmware does and draws it: a font as SAMPLE (default: every\n"
    "character from space to the last) at its own glyph widths, a photo in 24-bit\n"
    "colour. Without OUT.png a font is printed as text art (\".\" blank, \"#\" ink).\n"
    "Comments and a UTF-8 byte order mark may stand in front; numbers are read as\n"
    "the compiler reads them (010 is 8). SAMPLE's characters that draw nothing (0\n"
    "columns wide) are named on standard error.\n"
    "--gap puts N blank columns between characters (0 to 255, default 0).\n"
    "--scale draws every pixel N x N times (1 to 64, default 1).\n";

const char kLintHelp[] =
    "usage: sheetkit lint SHEET [mono|proportional] [--allow-empty]\n"
    "\n"
    "Walks the sheet (.raw, .png or .txt) by glyphrake's rules and reports, one line\n"
    "each, what glyphrake accepts without a word: a band whose height differs from\n"
    "the space band's, a digit (in mono mode any glyph) cut off at the digit width or\n"
    "in a cell narrower than it, ink in the space cell, an empty space cell, the\n"
    "empty cells before the last glyph (one line naming their codes), a bitmap past\n"
    "bit 65535. Then a summary.\n"
    "--allow-empty accepts empty cells before the last glyph, as a sparse font has\n"
    "them: they are named in a \"note:\" line instead. A note is no warning; another\n"
    "one comes when every proportional glyph has ink in its first and last column\n"
    "(neighbouring glyphs touch when drawn without a gap).\n"
    "Exit status: 0 clean (notes allowed), 1 warnings, 2 glyphrake would reject the\n"
    "sheet (its own error text on standard error).\n";

const char kChartHelp[] =
    "usage: sheetkit chart SHEET [OUT.png] [--scale N]\n"
    "\n"
    "Walks the sheet (.raw, .png or .txt) by glyphrake's rules and draws it into\n"
    "OUT.png, every sheet pixel N x N times (--scale, 1 to 64, default 8, or less\n"
    "when the chart would pass 1000000 pixels wide or high or 100000000 in all),\n"
    "with each cell's character and hex code above it, the baseline as a blue line\n"
    "and the digit width as a green line in the space and digit cells. The labels\n"
    "are written in sheetkit's sample font Fixed5x7.\n"
    "Without OUT.png it lists each code's cell: the line and column of its first\n"
    "interior pixel in the sheet's text art, counted from 1 as an editor shows\n"
    "them, and \"empty\" for a cell without counted pixels.\n";
