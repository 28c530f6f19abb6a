// sheetkit convert: the three sheet forms, their round trips and the error
// each reader gives for a bad file.
#include <png.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/sheetkit/sheetkit_support.h"
#include "tests/support/sample_sheets.h"
#include "tests/support/sheet_art.h"

namespace {

// Runs the convert command on one small sheet, 12 pixels wide and 11 high, and checks status,
// messages and output bytes. The sheet is kept as text art, from which SheetFromArt makes the raw
// bytes, Lines the text file and RgbSheetPng a picture, so one source yields both inputs and
// expected results. Good input is compared with that source after conversion; bad input goes as a
// table of BadInput to ExpectRejected. Status 2 means a file that can't be used, status 1 a
// mistaken command line.
const std::vector<std::string> &kSheet = kFourCodeArt;

TEST(SheetkitConvert, RawThroughPngAndTextComesBackByteForByte)
{
    ScratchDir scratch;
    const std::string raw = scratch.Write("sheet.raw", SheetFromArt(kSheet));
    // via.PNG is here for its capitals: an extension picks the form whatever its case.
    for (const char *form : {"via.png", "via.txt", "via.PNG"}) {
        SCOPED_TRACE(form);
        ToolRun there = Sheetkit({"convert", raw, scratch.Path(form)});
        ASSERT_EQ(there.status, 0) << there.err;
        EXPECT_EQ(there.out + there.err, "");
        ASSERT_EQ(Sheetkit({"convert", scratch.Path(form), scratch.Path("back.raw")}).status, 0);
        EXPECT_EQ(ReadFile(scratch.Path("back.raw")), ReadFile(raw));
    }
    // A round trip can't show a mistake that writer and reader share, so the text form is also
    // held against the art itself.
    EXPECT_EQ(ReadFile(scratch.Path("via.txt")), Lines(kSheet));
}

TEST(SheetkitConvert, PngIsIndexedWithThePixelCodeAsIndexAndTheDocumentedPalette)
{
    ScratchDir scratch;
    const std::string raw = scratch.Write("sheet.raw", SheetFromArt(kSheet));
    ASSERT_EQ(Sheetkit({"convert", raw, scratch.Path("sheet.png")}).status, 0);
    DecodedPng png = DecodeTestPng(scratch.Path("sheet.png"));
    EXPECT_EQ(png.colourType, PNG_COLOR_TYPE_PALETTE);
    EXPECT_EQ(png.width, 12u);
    EXPECT_EQ(png.height, 11u);
    EXPECT_EQ(std::string(png.samples.begin(), png.samples.end()), ReadFile(raw));
    const std::vector<std::vector<uint8_t>> palette = {
        {255, 255, 255}, {0, 0, 0}, {128, 128, 128}, {255, 0, 0}};
    EXPECT_EQ(png.palette, palette);
}

// What an image editor may save the sheet as.
TEST(SheetkitConvert, ReadsGreyRgbRgbaSixteenBitAndPackedIndexedPngs)
{
    ScratchDir scratch;
    const std::string expected = SheetFromArt(kSheet);
    std::vector<std::pair<std::string, TestPng>> pngs;

    TestPng rgb = RgbSheetPng(kSheet);
    pngs.push_back({"rgb", rgb});

    TestPng rgba = rgb;
    rgba.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    rgba.samples.clear();
    for (size_t i = 0; i < rgb.samples.size(); i += 3) {
        rgba.samples.insert(rgba.samples.end(), rgb.samples.begin() + i, rgb.samples.begin() + i + 3);
        rgba.samples.push_back(255);
    }
    pngs.push_back({"rgba", rgba});

    TestPng wide = rgb;
    wide.bitDepth = 16;
    wide.samples.clear();
    // Repeating a byte widens it exactly: 128 is 0x80 and becomes 0x8080, which is 128 * 257, just
    // as 65535 is 255 * 257.
    for (uint8_t sample : rgb.samples)
        wide.samples.insert(wide.samples.end(), {sample, sample});
    pngs.push_back({"rgb16", wide});

    TestPng packed;
    packed.width = rgb.width;
    packed.height = rgb.height;
    packed.colourType = PNG_COLOR_TYPE_PALETTE;
    packed.bitDepth = 2;
    packed.samples.assign(expected.begin(), expected.end());
    pngs.push_back({"indexed2", packed});

    // A sheet without extent pixels is all grey levels.
    std::vector<std::string> greySheet = kSheet;
    for (std::string &row : greySheet)
        for (char &c : row)
            c = c == ':' ? '.' : c;
    TestPng grey;
    grey.width = rgb.width;
    grey.height = rgb.height;
    grey.colourType = PNG_COLOR_TYPE_GRAY;
    // Code 0 becomes white 255, code 1 black 0 and code 2 grey 128. The last branch would take
    // code 3 as well, so the extent pixels must be gone by now.
    for (char c : SheetFromArt(greySheet))
        grey.samples.push_back(c == 0 ? 255 : c == 1 ? 0 : 128);
    pngs.push_back({"grey", grey});

    for (const auto &[name, png] : pngs) {
        SCOPED_TRACE(name);
        const std::string path = scratch.Write(name + ".png", EncodeTestPng(png));
        ToolRun run = Sheetkit({"convert", path, scratch.Path(name + ".raw")});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(ReadFile(scratch.Path(name + ".raw")), name == "grey" ? SheetFromArt(greySheet) : expected);
    }
}

TEST(SheetkitConvert, TextWithCrLfLineEndsOrWithoutTheLastLineEndReads)
{
    ScratchDir scratch;
    std::string crlf;
    for (const std::string &row : kSheet)
        crlf += row + "\r\n";
    std::string unended = Lines(kSheet);
    unended.pop_back();
    for (const std::string &text : {crlf, unended}) {
        const std::string path = scratch.Write("sheet.txt", text);
        ASSERT_EQ(Sheetkit({"convert", path, scratch.Path("sheet.raw")}).status, 0);
        EXPECT_EQ(ReadFile(scratch.Path("sheet.raw")), SheetFromArt(kSheet));
    }
}

struct BadInput {
    std::string name;  // file name, whose extension picks the reader
    std::string contents;
    std::string message;  // after "sheetkit: PATH: "
};

// Checks that a refused input changes nothing: the output file that was there before keeps its
// text, and the list of names shows that no temporary file stays behind. That list is compared in
// order, out.txt first, which suits input names such as s.raw. A fresh folder per case keeps the
// cases apart.
void ExpectRejected(const std::vector<BadInput> &cases)
{
    for (const BadInput &c : cases) {
        SCOPED_TRACE(c.message);
        ScratchDir scratch;
        const std::string in = scratch.Write(c.name, c.contents);
        const std::string out = scratch.Write("out.txt", "earlier output\n");
        ToolRun run = Sheetkit({"convert", in, out});
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "sheetkit: " + in + ": " + c.message + "\n");
        EXPECT_EQ(ReadFile(out), "earlier output\n");
        EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"out.txt", c.name}));
    }
}

// The raw reader's texts are glyphrake's own.
TEST(SheetkitConvert, BadRawSheetsGetGlyphrakesErrors)
{
    std::string badCode = SheetFromArt(kSheet);
    // The pixel value is reported as a signed byte, so 0xFF is named -1; the offset counts from 0.
    badCode[5] = '\xFF';
    std::string cornerless = SheetFromArt(kSheet);
    cornerless[0] = 0;
    // The width is not stored but found from the leading run of frame pixels. Six of them and a
    // blank make 7 bytes: the run gives width 5, and 7 mod 5 leaves 2. The blank is added as a
    // char, because a string literal holding only a zero byte would add nothing.
    ExpectRejected({
        {"s.raw", badCode, "unknown pixel value -1 at offset 5"},
        {"s.raw", "", "Image frame doesn't make sense; width is 1?"},
        {"s.raw", std::string(12, '\2'), "Image frame doesn't make sense; width is 12?"},
        {"s.raw", std::string(6, '\2') + '\0', "Image frame doesn't make sense; 7 mod 5 is 2"},
        {"s.raw", cornerless, "upper left corner of bitmap isn't framed"},
    });
}

TEST(SheetkitConvert, BadTextArtNamesLineAndColumn)
{
    const std::string good = Lines(kSheet);
    // Gives the good sheet with one row swapped. line counts from 1, as the messages do, and must
    // lie in 1 to 11, the rows of the art.
    auto edited = [&](int line, const std::string &row) {
        std::vector<std::string> rows = kSheet;
        rows[static_cast<size_t>(line - 1)] = row;
        return Lines(rows);
    };
    std::vector<std::string> extraBlank = kSheet;
    extraBlank.push_back("");
    ExpectRejected({
        {"s.txt", edited(3, "+...+.x.+..+"),
         "line 3, column 7: bad character 'x'; a sheet uses \".\" blank, \"#\" ink, \"+\" frame and \":\" extent"},
        {"s.txt", edited(2, "+...+\t#.+..+"),
         "line 2, column 6: bad byte 0x09; a sheet uses \".\" blank, \"#\" ink, \"+\" frame and \":\" extent"},
        {"s.txt", edited(4, "+...+...+.."),
         "line 4, column 12: line ends early: 11 characters where line 1 has 12"},
        {"s.txt", edited(5, "+...+...+..+."),
         "line 5, column 13: line runs on: 13 characters where line 1 has 12"},
        {"s.txt", Lines(extraBlank), "line 12, column 1: line ends early: 0 characters where line 1 has 12"},
        {"s.txt", "\n+++\n", "line 1, column 1: empty line"},
        {"s.txt", "", "empty file"},
        // glyphrake's width is where the run of frame pixels from the top
        // left ends, less the one that starts row 1.
        {"s.txt", Lines({"+++", "+++", "+.+", "+++"}),
         "the frame pixel at (1, 1) carries the top frame line on into row 1, so glyphrake would take the sheet as 6 "
         "pixels wide, but line 1 is 3 characters long"},
        {"s.txt", Lines(std::vector<std::string>(7, std::string(15, '+') + "....+")),
         "the top frame line stops after 15 pixels, at (15, 0), so glyphrake would take the sheet as 14 pixels "
         "wide, but line 1 is 20 characters long"},
        {"s.txt", edited(2, "....+.#.+..+"),
         "the top frame line is not followed by a frame pixel at (0, 1), so glyphrake would take the sheet as 11 "
         "pixels wide, but line 1 is 12 characters long"},
        {"s.txt", edited(1, "++++++.+++++"), "Image frame doesn't make sense; 132 mod 5 is 2"},
    });
}

TEST(SheetkitConvert, BadPngsNamePositionAndValue)
{
    TestPng badColour = RgbSheetPng(kSheet);
    const size_t at = (2 * 12 + 6) * 3;  // pixel (6, 2)
    badColour.samples[at + 1] = 0x10;

    TestPng translucent;
    translucent.width = 12;
    translucent.height = 11;
    translucent.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    const TestPng rgb = RgbSheetPng(kSheet);
    // i is an offset into the RGB samples, so pixel (3, 4) comes at 51 * 3 = 153. Its colour stays
    // a sheet colour, which leaves the alpha as the only cause for refusal.
    for (size_t i = 0; i < rgb.samples.size(); i += 3) {
        translucent.samples.insert(translucent.samples.end(), rgb.samples.begin() + i,
                                   rgb.samples.begin() + i + 3);
        translucent.samples.push_back(i == (4 * 12 + 3) * 3 ? 0x80 : 0xFF);  // pixel (3, 4)
    }

    TestPng nearWhite = RgbSheetPng(kSheet);
    nearWhite.bitDepth = 16;
    nearWhite.samples.clear();
    for (uint8_t sample : rgb.samples)
        nearWhite.samples.insert(nearWhite.samples.end(), {sample, sample});
    // A 16-bit RGB pixel takes 6 bytes, high byte first: pixel (1, 1) starts at 13 * 6 = 78, and
    // byte 83 is the low half of its blue. The reader has to compare all 16 bits, since cut to 8
    // bits this pixel would pass as white.
    nearWhite.samples[(1 * 12 + 1) * 6 + 5] = 0xFE;  // pixel (1, 1), blue 0xFFFE

    TestPng highIndex;
    highIndex.width = 12;
    highIndex.height = 11;
    highIndex.colourType = PNG_COLOR_TYPE_PALETTE;
    const std::string codes = SheetFromArt(kSheet);
    highIndex.samples.assign(codes.begin(), codes.end());
    // The sheet's codes end at 3. The expected message gives a colour for index 4, so the palette
    // does have that entry and it is the colour that is refused.
    highIndex.samples[8 * 12 + 2] = 4;  // pixel (2, 8)

    TestPng interlaced = RgbSheetPng(kSheet);
    interlaced.interlaced = true;

    TestPng narrow = RgbSheetPng({"+++", "+++", "+.+", "+++"});

    // Cut to 40 bytes, the file keeps its 8-byte signature and 25-byte header chunk and ends 7
    // bytes into the next chunk, so it is a broken PNG and not some other kind of file.
    const std::string png = EncodeTestPng(RgbSheetPng(kSheet));
    ExpectRejected({
        {"s.png", EncodeTestPng(badColour),
         "pixel (6, 2) has colour #001000, none of the sheet colours #FFFFFF blank, #000000 ink, #808080 frame and "
         "#FF0000 extent"},
        {"s.png", EncodeTestPng(translucent), "pixel (3, 4) is not opaque: alpha 128 of 255"},
        {"s.png", EncodeTestPng(nearWhite),
         "pixel (1, 1) has colour #FFFFFFFFFFFE, none of the sheet colours #FFFFFF blank, #000000 ink, #808080 "
         "frame and #FF0000 extent"},
        {"s.png", EncodeTestPng(highIndex),
         "pixel (2, 8) has palette index 4, colour #0000FF, none of the sheet colours #FFFFFF blank, #000000 ink, "
         "#808080 frame and #FF0000 extent"},
        {"s.png", EncodeTestPng(interlaced),
         "interlaced PNG files are not read; save the sheet without interlacing"},
        {"s.png", EncodeTestPng(narrow),
         "the frame pixel at (1, 1) carries the top frame line on into row 1, so glyphrake would take the sheet as 6 "
         "pixels wide, but the image is 3 pixels wide"},
        {"s.png", Lines(kSheet), "not a PNG file"},
        {"s.png", png.substr(0, 40), "not a valid PNG file: file ends early"},
    });
}

TEST(SheetkitConvert, UnreadableInputAndUnwritableOutputAreBadInput)
{
    ScratchDir scratch;
    const std::string raw = scratch.Write("sheet.raw", SheetFromArt(kSheet));

    ToolRun missing = Sheetkit({"convert", scratch.Path("none.raw"), scratch.Path("out.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.err,
              "sheetkit: " + scratch.Path("none.raw") + ": can't open file: No such file or directory\n");

    // A folder can be opened for reading and fails only when read, so it reaches another error
    // than the missing file.
    mkdir(scratch.Path("folder.raw").c_str(), 0700);
    ToolRun folder = Sheetkit({"convert", scratch.Path("folder.raw"), scratch.Path("out.txt")});
    EXPECT_EQ(folder.status, 2);
    EXPECT_EQ(folder.err,
              "sheetkit: " + scratch.Path("folder.raw") + ": error reading file: Is a directory\n");

    // Sizes and offsets stay within 32 bits, as in glyphrake.
    const std::string huge = scratch.Write("huge.raw", "");
    // One byte more than the largest signed 32-bit number, 2147483647; truncate sets the size
    // without writing the bytes.
    ASSERT_EQ(truncate(huge.c_str(), 2147483648LL), 0);
    ToolRun tooLarge = Sheetkit({"convert", huge, scratch.Path("out.txt")});
    EXPECT_EQ(tooLarge.status, 2);
    EXPECT_EQ(tooLarge.err, "sheetkit: " + huge + ": image file is too large: 2147483648 bytes\n");

    const std::string nowhere = scratch.Path("no/such/folder/out.txt");
    ToolRun unwritable = Sheetkit({"convert", raw, nowhere});
    EXPECT_EQ(unwritable.status, 2);
    EXPECT_EQ(unwritable.err, "sheetkit: " + nowhere + ": can't write file: No such file or directory\n");

    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"folder.raw", "huge.raw", "sheet.raw"}));
}

TEST(SheetkitConvert, OutputReplacesTheTargetWholeWithAPlainFileMode)
{
    ScratchDir scratch;
    const std::string raw = scratch.Write("sheet.raw", SheetFromArt(kSheet));
    // Far longer than the sheet's text of 11 * 13 = 143 bytes, so any old text left behind the new
    // would show.
    const std::string out = scratch.Write("out.txt", std::string(5000, 'x'));
    // The tool inherits this mask, so 0666 less 022 gives the expected 0644 whatever mask the
    // tests run under.
    mode_t mask = umask(022);
    ToolRun run = Sheetkit({"convert", raw, out});
    // Restored before the first ASSERT, which leaves the test when it fails and would keep the
    // mask for later tests.
    umask(mask);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(ReadFile(out), Lines(kSheet));
    struct stat status;
    ASSERT_EQ(stat(out.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    EXPECT_EQ(scratch.Names(), (std::vector<std::string>{"out.txt", "sheet.raw"}));
}

TEST(SheetkitConvert, CommandLineMistakesAreUsageErrors)
{
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    // No test makes these files, so each message has to come from the arguments alone. The last
    // case has four words after convert, yet the unknown option is named and not the count.
    const std::vector<Case> cases = {
        {{"a.raw"}, "needs IN and OUT, got 1 argument"},
        {{"a.raw", "b.txt", "c.png"}, "needs IN and OUT, got 3 arguments"},
        {{"a.raw", "b.gif"}, "can't tell the file type of \"b.gif\": use .raw, .png or .txt"},
        {{"a", "b.txt"}, "can't tell the file type of \"a\": use .raw, .png or .txt"},
        {{"a.raw", "b.txt", "--scale", "2"}, "unknown option \"--scale\""},
    };
    for (const Case &c : cases) {
        std::vector<std::string> args = {"convert"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        ToolRun run = Sheetkit(args);
        EXPECT_EQ(run.status, 1) << c.message;
        EXPECT_EQ(run.err, "sheetkit convert: " + c.message + "\nTry \"sheetkit convert --help\".\n");
    }
}

}  // namespace
