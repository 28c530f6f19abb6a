// What the fuzz targets found, each kept as the end-to-end run that shows it
// fixed. The finding's input is built here from its parts.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/run_tool.h"

namespace {

const std::string kSheetkit = SHEETKIT_PATH;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

std::string BigEndian(uint32_t value)
{
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

std::string PngChunk(const std::string &type, const std::string &data)
{
    const std::string typed = type + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef *>(typed.data()), static_cast<uInt>(typed.size()));
    return BigEndian(static_cast<uint32_t>(data.size())) + typed + BigEndian(static_cast<uint32_t>(crc));
}

const std::string kPngSignature("\x89PNG\r\n\x1A\n", 8);

// An indexed PNG in the sheet palette whose header claims width x height
// pixels while its image data holds rowBytes zero bytes.
std::string PngClaiming(uint32_t width, uint32_t height, size_t rowBytes)
{
    const std::string header = BigEndian(width) + BigEndian(height) + std::string("\x08\x03\x00\x00\x00", 5);
    const std::string palette("\xFF\xFF\xFF\x00\x00\x00\x80\x80\x80\xFF\x00\x00", 12);
    const std::string rows(rowBytes, '\0');
    uLongf cbPacked = compressBound(static_cast<uLong>(rows.size()));
    std::string packed(cbPacked, '\0');
    compress(reinterpret_cast<Bytef *>(&packed[0]), &cbPacked, reinterpret_cast<const Bytef *>(rows.data()),
             static_cast<uLong>(rows.size()));
    packed.resize(cbPacked);
    return kPngSignature + PngChunk("IHDR", header) + PngChunk("PLTE", palette) + PngChunk("IDAT", packed) +
           PngChunk("IEND", "");
}

// sheetkit_png: a 91-byte PNG whose header claims 46000 x 46000 pixels made
// the reader allocate and clear all 2 GB of them before it found that no row
// is there (2 s, 2 GB of memory; under a memory limit, a crash).
TEST(FuzzFindings, PngThatClaimsAHugeSheetCostsNoMemoryBeforeItsRowsArrive)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "the sanitizers' own memory map does not fit a memory limit";
    TempFile png(PngClaiming(46000, 46000, 10), "huge.png");
    const std::string out = png.dir + "/out.raw";
    ToolRun run = RunTool(
        "/bin/sh", {"-c", "ulimit -v 300000; exec \"$0\" convert \"$1\" \"$2\"", kSheetkit, png.path, out});
    EXPECT_EQ(run.err, "sheetkit: " + png.path + ": not a valid PNG file: Not enough image data\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(out), "");
}

// sheetkit_png: a 130-byte PNG with a suggested-palette chunk (sPLT) that
// claims 1.9 GB made libpng allocate and clear all of it before the file
// ended (1.6 s, 1.9 GB of memory): libpng's limit on a chunk's size only
// warns while reading, and under a memory limit the chunk is dropped
// quietly, so the cost shows only in the memory the run takes.
TEST(FuzzFindings, PngChunkThatClaimsGigabytesCostsNoMemory)
{
    const std::string header = BigEndian(6) + BigEndian(4) + std::string("\x08\x02\x00\x00\x00", 5);
    TempFile png(kPngSignature + PngChunk("IHDR", header) + BigEndian(0x73737373) + "sPLTssss", "chunk.png");
    const std::string out = png.dir + "/out.raw";
    ToolRun run = RunTool(kSheetkit, {"convert", png.path, out});
    EXPECT_EQ(run.err, "sheetkit: " + png.path + ": not a valid PNG file: file ends early\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(out), "");
    EXPECT_LT(run.peakKb, 200 * 1024);
}

// sheetkit_png: a 90-byte interlaced RGB PNG whose header claims a row of
// 738197510 pixels made libpng allocate 2.2 GB of row buffers before a
// single row was read.
TEST(FuzzFindings, InterlacedPngWithAHugeRowCostsNoMemory)
{
    const std::string header = BigEndian(0x2C000006) + BigEndian(4) + std::string("\x08\x02\x00\x00\x01", 5);
    TempFile png(kPngSignature + PngChunk("IHDR", header) + PngChunk("IDAT", std::string(20, '\0')) +
                     PngChunk("IEND", ""),
                 "wide.png");
    const std::string out = png.dir + "/out.raw";
    ToolRun run = RunTool(kSheetkit, {"convert", png.path, out});
    EXPECT_EQ(run.err, "sheetkit: " + png.path +
                           ": interlaced PNG files are not read; save the sheet without interlacing\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(ReadFile(out), "");
    EXPECT_LT(run.peakKb, 200 * 1024);
}

// sheetkit_photo: a 200-byte interlaced grey-and-alpha PNG of 16 bits whose
// header claims a row of 2046820360 pixels made libpng size its row buffers,
// 16 GB, before the picture's size was checked. Now every check on the
// header comes first: the pixel limit, then what the file's bytes can hold,
// interlaced or not.
TEST(FuzzFindings, PhotoPngWithAHugeRowCostsNoMemory)
{
    struct Case {
        uint32_t width, height;
        char interlace;
        std::string message;
    };
    const std::vector<Case> cases = {
        {0x7A000008, 5, '\x01',
         "the image is 2046820360 x 5 pixels, more than the 64 million that photo reads"},
        {8000, 5000, '\x01', "not a valid PNG file: 8000 x 5000 pixels are more than its 77 bytes can hold"},
        {8000, 5000, '\x00', "not a valid PNG file: 8000 x 5000 pixels are more than its 77 bytes can hold"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message);
        const std::string header =
            BigEndian(c.width) + BigEndian(c.height) + std::string("\x10\x04\x00\x00", 4) + c.interlace;
        TempFile png(kPngSignature + PngChunk("IHDR", header) + PngChunk("IDAT", std::string(20, '\0')) +
                         PngChunk("IEND", ""),
                     "wide.png");
        const std::string out = png.dir + "/out.raw";
        ToolRun run = RunTool(kSheetkit, {"photo", png.path, out, "--fit", "10x10"});
        EXPECT_EQ(run.err, "sheetkit: " + png.path + ": " + c.message + "\n");
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(ReadFile(out), "");
        EXPECT_LT(run.peakKb, 200 * 1024);
    }
}

// sheetkit_import: a BDF glyph with a box but no BITMAP lines is a glyph
// whose bitmap FreeType leaves without a buffer; import read through the
// null pointer (a crash).
TEST(FuzzFindings, BdfGlyphWithoutBitmapLinesDrawsNothing)
{
    const std::string bdf =
        "STARTFONT 2.1\nFONT -test-bare-medium-r-normal--6-60-75-75-p-40-iso10646-1\n"
        "SIZE 6 75 75\nFONTBOUNDINGBOX 2 2 0 0\nSTARTPROPERTIES 2\nFONT_ASCENT 4\n"
        "FONT_DESCENT 1\nENDPROPERTIES\nCHARS 2\n"
        "STARTCHAR space\nENCODING 32\nSWIDTH 500 0\nDWIDTH 3 0\nBBX 2 2 0 0\n"
        "BITMAP\n00\n00\nENDCHAR\n"
        "STARTCHAR exclam\nENCODING 33\nSWIDTH 500 0\nDWIDTH 2 0\nBBX 2 2 0 0\nENDCHAR\n"
        "ENDFONT\n";
    TempFile font(bdf, "bare.bdf");
    const std::string out = font.dir + "/out.txt";
    ToolRun run = RunTool(kSheetkit, {"import", font.path, out});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("imported 2 glyphs from"), std::string::npos) << run.err;
    // On the baseline row, the space's extent pixel, then '!' keeping its
    // advance of 2 with its own two.
    const std::string art = ReadFile(out);
    size_t row4 = 0;
    for (int row = 0; row < 4 && row4 != std::string::npos; ++row)
        row4 = art.find('\n', row4) + 1;
    EXPECT_EQ(art.substr(row4, 9), "+..:+::.+") << art;
}

}  // namespace
