// sheetkit lint: walks a sheet by glyphrake's own rules and names what
// glyphrake would accept without a word but the font would show wrong.
#include "sheetkit/commands/lint.h"

#include <algorithm>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "glyphrake/cell_walk.h"
#include "sheetkit/formats/sheet_file.h"
#include "sheetkit/help_texts.h"
#include "common/printf_format.h"
#include "sheetkit/support/options.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/wording.h"
#include "sheetkit/support/run_output.h"

namespace {

// A firmware that indexes the bitmap with a 16-bit uint, as on AVR, reaches
// this many bits.
constexpr int64_t cbitReachable = 65535;

// Holds one lint run over a sheet that WalkCells has already measured, with the metrics and cell
// frames it left behind. FindEmptyCells has to run first, because LintCell reads chsEmpty.
// LintCell then takes the codes in ascending order with the columns used so far, and
// NoteTouchingGlyphs looks at the font as a whole. Warn prints at once and raises the count that
// decides the exit status, while notes are gathered for the end.
struct Linter {
    const Sheet &sheet;
    const FontMetrics &fm;
    const CellFrame *frames;
    bool allowEmpty;
    int warnings = 0;
    std::vector<int> chsEmpty;  // empty cells before the last glyph
    std::vector<std::string> notes;

    // The hidden this pointer counts as argument 1, so format is argument 5 and its values start
    // at 6.
    void Warn(int ch, int32_t x, int32_t y, const char *format, ...) PRINTF_FORMAT(5, 6);
    bool BandHasGlyph(int chFirstInBand) const;
    bool SpaceInk(int32_t *xInk, int32_t *yInk) const;
    bool InkInColumn(const GlyphCell &glyph, int32_t x) const;
    void FindEmptyCells();
    void LintCell(int ch, int64_t xBitmap);
    void NoteTouchingGlyphs();
};

// "0x21-0x23, 0x25": the codes, runs of neighbours joined.
std::string CodeRuns(const std::vector<int> &chs)
{
    std::string runs;
    // Each round takes one run from i to j and goes on after it. For 0x21, 0x22, 0x23, 0x25, j
    // stops at index 2, and the next round starts at index 3 and prints a single code. The codes
    // must be ascending without duplicates, as FindEmptyCells collects them.
    for (size_t i = 0; i < chs.size();) {
        size_t j = i;
        while (j + 1 < chs.size() && chs[j + 1] == chs[j] + 1)
            ++j;
        // Two codes of eight hex digits each would take 21 characters and the terminator, so a run
        // fits.
        char run[24];
        if (j == i)
            snprintf(run, sizeof run, "0x%02X", chs[i]);
        else
            snprintf(run, sizeof run, "0x%02X-0x%02X", chs[i], chs[j]);
        runs += (runs.empty() ? "" : ", ") + std::string(run);
        i = j + 1;
    }
    return runs;
}

void Linter::Warn(int ch, int32_t x, int32_t y, const char *format, ...)
{
    // vsnprintf cuts a longer text to 1023 characters instead of writing past the end.
    char detail[1024];
    va_list values;
    va_start(values, format);
    vsnprintf(detail, sizeof detail, format, values);
    va_end(values);
    RunText().Printf("ch %s at (%d, %d): %s\n", CodeAndChar(ch).c_str(), x, y, detail);
    ++warnings;
}

bool Linter::BandHasGlyph(int chFirstInBand) const
{
    for (int ch = chFirstInBand; ch <= fm.chMost; ++ch) {
        // A frame at x 1 begins a new band, so the next such cell ends the search. The first cell
        // is exempt, since it sits at x 1 itself.
        if (ch > chFirstInBand && frames[ch - chFirst].x == 1)
            break;
        if (fm.mpchglyph[ch - chFirst].dx > 0)
            return true;
    }
    return false;
}

// The space glyph takes every interior row and the columns up to its
// rightmost counted pixel, so all of its ink is drawn.
bool Linter::SpaceInk(int32_t *xInk, int32_t *yInk) const
{
    const CellFrame &frame = frames[0];
    // The scan goes row by row, so the reported point is the leftmost ink of the topmost inked
    // row. The outputs stay untouched when there is none.
    for (int32_t y = 1; y < frame.yBottom; ++y) {
        for (int32_t x = frame.x; x < frame.xRight; ++x) {
            if (sheet.pixels[int64_t{y} * sheet.width + x] == pxInk) {
                *xInk = x;
                *yInk = y;
                return true;
            }
        }
    }
    return false;
}

void Linter::FindEmptyCells()
{
    // The space is left out because LintCell warns about an empty one separately, and the last
    // glyph because no later character can shift behind it.
    for (int ch = chFirst + 1; ch < fm.chMost; ++ch)
        if (frames[ch - chFirst].xInkRight < 0)
            chsEmpty.push_back(ch);
    // With --allow-empty the cells become a note here, and LintCell tests the same flag so that
    // they are not warned about as well.
    if (allowEmpty && !chsEmpty.empty())
        notes.push_back(std::string(chsEmpty.size() == 1 ? "empty cell" : "empty cells") +
                        " before the last glyph, allowed: " + CodeRuns(chsEmpty));
}

// Whether the glyph's column x (from its first) holds ink in the rows the
// font reads, as far as its band reaches.
bool Linter::InkInColumn(const GlyphCell &glyph, int32_t x) const
{
    // The index comes from the glyph's address, so glyph must refer to an element of fm.mpchglyph.
    // A copy would give a meaningless index.
    const CellFrame &frame = frames[&glyph - fm.mpchglyph];
    // A band can be shorter than the font height taken from the space, so the rows stop at the
    // band's bottom rather than running into what lies below.
    const int64_t yEnd = std::min<int64_t>(int64_t{glyph.yTop} + fm.dyAscent + fm.dyDescent, frame.yBottom);
    for (int64_t y = glyph.yTop; y < yEnd; ++y)
        if (sheet.pixels[y * sheet.width + glyph.xLeft + x] == pxInk)
            return true;
    return false;
}

// A proportional glyph is cut to its counted pixels, so glyphs with ink in
// both edge columns touch when drawn side by side. Noted only for a font that
// holds a letter: a handful of signs is no text.
void Linter::NoteTouchingGlyphs()
{
    if (fm.fMono || fm.dyAscent + fm.dyDescent == 0)
        return;
    bool letter = false;
    for (int ch = chFirst + 1; ch <= fm.chMost; ++ch) {
        const GlyphCell &glyph = fm.mpchglyph[ch - chFirst];
        // A glyph without columns has no edges, and dx - 1 would point left of its cell. Digits
        // share one width, so blank edge columns say nothing about them.
        if (glyph.dx == 0 || (ch >= '0' && ch <= '9'))
            continue;
        // One glyph with a blank edge column is enough to drop the note for the whole font.
        if (!InkInColumn(glyph, 0) || !InkInColumn(glyph, glyph.dx - 1))
            return;
        letter = letter || (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z');
    }
    if (letter)
        notes.push_back(
            "every glyph but the space and the digits has ink in its first and last column, so "
            "neighbouring glyphs touch when drawn without a gap: leave the gap in the firmware's "
            "drawing (preview --gap N shows it) or put an extent pixel one column right of each "
            "glyph's ink");
}

void Linter::LintCell(int ch, int64_t xBitmap)
{
    const GlyphCell &glyph = fm.mpchglyph[ch - chFirst];
    const CellFrame &frame = frames[ch - chFirst];
    const int32_t x = frame.x;
    const int32_t y = glyph.yTop;
    const int32_t dyFont = fm.dyAscent + fm.dyDescent;
    const bool empty = frame.xInkRight < 0;
    const bool spaceEmpty = frames[0].xInkRight < 0;

    if (ch == ' ' && empty)
        Warn(ch, x, y,
             "empty space cell: the font has no baseline and no digit width, so every glyph is 0 rows "
             "high and every digit 0 columns wide");
    // The height is compared once per band, at its first cell. With a space band of 8 rows, a band
    // of 10 is reported if it holds a glyph. An empty space is skipped because the font height is
    // then 0 and each band would differ from it.
    if (x == 1 && !spaceEmpty && frame.yBottom - y != dyFont && BandHasGlyph(ch))
        Warn(ch, x, y,
             "band interior is %s high, the space band's %d: its glyphs are read with the wrong rows",
             Counted(frame.yBottom - y, "row", "rows").c_str(), dyFont);
    int32_t xInk = 0, yInk = 0;
    if (ch == ' ' && SpaceInk(&xInk, &yInk))
        Warn(ch, x, y, "ink at (%d, %d) in the space cell: it is drawn in the font's space", xInk, yInk);
    // The warning appears once, at the first empty cell, and speaks for the rest of the list.
    if (!allowEmpty && !chsEmpty.empty() && ch == chsEmpty[0]) {
        if (chsEmpty.size() == 1)
            Warn(ch, x, y,
                 "empty cell before the last glyph: it still takes a code, so every later character "
                 "shifts by one; --allow-empty accepts it");
        else
            Warn(ch, x, y,
                 "%zu empty cells before the last glyph (%s): each still takes a code, so every later "
                 "character shifts by one for each; --allow-empty accepts them",
                 chsEmpty.size(), CodeRuns(chsEmpty).c_str());
    }

    // Digits, and in mono mode the other glyphs too, are measured against the shared digit width.
    // An empty space makes that width 0 and has its own warning, so the check below is skipped
    // then.
    const bool digitWide = (ch >= '0' && ch <= '9') || fm.fMono;
    if (ch != ' ' && !empty && !spaceEmpty && digitWide) {
        // xInkRight is the last counted column itself, hence the + 1, while xRight lies one past
        // the cell. With x 10 and xInkRight 17 the count is 8, so a digit width of 6 cuts off 2
        // columns.
        const int32_t dxCounted = frame.xInkRight - x + 1;
        const int32_t dxCell = frame.xRight - x;
        if (dxCounted > fm.dxDigit)
            Warn(ch, x, y,
                 "counted pixels run %d columns, past the digit width %d: the columns beyond are cut off",
                 dxCounted, fm.dxDigit);
        else if (dxCell < fm.dxDigit)
            Warn(ch, x, y,
                 "cell is %s wide, narrower than the digit width %d: the neighbouring frame and "
                 "cell are packed in",
                 Counted(dxCell, "column", "columns").c_str(), fm.dxDigit);
    }

    // Testing both ends picks the one glyph that crosses the limit. At 16 rows, a glyph of 8
    // columns after 4090 others starts at bit 65440 and ends at 65568, so it is reported. The next
    // starts at 65568, already past the limit, and stays silent.
    const int64_t bitEnd = (xBitmap + glyph.dx) * dyFont;
    if (glyph.dx > 0 && bitEnd > cbitReachable && xBitmap * dyFont <= cbitReachable)
        Warn(ch, x, y,
             "glyph bitmap of %lld bits passes bit 65535 here: a firmware indexing it with a 16-bit "
             "uint, as on AVR, cannot reach the end",
             static_cast<long long>(int64_t{fm.dxTotal} * dyFont));
}

}  // namespace

int RunLint(const std::vector<std::string> &args)
{
    const char *command = "lint";
    CommandArgs parsed;
    if (!SplitArguments(command, args, {}, &parsed, {"allow-empty"}))
        return exitUsage;
    if (parsed.help)
        return PrintHelp(kLintHelp);
    if (parsed.positional.empty() || parsed.positional.size() > 2)
        return UsageError(command, "needs SHEET and at most a mode, got %zu arguments",
                          parsed.positional.size());
    const std::string &path = parsed.positional[0];
    SheetForm form;
    if (!SheetFormOf(path, &form))
        return UsageError(command, "can't tell the file type of \"%s\": use .raw, .png or .txt",
                          path.c_str());
    FontMetrics fm{};
    // The mode word as glyphrake takes it.
    if (parsed.positional.size() == 2) {
        const std::string &mode = parsed.positional[1];
        fm.fMono = mode == "mono";
        // Three matching letters are enough here, so "pro" and "prop" pass, while "mono" has to
        // match in full.
        if (!fm.fMono && mode.compare(0, 3, "pro") != 0)
            return UsageError(command, "unknown mode \"%s\", valid modes are \"mono\" and \"proportional\"",
                              mode.c_str());
    }

    SheetImage image;
    Fault fault;
    if (!ReadSheetFile(path, &image, &fault))
        return InputError(path, fault.message);
    const Sheet sheet = SheetView(image);
    CellFrame frames[cchTable];
    // fMono must be set before this call, which receives fm with the mode in it and fills in the
    // metrics used below.
    if (!WalkCells(sheet, &fm, &fault, frames))
        return InputError(path, fault.message);

    // The values follow the order of the struct's fields, so moving a field means changing this
    // line too.
    Linter linter{sheet, fm, frames, parsed.flags.count("allow-empty") > 0, 0, {}, {}};
    linter.FindEmptyCells();
    int64_t xBitmap = 0;
    for (int ch = chFirst; ch <= fm.chMost; ++ch) {
        linter.LintCell(ch, xBitmap);
        // The glyph widths add up to the column where the next glyph starts in the bitmap, which
        // LintCell needs for its bit limit.
        xBitmap += fm.mpchglyph[ch - chFirst].dx;
    }
    linter.NoteTouchingGlyphs();
    // Notes tell what holds but is no fault; they leave the status alone.
    for (const std::string &note : linter.notes)
        RunText().Printf("note: %s\n", note.c_str());

    // The size printed below is rounded up to whole bytes: 7 rows by 95 columns are 665 bits, and
    // (665 + 7) / 8 gives 84.
    const int32_t dyFont = fm.dyAscent + fm.dyDescent;
    RunText().Printf("ascent %d, descent %d, digit width %d, last character %s, bitmap %s\n", fm.dyAscent,
                     fm.dyDescent, fm.dxDigit, CodeAndChar(fm.chMost).c_str(),
                     Counted((int64_t{dyFont} * fm.dxTotal + 7) / 8, "byte", "bytes").c_str());
    if (linter.warnings == 0)
        RunText().Printf("no warnings\n");
    else
        RunText().Printf("%d warning%s\n", linter.warnings, linter.warnings == 1 ? "" : "s");
    // Checked after the last line is printed, so a failed write is reported instead of the lint
    // result.
    if (!RunTextWritten(&fault))
        return InputError("standard output", fault.message);
    return linter.warnings ? exitWarnings : exitClean;
}
