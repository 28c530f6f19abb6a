/*
 * Defines the help texts, one for the whole tool and one for each command, as plain constants.
 * RunChart and RunConvert hand theirs to PrintHelp when "--help" was given, and fputs writes it
 * unchanged: a percent sign needs no doubling, and no line end is added. Adjacent literals join
 * without a break, so each line carries its own. The header has to be included first, since a
 * const array is private to its source unless an extern declaration precedes it.
 */
#include "commands/help_texts.h"

// The synopses here are repeated in the commands' own texts, so a changed option has to be edited
// in both. Status 1 has two meanings because exitUsage and exitWarnings share that value; a script
// that runs lint cannot tell them apart by the status alone.
const char kOverviewHelp[] =
    "usage: sheetkit COMMAND [ARGUMENTS]\n"
    "\n"
    "Draws empty font sheets, converts them between file forms, lints and charts\n"
    "them, previews what glyphrake and pixbake wrote, imports sheets from fonts and\n"
    "makes pixbake's input from photos.\n"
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
    "  import FONT OUT [--size PX] [--hinting auto|font|none] [--spacing advance|ink]\n"
    "                [--per-band N] [--put CODE=U+XXXX ...]\n"
    "                        draw a sheet from a TrueType, OpenType, BDF or PCF font\n"
    "  photo IN OUT.raw (--size WxH | --fit WxH) [--crop] [--dither METHOD]\n"
    "        [--background #RRGGBB] [--linear|--no-linear]\n"
    "                        make pixbake's input from a PNG or JPEG, dithered to 3-3-2\n"
    "\n"
    "Sheet files by extension: .raw pixel codes 0 to 3 (glyphrake's input), .png an\n"
    "indexed image, .txt text art (\".\" blank, \"#\" ink, \"+\" frame, \":\" extent).\n"
    "\"sheetkit COMMAND --help\" tells more. Exit status: 0 done, 1 usage mistake (or\n"
    "lint warnings), 2 bad input.\n";

// The default of 96 cells is the count of codes from 32 to 127, which makes six bands of 16. Ten
// cells with the default band length make a single band. Digit width and ascent share one bracket
// because together they place one pixel: W 5 and A 7 mean the fifth column of the seventh row.
const char kTemplateHelp[] =
    "usage: sheetkit template OUT --cell WxH [--per-band N] [--cells N]\n"
    "                [--digit-width W --ascent A]\n"
    "\n"
    "Writes an empty sheet of framed cells, in the form OUT's extension names\n"
    "(.raw, .png or .txt).\n"
    "  --cell WxH      each cell's interior, W x H pixels\n"
    "  --cells N       how many cells, 1 to 96 (default 96: the codes 32 to 127)\n"
    "  --per-band N    cells per band (default 16; more than the cells: one band)\n"
    "  --digit-width W the space cell's extent pixel at column W: the digit width\n"
    "  --ascent A      ... and at row A: the baseline (both counted from 1)\n"
    "See sheetkit(1) for the details.\n";

// The codes, colours and characters are listed in the same order, so code 1 is #000000 and "#".
// RunConvert accepts exactly two file names and no option besides "--help".
const char kConvertHelp[] =
    "usage: sheetkit convert IN OUT\n"
    "\n"
    "Converts a sheet between its file forms, chosen by extension: .raw (glyphrake's\n"
    "input: codes 0 blank, 1 ink, 2 frame, 3 extent), .png (the palette #FFFFFF,\n"
    "#000000, #808080, #FF0000 in any palette order or as RGB) and .txt (text art:\n"
    "\".\" blank, \"#\" ink, \"+\" frame, \":\" extent). Every sheet read must pass\n"
    "glyphrake's sheet check. See sheetkit(1) for the details.\n";

// Scale has the same range as in chart but starts from 1 instead of 8. At 64, a picture of 8 x 8
// pixels comes out as 512 x 512.
const char kPreviewHelp[] =
    "usage: sheetkit preview FILE [OUT.png] [--text SAMPLE] [--gap N] [--scale N]\n"
    "\n"
    "Draws glyphrake's font text or pixbake's byte list (told apart by content) as\n"
    "the firmware decodes it: a font as text art on standard output, or either as\n"
    "OUT.png.\n"
    "  --text SAMPLE  the text a font draws (default: every character it holds)\n"
    "  --gap N        blank columns between characters, 0 to 255 (default 0)\n"
    "  --scale N      every pixel N x N times, 1 to 64 (default 1)\n"
    "See sheetkit(1) for the details.\n";

// Notes leave the status at 0, so --allow-empty turns a 1 into a 0 when such empty cells were the
// sole cause of warnings.
const char kLintHelp[] =
    "usage: sheetkit lint SHEET [mono|proportional] [--allow-empty]\n"
    "\n"
    "Walks the sheet (.raw, .png or .txt) by glyphrake's rules and reports, a line\n"
    "each, what glyphrake accepts without a word but draws wrong, then a summary.\n"
    "  mono|proportional  the mode glyphrake will convert in (default proportional)\n"
    "  --allow-empty      empty cells before the last glyph are a note, not a warning\n"
    "Exit status: 0 clean (notes allowed), 1 warnings, 2 glyphrake would reject the\n"
    "sheet (its own error text on standard error). See sheetkit(1) for the details.\n";

// The default of 8 is scaleDefault in the chart command, and "less for a large sheet" is the
// stepping down in MakeChart. That applies when --scale is absent; a given scale that is too large
// is refused. Counting from 1 agrees with what ListCells prints.
const char kChartHelp[] =
    "usage: sheetkit chart SHEET [OUT.png] [--scale N]\n"
    "\n"
    "Draws the sheet (.raw, .png or .txt) into OUT.png with each cell's character\n"
    "and code, the baseline and the digit width; without OUT.png lists where each\n"
    "code's cell is in the sheet's text art (line and column, from 1).\n"
    "  --scale N  every sheet pixel N x N times, 1 to 64 (default 8, less for a\n"
    "             large sheet)\n"
    "See sheetkit(1) for the details.\n";

// With codes 32 to 127 drawn and --put taking 33 to 127, the space is the one code whose glyph
// cannot be replaced. --mode concerns the .inc text alone.
const char kImportHelp[] =
    "usage: sheetkit import FONT OUT [--size PX] [--hinting auto|font|none]\n"
    "                [--spacing advance|ink] [--per-band N] [--put CODE=U+XXXX ...]\n"
    "                [--mode mono|proportional]\n"
    "\n"
    "Draws a sheet of the codes 32 to 127 from a font that FreeType reads (.ttf,\n"
    ".otf, .ttc, .bdf, .pcf, .pcf.gz), one bit a pixel, in the form OUT's extension\n"
    "names (.raw, .png or .txt); OUT.inc is the text glyphrake writes for it.\n"
    "  --size PX        the em height in pixels, 4 to 64 (a bitmap font: its strike)\n"
    "  --hinting H      auto (FreeType's auto-hinter, default), font (its own), none\n"
    "  --spacing S      advance (each glyph keeps its advance, default) or ink\n"
    "  --per-band N     cells per band (default 16)\n"
    "  --put CODE=U+XX  another character's glyph at a code from 33 to 127\n"
    "  --mode M         for OUT.inc: mono or proportional (default)\n"
    "See sheetkit(1) for the details.\n";

// The limit of 130 is the one CheckPhotoInput enforces for pixbake, which also wants three bytes a
// pixel: 130 x 130 makes a file of 50700 bytes. For a photo of 400 x 200, --fit 100x100 gives 100
// x 50, --size 100x100 squeezes it, and --crop with that size first cuts out the middle 200 x 200.
const char kPhotoHelp[] =
    "usage: sheetkit photo IN OUT.raw|OUT.inc (--size WxH | --fit WxH) [--crop]\n"
    "                [--dither floyd-steinberg|ordered|none] [--background #RRGGBB]\n"
    "                [--linear|--no-linear]\n"
    "\n"
    "Reads a PNG or a JPEG (turned upright as its EXIF orientation says), scales it\n"
    "in linear light and dithers it to the LCD's 3-3-2 colours: OUT.raw is the file\n"
    "pixbake reads (the command to run follows), OUT.inc the text pixbake writes.\n"
    "  --size WxH     exactly that size, 1 to 130 each (the aspect may change)\n"
    "  --crop         with --size: first crop to the size's aspect, centred\n"
    "  --fit WxH      the largest size within W x H that keeps the aspect\n"
    "  --dither M     floyd-steinberg (default), ordered (8 x 8 Bayer) or none\n"
    "  --background C colour under transparent pixels (default #FFFFFF)\n"
    "  --linear       measure and spread the error in linear light (default)\n"
    "  --no-linear    ... in sRGB values\n"
    "Exit status: 0 done, 1 usage mistake, 2 unreadable or undecodable input, or\n"
    "OUT not written (nothing is written then). See sheetkit(1) for the details.\n";
