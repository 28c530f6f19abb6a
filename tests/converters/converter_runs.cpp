/*
 * Builds the table of converter runs and turns each row into something a test can execute.
 * ConverterRuns() collects the rows from three builders, whose lambdas fill in what their rows
 * share, such as status 255 for a failure. For one row, ConverterRunFiles writes the input,
 * replaces the "@" and "@dir" marks with real paths, and puts the expected failure report behind
 * the expected output. Expected texts are spelled out in full, so a change in a converter's
 * wording or spacing has to be made here too.
 */
#include "tests/converters/converter_runs.h"

#include <cctype>
#include <cstdio>

#include "tests/support/glyphrake_run.h"
#include "tests/support/pixbake_fixtures.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

namespace {

// Takes ints so that a list can hold zeros and values such as 0xFF; a plain string literal would
// end at its first zero byte.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// glyphrake's text for kTinyArt in a file named Tiny.raw.
const std::string kTinyFont =
    "/* font base name is \"Tiny\" */\n"
    "/* total font glyph width = 9 */\n"
    "/* digit width = 5 */\n"
    "/* largest width = 5 */\n"
    "\n"
    "static const uint dyAscentFontTiny = 7;\n"
    "static const uint dyDescentFontTiny = 2;\n"
    "static const uint dyFontTiny = dyAscentFontTiny + dyDescentFontTiny;\n"
    "static const uchar chMostFontTiny = '\"';\n"
    "static const uint cchFontTiny = chMostFontTiny - ' ' + 1;\n"
    "\n"
    "/* font pixels */\n"
    "static const uchar s_apxFontTiny[11] PROGMEM =\n"
    "{\n"
    "\t0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0xD2, 0xD0, 0x00, 0x00, \n"
    "\t0x00\n"
    "}; /* 11 bytes */\n"
    "\n"
    "/* array of starting column for each char (with extra entry at end\n"
    "   for calculating the width of the last char) */\n"
    "static const uint s_mpchxFontTiny[4] PROGMEM =\n"
    "{\n"
    "\t  0, /* ' ' */    5, /* '!' */    6, /* '\"' */    9\n"
    "};\n"
    "\n"
    "FONT g_fontTiny(dyFontTiny, cchFontTiny, s_apxFontTiny, s_mpchxFontTiny);\n"
    "\n";

// The starting columns 0, 3, 4, 4, 8, 10 give widths 3, 1, 0, 4 and 2, so '"' takes no column at
// all. Ten columns of five rows are 50 bits, which fill 7 bytes.
const std::string kTwoBandFont =
    "/* font base name is \"two\" */\n"
    "/* total font glyph width = 10 */\n"
    "/* digit width = 3 */\n"
    "/* largest width = 4 */\n"
    "\n"
    "static const uint dyAscentFonttwo = 4;\n"
    "static const uint dyDescentFonttwo = 1;\n"
    "static const uint dyFonttwo = dyAscentFonttwo + dyDescentFonttwo;\n"
    "static const uchar chMostFonttwo = '$';\n"
    "static const uint cchFonttwo = chMostFonttwo - ' ' + 1;\n"
    "\n"
    "/* font pixels */\n"
    "static const uchar s_apxFonttwo[7] PROGMEM =\n"
    "{\n"
    "\t0x00, 0x01, 0xAE, 0x4E, 0x4E, 0x37, 0x00\n"
    "}; /* 7 bytes */\n"
    "\n"
    "/* array of starting column for each char (with extra entry at end\n"
    "   for calculating the width of the last char) */\n"
    "static const uint s_mpchxFonttwo[6] PROGMEM =\n"
    "{\n"
    "\t  0, /* ' ' */    3, /* '!' */    4, /* '\"' */    4, /* '#' */    8, /* '$' */\n"
    "\t 10\n"
    "};\n"
    "\n"
    "FONT g_fonttwo(dyFonttwo, cchFonttwo, s_apxFonttwo, s_mpchxFonttwo);\n"
    "\n";

void AddGlyphrakeArguments(std::vector<ConverterRun> *runs)
{
    const std::string tiny = SheetFromArt(kTinyArt);
    // The message is both the row's name and its expected report. No output is expected ahead of
    // the report.
    auto failure = [&](std::vector<std::string> args, const std::string &message) {
        runs->push_back({message, Converter::Glyphrake, std::move(args), tiny, "Tiny.raw", 255, "", message});
    };
    // The count includes the program's own name, so an empty list is reported as 1 argument.
    failure({}, "got 1 arguments, need at least 2");
    failure({"@", "mono", "1", "1", "x"}, "got 6 arguments, need at most 5");
    failure({"@", "Mono"}, "unknown mode \"Mono\", valid modes are \"mono\" and \"proportional\"");
    failure({"@", "MONO"}, "unknown mode \"MONO\", valid modes are \"mono\" and \"proportional\"");
    failure({"@", "monospace"}, "unknown mode \"monospace\", valid modes are \"mono\" and \"proportional\"");
    failure({"@", ""}, "unknown mode \"\", valid modes are \"mono\" and \"proportional\"");
    failure({"@", "2"}, "unknown mode \"2\", valid modes are \"mono\" and \"proportional\"");
    // The leading value 0 is bad too, but the mode is checked first.
    failure({"@", "xpro", "0"}, "unknown mode \"xpro\", valid modes are \"mono\" and \"proportional\"");
    failure({"@", "mono", "0"}, "specified vleading is 0, but needs to be > 0\n");
    failure({"@", "mono", "-2"}, "specified vleading is -2, but needs to be > 0\n");
    failure({"@", "pro", "abc"}, "specified vleading is 0, but needs to be > 0\n");
    // The value wraps to 32 bits before the check: 3000000000 - 4294967296 = -1294967296.
    failure({"@", "pro", "3000000000"}, "specified vleading is -1294967296, but needs to be > 0\n");
    // With both leading values bad, vleading is the one reported.
    failure({"@", "pro", "0", "0"}, "specified vleading is 0, but needs to be > 0\n");
    failure({"@", "pro", "1", "0"}, "specified hleading is 0, but needs to be > 0\n");
    failure({"@", "pro", "1", "-2"}, "specified hleading is -2, but needs to be > 0\n");
    // Arguments are checked before the sheet is opened.
    failure({"/no/such/sheet.raw", "bad"},
            "unknown mode \"bad\", valid modes are \"mono\" and \"proportional\"");

    // The leading values are checked and have no further effect.
    const std::vector<std::string> proportional[] = {
        {"@"},
        {"@", "pro"},
        {"@", "proportional"},
        {"@", "professional"},
        {"@", "pro", "  7"},
        {"@", "pro", "+7", "7px"},
        {"@", "pro", "4294967297", "2147483647"},
    };
    // Every argument list here must give the same font. 4294967297 passes the check because it
    // wraps to 1.
    for (const std::vector<std::string> &args : proportional) {
        std::string what = "tiny font";
        // Starts at 1 to leave the "@" out of the name.
        for (size_t i = 1; i < args.size(); ++i)
            what += " " + args[i];
        runs->push_back({what, Converter::Glyphrake, args, tiny, "Tiny.raw", 0, kTinyFont, ""});
    }
    runs->push_back({"two-band font",
                     Converter::Glyphrake,
                     {"@"},
                     SheetFromArt(kTwoBandArt),
                     "two.raw",
                     0,
                     kTwoBandFont,
                     ""});
}

void AddGlyphrakeSheets(std::vector<ConverterRun> *runs)
{
    // The mode defaults to "pro", so that the width limit of a mono-spaced font cannot get in the
    // way of the error a row is after.
    auto failure = [&](const std::string &sheet, const std::string &message,
                       const std::string &mode = "pro") {
        runs->push_back({message, Converter::Glyphrake, {"@", mode}, sheet, "sheet.raw", 255, "", message});
    };
    // Loading: the pixel codes over the whole file, then the frame.
    std::string blankFirst = SheetFromArt(FramedSheet({{{"..:"}, {"#"}}}));
    // Clears only the upper left frame pixel and leaves the rest of the sheet well formed, so the
    // corner check is what fails.
    blankFirst[0] = '\0';
    failure("", "Image frame doesn't make sense; width is 1?");
    failure(Bytes({2}), "Image frame doesn't make sense; width is 1?");
    failure(Bytes({2, 0, 2, 2, 2, 2}), "Image frame doesn't make sense; width is 1?");
    // No other pixel ends the scan for the width, so it takes in all 12 bytes.
    failure(std::string(12, '\2'), "Image frame doesn't make sense; width is 12?");
    // The sixth frame pixel is the left edge of the second row, so the width is 5, and 7 bytes are
    // not whole rows.
    failure(Bytes({2, 2, 2, 2, 2, 2, 0}), "Image frame doesn't make sense; 7 mod 5 is 2");
    // The first unknown code is reported, ahead of the 9 after it and of the unframed corner.
    // Codes print as signed bytes, so 0xFF is -1.
    failure(Bytes({0, 0, 0, 0, 0, 0xFF, 9}), "unknown pixel value -1 at offset 5");
    failure(Bytes({2, 2, 2, 2, 2, 4}), "unknown pixel value 4 at offset 5");
    failure(Bytes({2, 2, 2, 0x80}), "unknown pixel value -128 at offset 3");
    failure(blankFirst, "upper left corner of bitmap isn't framed");
    // A frame pixel at (1, 1) runs the width scan on into the first cell.
    failure(SheetFromArt({"+++++", "++..+", "+...+", "+++++"}),
            "Image frame doesn't make sense; 20 mod 6 is 2");

    // The cell walk.
    std::vector<CellArt> tooMany = {{":"}};
    // With the cell already in the list these make 97. The first 96 take the characters 0x20 to
    // 0x7F, so the last one would be 0x80.
    const std::vector<CellArt> rest(96, Blank(1, 1));
    tooMany.insert(tooMany.end(), rest.begin(), rest.end());
    auto art = [&](const std::vector<std::string> &rows, const std::string &message,
                   const std::string &mode = "pro") {
        failure(SheetFromArt(rows), message, mode);
    };
    art({"+++++", "+.:.+", "+...."}, "missing bottom edge from for ch 0x20");
    // Blank rows under the last band are walked as a band of their own.
    art({"+++++", "+.:.+", "+++++", "+...+"}, "missing bottom edge from for ch 0x21");
    art({"+++++", "+.:..", "+...+", "+++++"}, "missing right edge from for ch 0x20");
    // The right edge is looked for along the cell's first row, so the frame pixel at the end of
    // the row below does not help.
    art({"+++++++", "+:+#...", "+.+...+", "+++++++"}, "missing right edge from for ch 0x21");
    art({"++++++", "+.:.++", "+++++."}, "missing right edge from for ch 0x21");
    // Positions are given as column and row, counted from 0 with the frame included.
    art({"+++++", "+.:.+", "+.+.+", "+++++"}, "stray frame pixel in cell at (2, 2)\n");
    // A frame pixel at a cell's first interior pixel is no edge.
    art({"+++++++", "+:.++.+", "+..+..+", "+++++++"}, "stray frame pixel in cell at (4, 1)\n");
    // '#' is 4 columns wide and the space 3. The characters '!' and '"' before it are narrower and
    // pass.
    art(kTwoBandArt, "character '#' is wider than <space> in a mono-spaced font", "mono");
    art(FramedSheet({{{"::"}, {"..#"}}}), "character '!' is wider than <space> in a mono-spaced font",
        "mono");
    art(FramedSheet({{Blank(2, 2), Blank(3, 2)}}), "sheet has no glyphs: every cell is blank");
    art(FramedSheet({tooMany}), "too many cells: ch 0x80 is past 0x7F");

    // Files that cannot be read.
    runs->push_back({"missing sheet",
                     Converter::Glyphrake,
                     {"@dir/no-such-font.raw"},
                     "",
                     "sheet.raw",
                     255,
                     "",
                     "can't open file \"@dir/no-such-font.raw\"\n"});
    // An empty argument is not the "@" mark, so it reaches the converter as it is.
    runs->push_back(
        {"empty sheet path", Converter::Glyphrake, {""}, "", "sheet.raw", 255, "", "can't open file \"\"\n"});
}

// The text of a photo whose rows are given as their colour bytes.
std::string ByteArray(int width, int height, const std::vector<std::string> &rows)
{
    char header[64];
    // Sizes are written as two upper-case hex digits, so 130 becomes 0x82. The space before the
    // line end belongs to the expected text.
    snprintf(header, sizeof header, "\t0x%02X, 0x%02X, // header \n", width, height);
    std::string text = std::string("{\n") + header;
    for (const std::string &row : rows)
        text += row;
    return text + "};\n";
}

void AddPixbake(std::vector<ConverterRun> *runs)
{
    // Unlike the glyphrake rows, these have names of their own, because many of them share one
    // message.
    auto failure = [&](const char *what, std::vector<std::string> args, const std::string &photo,
                       const std::string &message) {
        runs->push_back({what, Converter::Pixbake, std::move(args), photo, "photo.raw", 255, "", message});
    };
    // Three bytes for each pixel of the largest size: 130 * 130 * 3 = 50700.
    const std::string bytes130 = std::string(130 * 130 * 3, '\x40');
    failure("no arguments", {}, "", "got 1 arguments, need 4");
    failure("two arguments", {"1", "1"}, "", "got 3 arguments, need 4");
    failure("four arguments", {"1", "1", "@", "1"}, "abc", "got 5 arguments, need 4");
    // "abc" is three bytes, just right for 1 x 1, so the bad argument is the only thing wrong with
    // the run.
    failure("width 0", {"0", "1", "@"}, "abc", "specified width is 0, but needs to be between 1 and 130\n");
    failure("negative width", {"-5", "1", "@"}, "abc",
            "specified width is -5, but needs to be between 1 and 130\n");
    failure("empty width", {"", "1", "@"}, "abc",
            "specified width is 0, but needs to be between 1 and 130\n");
    failure("width not a number", {"x7", "1", "@"}, "abc",
            "specified width is 0, but needs to be between 1 and 130\n");
    failure("width 131", {"131", "1", "@"}, "abc",
            "specified width is 131, but needs to be between 1 and 130\n");
    failure("width that wraps", {"2147483648", "1", "@"}, "abc",
            "specified width is -2147483648, but needs to be between 1 and 130\n");
    // The width is checked first, so the bad height is not mentioned.
    failure("width and height both bad", {"0", "0", "@"}, "abc",
            "specified width is 0, but needs to be between 1 and 130\n");
    // The sizes are checked before the photo is opened, so the missing file goes unreported.
    failure("bad width, missing file", {"131", "1", "@dir/missing.raw"}, "",
            "specified width is 131, but needs to be between 1 and 130\n");
    failure("height 0", {"1", "0", "@"}, "abc", "specified height is 0, but needs to be between 1 and 130\n");
    failure("height 131", {"1", "131", "@"}, "abc",
            "specified height is 131, but needs to be between 1 and 130\n");
    failure("bad height, missing file", {"1", "-1", "@dir/missing.raw"}, "",
            "specified height is -1, but needs to be between 1 and 130\n");
    failure("missing file", {"1", "1", "@dir/missing.raw"}, "", "could not open file @dir/missing.raw");
    failure("empty file name", {"1", "1", ""}, "", "could not open file ");
    // The name has to come out unchanged, with its percent signs not taken as printf conversions.
    failure("percent in a missing file's name", {"1", "1", "@dir/%d%s%n.raw"}, "",
            "could not open file @dir/%d%s%n.raw");
    failure("empty file for 1 x 1", {"1", "1", "@"}, "", "file size is 0, but needs to be 3\n");
    failure("130 x 130 one byte short", {"130", "130", "@"}, bytes130.substr(1),
            "file size is 50699, but needs to be 50700\n");
    failure("130 x 130 one byte long", {"130", "130", "@"}, bytes130 + "x",
            "file size is 50701, but needs to be 50700\n");
    failure("photo that is not whole pixels", {"2", "1", "@"}, "abcde",
            "file size is 5, but needs to be 6\n");

    // A successful run has status 0 and no message. A row may choose the input file's name when
    // the name itself is under test.
    auto photo = [&](const char *what, std::vector<std::string> args, const std::string &bytes,
                     const std::string &out, const std::string &name = "photo.raw") {
        runs->push_back({what, Converter::Pixbake, std::move(args), bytes, name, 0, out, ""});
    };
    // Used for 3 x 2 and for 2 x 3: the same 18 bytes fit both, and only the arguments decide
    // where the rows break.
    const std::vector<uint32_t> sixPixels = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x7F7F7F, 0x808080};
    // A colour byte holds three bits of red, three of green and two of blue, each rounded to the
    // nearest step. For 0x80, 128 * 7 / 255 = 3.51 gives 4 and 128 * 3 / 255 = 1.51 gives 2, which
    // makes binary 100 100 10, or 0x92.
    photo("1 x 1", {"1", "1", "@"}, Photo({0x808080}), ByteArray(1, 1, {"\t0x92,  // row 1\n"}));
    photo("2 x 2", {"2", "2", "@"}, Photo({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}),
          ByteArray(2, 2, {"\t0xE0, 0x1C,  // row 1\n", "\t0x03, 0xFF,  // row 2\n"}));
    photo("width 1", {"1", "3", "@"}, Photo({0x000000, 0x7F7F7F, 0x0000FF}),
          ByteArray(1, 3, {"\t0x00,  // row 1\n", "\t0x6D,  // row 2\n", "\t0x03,  // row 3\n"}));
    photo("height 1", {"3", "1", "@"}, Photo({0x000000, 0x7F7F7F, 0x0000FF}),
          ByteArray(3, 1, {"\t0x00, 0x6D, 0x03,  // row 1\n"}));
    photo("3 x 2", {"3", "2", "@"}, Photo(sixPixels),
          ByteArray(3, 2, {"\t0xE0, 0x1C, 0x03,  // row 1\n", "\t0xFF, 0x6D, 0x92,  // row 2\n"}));
    photo("the same file as 2 x 3", {"2", "3", "@"}, Photo(sixPixels),
          ByteArray(2, 3,
                    {"\t0xE0, 0x1C,  // row 1\n", "\t0x03, 0xFF,  // row 2\n", "\t0x6D, 0x92,  // row 3\n"}));
    // The arguments read as 2 and 1. The two greys lie on either side of a rounding step: 19 * 7 /
    // 255 = 0.52 gives 1, and 18 * 7 / 255 = 0.49 gives 0.
    photo("numbers that go on with other characters", {" +2px", "1x", "@"}, Photo({0x131313, 0x121212}),
          ByteArray(2, 1, {"\t0x24, 0x00,  // row 1\n"}));
    photo("percent in the file name", {"1", "1", "@"}, Photo({0x0000FF}),
          ByteArray(1, 1, {"\t0x03,  // row 1\n"}), "%d%s.raw");
    // Bytes a text-mode read would change: carriage return, line feed, 0x1A.
    photo("photo read as binary", {"2", "1", "@"}, "\r\n\x1A\r\r\n",
          ByteArray(2, 1, {"\t0x00, 0x00,  // row 1\n"}));

    // Colours with known bytes, in a diagonal pattern, so every row differs.
    const uint32_t colours[] = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF, 0x7F7F7F, 0x808080};
    // Runs parallel to colours: entry i is the byte for colour i, so both lists must keep the same
    // order and length.
    const char *colourBytes[] = {"0x00", "0xFF", "0xE0", "0x1C", "0x03", "0x6D", "0x92"};
    std::vector<uint32_t> pixels;
    std::vector<std::string> rows;
    for (int y = 0; y < 130; ++y) {
        std::string row = "\t";
        for (int x = 0; x < 130; ++x) {
            pixels.push_back(colours[(x + y) % 7]);
            row += std::string(colourBytes[(x + y) % 7]) + ", ";
        }
        // The row ends in ", " already, and the space added here makes the two that stand before
        // each row comment.
        rows.push_back(row + " // row " + std::to_string(y + 1) + "\n");
    }
    photo("largest photo", {"130", "130", "@"}, Photo(pixels), ByteArray(130, 130, rows));
}

}  // namespace

// A row's place in this order becomes the number in its test name, so a row added in the middle
// renumbers those after it.
std::vector<ConverterRun> ConverterRuns()
{
    std::vector<ConverterRun> runs;
    AddGlyphrakeArguments(&runs);
    AddGlyphrakeSheets(&runs);
    AddPixbake(&runs);
    return runs;
}

// Test names may hold only letters, digits and underscores, so each run of other characters
// becomes one underscore. Row 0, "got 1 arguments, need at least 2", becomes
// Glyphrake000_got_1_arguments_need_at_least_2.
std::string ConverterRunName(const ConverterRun &run, size_t i)
{
    char number[8];
    snprintf(number, sizeof number, "%03zu", i);
    std::string name = std::string(run.tool == Converter::Glyphrake ? "Glyphrake" : "Pixbake") + number + "_";
    for (char c : run.what) {
        // Long descriptions are cut at 64 characters. The row number stands in front of the cut,
        // so names stay distinct even when their texts begin alike.
        if (name.size() >= 64)
            break;
        // isalnum is undefined for negative values other than EOF, which a plain char can hold.
        const bool word = isalnum(static_cast<unsigned char>(c));
        if (word)
            name += c;
        else if (name.back() != '_')
            name += '_';
    }
    // Messages that end in a line feed leave an underscore here. The loop stops at the latest at
    // the row number.
    while (name.back() == '_')
        name.pop_back();
    return name;
}

namespace {

std::string WithDir(std::string text, const std::string &dir)
{
    // The search goes on behind the inserted folder, so a folder name that itself contains "@dir"
    // is not replaced again and cannot cause an endless loop.
    for (size_t at = text.find("@dir"); at != std::string::npos; at = text.find("@dir", at + dir.size()))
        text.replace(at, 4, dir);
    return text;
}

}  // namespace

// The input file is written first, because the arguments and expected texts below need its path
// and folder.
ConverterRunFiles::ConverterRunFiles(const ConverterRun &run) : file(run.input, run.inputName)
{
    // Only an argument that is exactly "@" becomes the file's path.
    for (const std::string &arg : run.args)
        args.push_back(arg == "@" ? file.path : WithDir(arg, file.dir));
    expectedOut = WithDir(run.out, file.dir);
    // The message counts only for failing rows. Each converter has its own helper that makes the
    // full report from it.
    if (run.status != 0) {
        const std::string message = WithDir(run.message, file.dir);
        expectedOut += run.tool == Converter::Glyphrake ? GlyphrakeFailure(message) : PixbakeFailure(message);
    }
}
