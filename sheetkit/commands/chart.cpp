// sheetkit chart: the sheet drawn large, every cell's character and code
// written above it and the font's baseline and digit width marked; without a
// picture, where each code's cell is in the sheet's text art.
#include "sheetkit/commands/chart.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "glyphrake/cell_walk.h"
#include "sheetkit/chart/fontset_listing.h"
#include "common/platform/file_names.h"
#include "sheetkit/formats/png_picture.h"
#include "sheetkit/formats/png_sheet.h"
#include "sheetkit/formats/sheet_file.h"
#include "sheetkit/help_texts.h"
#include "sheetkit/sheet/label_font.h"
#include "sheetkit/support/options.h"
#include "sheetkit/support/output_file.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/run_output.h"

namespace {

// Reads a sheet, walks its cells and either prints one text line for each cell or draws the sheet
// enlarged into an RGB picture saved as PNG. RunChart settles the arguments and calls MakeChart,
// which fills a WalkedSheet that the later steps only read. For a picture, SizeChart has to accept
// the chart and set its width and height before DrawChart allocates the pixels, which Text and
// Fill then paint. A font set source (.inc or .h) leaves this path early, for ListFontset.
constexpr int32_t scaleDefault = 8;
constexpr int32_t labelScaleMost = 3;
constexpr int32_t headerScale = 2;
// Keeps a chart within what image tools open by default.
constexpr int64_t dxyChartMost = 1000000;
// Needed beside the limit on each side, since two sides within that limit could still multiply to
// 1000000000000 pixels. At three bytes a pixel this one holds the buffer to 300000000 bytes.
constexpr int64_t cpxChartMost = 100000000;

constexpr Rgb kBlack{0x00, 0x00, 0x00};
constexpr Rgb kCode{0x80, 0x40, 0x00};
constexpr Rgb kBaseline{0x1E, 0x64, 0xFF};
constexpr Rgb kDigitWidth{0x00, 0xA0, 0x50};

// One row of cells, in sheet pixel rows. As yBottom is the frame row itself, yBottom - yTop is the
// interior height: with yTop 1 and yBottom 17 it is 16 rows, or 18 with both frame rows, hence the
// + 2 in the height sums.
struct Band {
    int chFirstInBand;
    int chEnd;        // one past the band's last cell
    int32_t yTop;     // first interior row
    int32_t yBottom;  // bottom frame row
};

// What the walk found: the cells it visited, band by band.
struct WalkedSheet {
    Sheet sheet;
    FontMetrics fm{};
    // Indexed by code minus chFirst; an entry whose x is below 1 counts as not visited.
    CellFrame frames[cchTable] = {};
    int chEnd = chFirst;  // one past the last visited cell
    std::vector<Band> bands;
};

// Groups the walk's frames into bands. On failure the fault is set by the walk and no bands are
// added.
bool WalkSheet(const SheetImage &image, WalkedSheet *walked, Fault *fault)
{
    walked->sheet = SheetView(image);
    if (!WalkCells(walked->sheet, &walked->fm, fault, walked->frames))
        return false;
    // The visited cells are taken as one unbroken run from chFirst, so the first entry without a
    // frame ends the loop.
    for (int ch = chFirst; ch < chFirst + cchTable && walked->frames[ch - chFirst].x >= 1; ++ch) {
        const CellFrame &frame = walked->frames[ch - chFirst];
        // Interior column 1 lies right after the frame column at the sheet's left edge, so a cell
        // there opens a new band. The first cell has to start there too, because back() below
        // needs a band to exist.
        if (frame.x == 1)
            walked->bands.push_back(Band{ch, ch, walked->fm.mpchglyph[ch - chFirst].yTop, frame.yBottom});
        walked->bands.back().chEnd = ch + 1;
        walked->chEnd = ch + 1;
    }
    return true;
}

std::string ListCells(const WalkedSheet &walked)
{
    std::string listing;
    for (int ch = chFirst; ch < walked.chEnd; ++ch) {
        const CellFrame &frame = walked.frames[ch - chFirst];
        char shown[8];
        if (ch == 0x7F)
            snprintf(shown, sizeof shown, "DEL");
        else
            snprintf(shown, sizeof shown, "'%c'", ch);
        char line[96];
        snprintf(line, sizeof line, "0x%02X %s line %d, column %d%s\n", ch, shown,
                 walked.fm.mpchglyph[ch - chFirst].yTop + 1, frame.x + 1,
                 frame.xInkRight < 0 ? ", empty" : "");
        listing += line;
    }
    return listing;
}

// Above each cell its character and, under that, its code in hex; the
// space and DEL show their code alone.
struct Chart {
    // Held by reference, so the font has to outlive the chart.
    const LabelFont &font;
    int32_t scale;       // chart pixels a sheet pixel
    int32_t labelScale;  // chart pixels a label font pixel
    int32_t width = 0;
    int32_t height = 0;
    // Three bytes a pixel, row by row from the top; empty until DrawChart assigns it.
    std::vector<uint8_t> rgb{};

    int32_t Margin() const { return 4 * headerScale; }
    // One blank font column parts the characters: a digit width of 5 at text scale 2 gives a step
    // of 12 chart pixels. DyLine adds a blank row the same way.
    int32_t DxChar(int32_t textScale) const { return (font.fm.dxDigit + 1) * textScale; }
    int32_t DyLine(int32_t textScale) const { return (font.DyFont() + 1) * textScale; }
    // Two label lines with one label font pixel of space above and one below. For a font 7 high at
    // label scale 2 that is 2 * 16 + 4 = 36.
    int32_t DyStrip() const { return 2 * DyLine(labelScale) + 2 * labelScale; }
    int64_t DxText(const std::string &text, int32_t textScale) const
    {
        return int64_t{DxChar(textScale)} * static_cast<int64_t>(text.size());
    }

    void Fill(int64_t x, int64_t y, int64_t dx, int64_t dy, Rgb colour);
    int64_t Text(int64_t x, int64_t y, const std::string &text, int32_t textScale, Rgb colour, int64_t xEnd);
};

// Clipped to the chart.
void Chart::Fill(int64_t x, int64_t y, int64_t dx, int64_t dy, Rgb colour)
{
    // Clipping cuts the rectangle down, it doesn't shift it: x -3 with dx 5 paints columns 0 and
    // 1.
    const int64_t xEnd = std::min<int64_t>(x + dx, width);
    const int64_t yEnd = std::min<int64_t>(y + dy, height);
    for (int64_t yFill = std::max<int64_t>(y, 0); yFill < yEnd; ++yFill) {
        for (int64_t xFill = std::max<int64_t>(x, 0); xFill < xEnd; ++xFill) {
            uint8_t *px = &rgb[3 * static_cast<size_t>(yFill * width + xFill)];
            px[0] = colour.r;
            px[1] = colour.g;
            px[2] = colour.b;
        }
    }
}

// Draws text from (x, y), its top left, cut off at column xEnd; returns the
// column after it.
int64_t Chart::Text(int64_t x, int64_t y, const std::string &text, int32_t textScale, Rgb colour,
                    int64_t xEnd)
{
    // Unsigned, so that bytes from 0x80 up in a file name don't turn negative where char is
    // signed.
    for (unsigned char ch : text) {
        for (int32_t yGlyph = 0; yGlyph < font.DyFont(); ++yGlyph) {
            for (int32_t xGlyph = 0; xGlyph < font.fm.dxDigit; ++xGlyph) {
                const int64_t xPx = x + int64_t{xGlyph} * textScale;
                // A font pixel that straddles xEnd is narrowed, not dropped: at text scale 3 with
                // 2 columns left it is drawn 2 wide.
                if (xPx < xEnd && LabelInk(font, ch, xGlyph, yGlyph))
                    Fill(xPx, y + int64_t{yGlyph} * textScale, std::min<int64_t>(textScale, xEnd - xPx),
                         textScale, colour);
            }
        }
        // Advances in full even past xEnd, so the returned column is that of the uncut text.
        x += DxChar(textScale);
    }
    return x;
}

// Labels as large as the narrowest cell, frame line included, holds their
// two hex digits and a gap.
int32_t LabelScale(const WalkedSheet &walked, int32_t scale, const LabelFont &font)
{
    int64_t dxCellLeast = INT32_MAX;
    for (int ch = chFirst; ch < walked.chEnd; ++ch) {
        const CellFrame &frame = walked.frames[ch - chFirst];
        dxCellLeast = std::min<int64_t>(dxCellLeast, frame.xRight - frame.x + 1);
    }
    // Two characters with their blank columns, and one more column for the gap. With a digit width
    // of 5 this is 13, so a narrowest cell of 6 at scale 8 gives 48 / 13 = 3, and at scale 2 gives
    // 12 / 13 = 0, raised to 1.
    const int64_t dxLabel = 2 * (int64_t{font.fm.dxDigit} + 1) + 1;
    return static_cast<int32_t>(std::clamp<int64_t>(dxCellLeast * scale / dxLabel, 1, labelScaleMost));
}

std::string HeaderLine(const std::string &sheetName, const FontMetrics &fm)
{
    char metrics[160];
    snprintf(metrics, sizeof metrics, ": ascent %d, descent %d, digit width %d", fm.dyAscent, fm.dyDescent,
             fm.dxDigit);
    // The name is joined outside the fixed buffer, so a long one isn't cut short.
    return sheetName + metrics;
}

const char kLegendBaseline[] = "baseline";
const char kLegendDigitWidth[] = "  digit width";
const char kLegendLabels[] = "  above each cell: character, hex code";

// The chart's size for a scale, before anything is drawn.
bool SizeChart(const WalkedSheet &walked, const std::string &header, Chart *chart)
{
    const int64_t legend =
        chart->DxText(std::string(kLegendBaseline) + kLegendDigitWidth + kLegendLabels, headerScale);
    // The header and the legend count as well as the sheet, so that a narrow sheet doesn't cut
    // them off.
    const int64_t dxContent =
        std::max({int64_t{walked.sheet.width} * chart->scale, chart->DxText(header, headerScale), legend});
    int64_t dyContent = 2 * int64_t{chart->DyLine(headerScale)} + headerScale;
    // Has to match the steps DrawChart takes down the page; if it came out smaller, Fill would
    // clip the last band.
    for (const Band &band : walked.bands)
        dyContent += chart->DyStrip() + (int64_t{band.yBottom} - band.yTop + 2) * chart->scale;
    const int64_t width = dxContent + 2 * chart->Margin();
    const int64_t height = dyContent + 2 * chart->Margin();
    // The sides are tested first, which keeps the product far within 64 bits and lets both sides
    // fit int32_t below. On false the chart's size stays as it was.
    if (width > dxyChartMost || height > dxyChartMost || width * height > cpxChartMost)
        return false;
    chart->width = static_cast<int32_t>(width);
    chart->height = static_cast<int32_t>(height);
    return true;
}

// Draws labels, then pixels, then marks; the marks come last because the sheet's pixels would
// paint over them.
void DrawBand(const WalkedSheet &walked, const Band &band, int64_t yStrip, Chart *chart)
{
    const Sheet &sheet = walked.sheet;
    const FontMetrics &fm = walked.fm;
    const int64_t s = chart->scale;
    const int64_t x0 = chart->Margin();
    const int64_t yFrame = yStrip + chart->DyStrip();  // the band's top frame row
    const int32_t l = chart->labelScale;
    for (int ch = band.chFirstInBand; ch < band.chEnd; ++ch) {
        const CellFrame &frame = walked.frames[ch - chFirst];
        // Starts one label pixel into the frame column left of the cell and stops where the right
        // frame column begins, so a wide label is cut before it reaches the next cell.
        const int64_t x = x0 + (int64_t{frame.x} - 1) * s + l;
        const int64_t xEnd = x0 + int64_t{frame.xRight} * s;
        char code[4];
        snprintf(code, sizeof code, "%02X", ch);
        if (ch != ' ' && ch != 0x7F)
            chart->Text(x, yStrip + l, std::string(1, static_cast<char>(ch)), l, kBlack, xEnd);
        chart->Text(x, yStrip + l + chart->DyLine(l), code, l, kCode, xEnd);
    }
    // Runs from the top frame row through the bottom one; the + 1 puts row yTop - 1 exactly at
    // yFrame.
    for (int64_t y = band.yTop - 1; y <= band.yBottom; ++y)
        for (int64_t x = 0; x < sheet.width; ++x)
            chart->Fill(x0 + x * s, yFrame + (y - band.yTop + 1) * s, s, s,
                        kSheetPalette[sheet.pixels[y * sheet.width + x]]);

    // Marks on the pixel edges: the baseline under the last ascent row, the
    // digit width right of the space's and the digits' last column.
    const int64_t thick = std::max<int64_t>(1, s / 4);
    // The first row below the ascent; the line is centred on its upper edge. With yTop 1, ascent
    // 12 and scale 8 that edge is 104 pixels below yFrame, and the line, 2 thick, starts at 103.
    const int64_t yBaseline = int64_t{band.yTop} + fm.dyAscent;
    if (fm.dyAscent > 0 && yBaseline <= band.yBottom)
        chart->Fill(x0, yFrame + (yBaseline - band.yTop + 1) * s - thick / 2, int64_t{sheet.width} * s, thick,
                    kBaseline);
    for (int ch = band.chFirstInBand; ch < band.chEnd; ++ch) {
        const CellFrame &frame = walked.frames[ch - chFirst];
        const int64_t xDigit = int64_t{frame.x} + fm.dxDigit;
        // A digit width that reaches past the right frame column gets no mark, as it would land in
        // another cell.
        if ((ch == ' ' || (ch >= '0' && ch <= '9')) && fm.dxDigit > 0 && xDigit <= frame.xRight)
            chart->Fill(x0 + xDigit * s - thick / 2, yFrame + s, thick,
                        (int64_t{band.yBottom} - band.yTop) * s, kDigitWidth);
    }
}

void DrawChart(const WalkedSheet &walked, const std::string &header, Chart *chart)
{
    chart->rgb.assign(3 * static_cast<size_t>(chart->width) * static_cast<size_t>(chart->height),
                      0xFF);  // white
    const int64_t x0 = chart->Margin();
    int64_t y = chart->Margin();
    chart->Text(x0, y, header, headerScale, kBlack, chart->width);
    y += chart->DyLine(headerScale);
    // Each part starts at the column the one before returned, which lets one line of text change
    // colour.
    int64_t x = chart->Text(x0, y, kLegendBaseline, headerScale, kBaseline, chart->width);
    x = chart->Text(x, y, kLegendDigitWidth, headerScale, kDigitWidth, chart->width);
    chart->Text(x, y, kLegendLabels, headerScale, kCode, chart->width);
    y += chart->DyLine(headerScale) + headerScale;
    for (const Band &band : walked.bands) {
        DrawBand(walked, band, y, chart);
        y += chart->DyStrip() + (int64_t{band.yBottom} - band.yTop + 2) * chart->scale;
    }
}

int MakeChart(const std::string &in, const std::string &out, bool scaleGiven, int32_t scale)
{
    SheetImage image;
    Fault fault;
    WalkedSheet walked;
    if (!ReadSheetFile(in, &image, &fault) || !WalkSheet(image, &walked, &fault))
        return InputError(in, fault.message);
    if (out.empty()) {
        RunText().Write(ListCells(walked).c_str());
        if (!RunTextWritten(&fault))
            return InputError("standard output", fault.message);
        return exitClean;
    }

    LabelFont font;
    if (!LoadLabelFont(&font, &fault))
        return InputError("the built-in label font", fault.message);
    const std::string header = HeaderLine(FileNameOf(in), walked.fm);
    // Without --scale the chart takes the largest scale up to the default
    // that keeps it within bounds.
    for (int32_t tried = scale;; --tried) {
        Chart chart{font, tried, LabelScale(walked, tried, font)};
        if (SizeChart(walked, header, &chart)) {
            DrawChart(walked, header, &chart);
            std::string png;
            // The whole picture is encoded in memory first, so a failure there leaves the output
            // file untouched.
            if (!EncodeRgbPng(chart.rgb, chart.width, chart.height, &png, &fault) ||
                !WriteFileAtomically(out, png, &fault))
                return InputError(out, fault.message);
            return exitClean;
        }
        if (scaleGiven || tried == 1) {
            char message[160];
            snprintf(message, sizeof message,
                     "the chart at scale %d would be more than %lld pixels wide or high or %lld in all",
                     tried, static_cast<long long>(dxyChartMost), static_cast<long long>(cpxChartMost));
            return InputError(in, message);
        }
    }
}

}  // namespace

int RunChart(const std::vector<std::string> &args)
{
    const char *command = "chart";
    CommandArgs parsed;
    if (!SplitArguments(command, args, {"scale"}, &parsed))
        return exitUsage;
    if (parsed.help)
        return PrintHelp(kChartHelp);
    if (parsed.positional.empty() || parsed.positional.size() > 2)
        return UsageError(command, "needs SHEET and at most one OUT.png, got %zu arguments",
                          parsed.positional.size());
    const std::string &in = parsed.positional[0];
    const std::string out = parsed.positional.size() == 2 ? parsed.positional[1] : "";
    SheetForm form;
    // The length tests make sure something stands before the extension. The match is
    // case-sensitive, so a name in .INC goes on to the sheet forms.
    if ((in.size() > 4 && in.compare(in.size() - 4, 4, ".inc") == 0) ||
        (in.size() > 2 && in.compare(in.size() - 2, 2, ".h") == 0)) {
        if (!out.empty() || parsed.options.count("scale"))
            return UsageError(command, "a font set (\"%s\") is listed, not drawn: chart its page sheets",
                              in.c_str());
        return ListFontset(in);
    }
    if (!SheetFormOf(in, &form))
        return UsageError(command, "can't tell the file type of \"%s\": use .raw, .png or .txt", in.c_str());
    // Reuses form, since only the check of the input's type mattered, not its result.
    if (!out.empty() && !(SheetFormOf(out, &form) && form == SheetForm::png))
        return UsageError(command, "the chart file \"%s\" must end in .png", out.c_str());
    const bool scaleGiven = parsed.options.count("scale") > 0;
    int32_t scale = scaleDefault;
    if (scaleGiven && !TakeScale(command, parsed.options["scale"], &scale))
        return exitUsage;
    if (scaleGiven && out.empty())
        return UsageError(command, "--scale is for the chart picture: give an OUT.png");
    // The pixel buffer can be large; running out of memory ends in a message and an exit status.
    try {
        return MakeChart(in, out, scaleGiven, scale);
    } catch (const std::bad_alloc &) {
        return InputError(in, "out of memory");
    }
}
