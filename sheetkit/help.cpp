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
    "  preview FILE [OUT.png] [--text SAMPLE] [--scale N]\n"
    "                        draw glyphrake's or pixbake's output as the firmware would\n"
    "  lint SHEET [mono|proportional]\n"
    "                        report what glyphrake accepts silently but draws wrong\n"
    "  import FONT OUT [--size PX] [--hinting auto|font|none] [--spacing advance|ink]\n"
    "                [--per-band N] [--put CODE=U+XXXX ...]\n"
    "                        draw a sheet from a TrueType, OpenType, BDF or PCF font\n"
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
    "each W x H interior pixels, N of them per band (--per-band, default 16), with\n"
    "frame lines shared between neighbours. The last cell of every band reaches the\n"
    "sheet's last column. With --digit-width and --ascent the space cell gets the\n"
    "extent pixel at column W, row A of its interior (counted from 1), which sets the\n"
    "digit width and the baseline; glyphrake rejects a sheet without it until a cell\n"
    "holds ink. OUT's extension (.raw, .png or .txt) chooses the file form.\n";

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

const char kPreviewHelp[] =
    "usage: sheetkit preview FILE [OUT.png] [--text SAMPLE] [--scale N]\n"
    "\n"
    "Reads glyphrake's font text or pixbake's byte list (told apart by content),\n"
    "decodes it as the firmware does and draws it: a font as SAMPLE (default: every\n"
    "character from space to the last) at its own glyph widths, a photo in 24-bit\n"
    "colour. Without OUT.png a font is printed as text art (\".\" blank, \"#\" ink).\n"
    "--scale draws every pixel N x N times (1 to 64, default 1).\n";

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

const char kImportHelp[] =
    "usage: sheetkit import FONT OUT [--size PX] [--hinting auto|font|none]\n"
    "                [--spacing advance|ink] [--per-band N] [--put CODE=U+XXXX ...]\n"
    "\n"
    "Draws a sheet of the codes 32 to 127 from a font that FreeType reads (.ttf,\n"
    ".otf, .ttc, .bdf, .pcf, .pcf.gz), one bit a pixel as FreeType renders it.\n"
    "--size is the em height in pixels (4 to 64), needed for a scalable font; a\n"
    "bitmap font uses its strike (--size picks one when there are several) and is\n"
    "never scaled. --hinting: FreeType's auto-hinter (default), the font's own\n"
    "hinting, or none. Bands are ascent + descent rows, grown so that no glyph\n"
    "pixel is cut; the space cell's extent pixel sets the digit width (the widest\n"
    "digit's advance) and the baseline. --spacing advance (default) keeps each\n"
    "glyph's advance with extent pixels on the baseline row; --spacing ink lets\n"
    "glyphrake trim every glyph to its ink. --put 127=U+00B0 puts another code\n"
    "point's glyph at a code from 33 to 127 (127 stays empty otherwise). A code\n"
    "point the font lacks leaves its cell empty and is named on standard error,\n"
    "followed by a summary line. --per-band as for template (default 16). OUT's\n"
    "extension (.raw, .png or .txt) chooses the file form.\n";
