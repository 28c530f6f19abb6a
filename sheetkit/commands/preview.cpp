// sheetkit preview: glyphrake's or pixbake's output drawn as the firmware
// would draw it, as a PNG file or, for a font, as text art.
#include "sheetkit/commands/preview.h"

#include <algorithm>
#include <cstdio>

#include "sheetkit/drawing/firmware_font.h"
#include "sheetkit/drawing/sheet_screen.h"
#include "sheetkit/formats/byte_array_reader.h"
#include "sheetkit/formats/compact_font_reader.h"
#include "sheetkit/formats/font_source_reader.h"
#include "sheetkit/formats/fontset_source_reader.h"
#include "sheetkit/formats/png_picture.h"
#include "sheetkit/formats/sheet_file.h"
#include "sheetkit/formats/text_art.h"
#include "sheetkit/formats/utf8_text.h"
#include "sheetkit/help_texts.h"
#include "common/lcd_colour.h"
#include "sheetkit/preview/compact_sample.h"
#include "sheetkit/preview/fontset_sample.h"
#include "sheetkit/support/input_file.h"
#include "sheetkit/support/options.h"
#include "sheetkit/support/output_file.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/wording.h"
#include "sheetkit/support/run_output.h"

namespace {

// Keeps a preview within what image tools open by default.
constexpr int64_t dxyPreviewMost = 1000000;
constexpr int64_t cpxPreviewMost = 100000000;

const char kNeither[] =
    "neither glyphrake's font text (no dyAscentFont constant) nor pixbake's byte list "
    "(its first token is not \"{\")";

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> rgb;  // three bytes a pixel
};

bool CheckPreviewSize(int64_t width, int64_t height, Fault *fault)
{
    if (width == 0 || height == 0)
        return SetFault(fault, "nothing to draw: the preview is %lld x %lld pixels",
                        static_cast<long long>(width), static_cast<long long>(height));
    if (width > dxyPreviewMost || height > dxyPreviewMost || width * height > cpxPreviewMost)
        return SetFault(fault,
                        "the preview would be %lld x %lld pixels, more than %lld wide or high or %lld in all",
                        static_cast<long long>(width), static_cast<long long>(height),
                        static_cast<long long>(dxyPreviewMost), static_cast<long long>(cpxPreviewMost));
    return true;
}

// How a character is shown in a message.
std::string Shown(unsigned char ch)
{
    char shown[24];
    if (ch >= 32 && ch < 127)
        snprintf(shown, sizeof shown, "'%c'", ch);
    else
        snprintf(shown, sizeof shown, "byte 0x%02X", ch);
    return shown;
}

// The sample's byte at offset at, the first the font lacks: a character
// beyond ASCII by its code point when the byte starts one in UTF-8.
std::string ShownInSample(const std::string &sample, size_t at)
{
    const unsigned char ch = static_cast<unsigned char>(sample[at]);
    if (ch < 0x80)
        return Shown(ch);
    lcdfont::RAM_TEXT text = {sample.c_str() + at};
    const uint32_t codePoint = lcdfont::NextCodePoint(text);
    if (codePoint == lcdfont::cpMalformed)
        return Shown(ch) + ", not UTF-8";
    return ShownCodePoint(codePoint);
}

// The sample's characters whose glyphs are 0 columns wide, each once, as a
// sentence; empty when every one draws something. Characters the font does
// not hold are DrawSample's to refuse.
std::string DrawNothing(const FONT &font, const std::string &sample)
{
    std::vector<unsigned char> empty;
    for (unsigned char ch : sample) {
        if (font.FHasChar(static_cast<char>(ch)) && font.DxChar(static_cast<char>(ch)) == 0 &&
            std::find(empty.begin(), empty.end(), ch) == empty.end())
            empty.push_back(ch);
    }
    if (empty.empty())
        return "";
    std::string sentence = "the sample text's ";
    for (size_t k = 0; k < empty.size(); ++k) {
        if (k > 0)
            sentence += k + 1 == empty.size() ? " and " : ", ";
        sentence += Shown(empty[k]);
    }
    return sentence + (empty.size() == 1 ? " draws nothing: its glyph is 0 columns wide (an empty cell)"
                                         : " draw nothing: their glyphs are 0 columns wide (empty cells)");
}

// The sample text as the firmware draws it: glyph after glyph at the font's
// own widths, gap blank columns between neighbouring characters, as pixel
// codes blank and ink, each pixel scale times over.
bool DrawSample(const FontImage &fontRead, const FONT &font, const std::string &sample, int32_t gap,
                int32_t scale, SheetImage *drawing, Fault *fault)
{
    for (size_t at = 0; at < sample.size(); ++at) {
        if (!font.FHasChar(sample[at]))
            return SetFault(fault, "the sample text has %s, which the font does not hold: it has ' ' to %s",
                            ShownInSample(sample, at).c_str(), ShownChar(fontRead.chMost).c_str());
    }
    const uint dxGap = static_cast<uint>(gap);
    const int64_t width = font.DxString(sample.c_str(), dxGap);
    if (!CheckPreviewSize(width * scale, int64_t{font.dy} * scale, fault))
        return false;
    SheetImage line = BlankPicture(static_cast<int32_t>(width), static_cast<int32_t>(font.dy));
    SheetScreen screen{&line};
    font.DrawString(screen, 0, 0, sample.c_str(), pxInk, INK_ONLY(), dxGap);
    *drawing = ScaledPicture(line, scale);
    return true;
}

bool DrawPhoto(const PhotoImage &photo, int32_t scale, Picture *picture, Fault *fault)
{
    if (!CheckPreviewSize(int64_t{photo.width} * scale, int64_t{photo.height} * scale, fault))
        return false;
    picture->width = photo.width * scale;
    picture->height = photo.height * scale;
    picture->rgb.resize(size_t{3} * static_cast<size_t>(picture->width) *
                        static_cast<size_t>(picture->height));
    for (int32_t y = 0; y < picture->height; ++y) {
        for (int32_t x = 0; x < picture->width; ++x) {
            uint8_t colour = photo.colours[static_cast<size_t>(y / scale) * photo.width + x / scale];
            ExpandColour(colour, &picture->rgb[3 * (static_cast<size_t>(y) * picture->width + x)]);
        }
    }
    return true;
}

Picture InkOnWhite(const SheetImage &drawing)
{
    Picture picture;
    picture.width = drawing.width;
    picture.height = drawing.height;
    picture.rgb.reserve(drawing.pixels.size() * 3);
    for (uint8_t px : drawing.pixels) {
        const uint8_t level = px == pxInk ? 0x00 : 0xFF;
        picture.rgb.insert(picture.rgb.end(), 3, level);
    }
    return picture;
}

struct PreviewRequest {
    std::string in;
    std::string out;    // empty: a font as text art on standard output
    int32_t scale = 1;  // a PNG's is 3 unless --scale gives it, so that it shows on a screen
    int32_t gap = 0;
    bool gapGiven = false;
    bool textGiven = false;
    std::string sample;
};

// Until the preview is drawn, each step returns this to go on, or the exit
// status to end with.
constexpr int goOn = -1;

int ParseRequest(const std::vector<std::string> &args, PreviewRequest *request)
{
    const char *command = "preview";
    CommandArgs parsed;
    if (!SplitArguments(command, args, {"text", "scale", "gap"}, &parsed))
        return exitUsage;
    if (parsed.help)
        return PrintHelp(kPreviewHelp);
    if (parsed.positional.empty() || parsed.positional.size() > 2)
        return UsageError(command, "needs FILE and at most one OUT.png, got %zu arguments",
                          parsed.positional.size());
    request->in = parsed.positional[0];
    request->out = parsed.positional.size() == 2 ? parsed.positional[1] : "";
    SheetForm form;
    if (!request->out.empty() && !(SheetFormOf(request->out, &form) && form == SheetForm::png))
        return UsageError(command, "the preview file \"%s\" must end in .png", request->out.c_str());
    auto &options = parsed.options;
    if (options.count("scale") && !TakeScale(command, options["scale"], &request->scale))
        return exitUsage;
    if (!options.count("scale") && !request->out.empty())
        request->scale = 3;
    request->gapGiven = options.count("gap") != 0;
    if (request->gapGiven && options["gap"] != "0" && !ParseCount(options["gap"], 255, &request->gap))
        return UsageError(command, "--gap takes a number from 0 to 255, not \"%s\"", options["gap"].c_str());
    request->textGiven = options.count("text") != 0;
    if (request->textGiven)
        request->sample = options["text"];
    return goOn;
}

// A font: its sample text as text art on standard output (and exitClean),
// or drawn as the picture to write.
// A font's drawing as text art on standard output (and exitClean), or as
// the picture to write.
int ShowFontDrawing(const PreviewRequest &request, const SheetImage &drawing, Picture *picture)
{
    if (request.out.empty()) {
        Fault fault;
        RunText().Write(FormatTextArt(drawing.pixels, drawing.width, drawing.height).c_str());
        if (!RunTextWritten(&fault))
            return InputError("standard output", fault.message);
        return exitClean;
    }
    *picture = InkOnWhite(drawing);
    return goOn;
}

int PreviewFont(const PreviewRequest &request, std::string *text, Picture *picture)
{
    Fault fault;
    FontImage font;
    if (!ParseFontSource(*text, &font, &fault))
        return InputError(request.in, fault.message);
    std::string().swap(*text);  // the drawing needs only what was read from it
    FONT firmwareFont(0, 0, nullptr, nullptr);
    if (!FirmwareFont(font, &firmwareFont, &fault))
        return InputError(request.in, fault.message);
    std::string sample = request.sample;
    if (!request.textGiven)
        for (int ch = 32; ch <= font.chMost; ++ch)
            sample += static_cast<char>(ch);
    // The firmware skips these too, so the drawing is still right.
    const std::string nothing = request.textGiven ? DrawNothing(firmwareFont, sample) : "";
    if (!nothing.empty())
        RunMessages().Printf("sheetkit: %s: %s\n", request.in.c_str(), nothing.c_str());
    SheetImage drawing;
    if (!DrawSample(font, firmwareFont, sample, request.gap, request.scale, &drawing, &fault))
        return InputError(request.in, fault.message);
    return ShowFontDrawing(request, drawing, picture);
}

// A font set (sheetkit import --chars): UTF-8 text drawn through its pages,
// by default every character it holds.
int PreviewFontset(const PreviewRequest &request, std::string *text, Picture *picture)
{
    Fault fault;
    FontsetImage set;
    if (!ParseFontsetSource(*text, &set, &fault))
        return InputError(request.in, fault.message);
    std::string().swap(*text);
    const std::string sample = request.textGiven ? request.sample : FontsetCharacters(set);
    SheetImage drawing;
    std::string note;
    if (!DrawFontsetSample(set, sample, request.gap, request.scale, CheckPreviewSize, &drawing, &note,
                           &fault))
        return InputError(request.in, fault.message);
    if (!note.empty())
        RunMessages().Printf("sheetkit: %s: %s\n", request.in.c_str(), note.c_str());
    return ShowFontDrawing(request, drawing, picture);
}

// A compact font (sheetkit import --compact): UTF-8 text drawn opaque,
// black on white, by default every character it holds.
int PreviewCompactFont(const PreviewRequest &request, std::string *text, Picture *picture)
{
    Fault fault;
    CompactFontImage font;
    if (!ParseCompactFontSource(*text, &font, &fault))
        return InputError(request.in, fault.message);
    std::string().swap(*text);
    const std::string sample = request.textGiven ? request.sample : CompactCharacters(font);
    SheetImage drawing;
    std::string note;
    if (!DrawCompactSample(font, sample, request.gap, request.scale, CheckPreviewSize, &drawing, &note,
                           &fault))
        return InputError(request.in, fault.message);
    if (!note.empty())
        RunMessages().Printf("sheetkit: %s: %s\n", request.in.c_str(), note.c_str());
    if (request.out.empty()) {
        RunText().Write(CompactTextArt(drawing).c_str());
        if (!RunTextWritten(&fault))
            return InputError("standard output", fault.message);
        return exitClean;
    }
    picture->width = drawing.width;
    picture->height = drawing.height;
    picture->rgb.resize(drawing.pixels.size() * 3);
    for (size_t ipx = 0; ipx < drawing.pixels.size(); ++ipx)
        ExpandColour(drawing.pixels[ipx], &picture->rgb[3 * ipx]);
    return goOn;
}

// A photo, drawn as the picture to write.
int PreviewPhoto(const PreviewRequest &request, std::string *text, Picture *picture)
{
    const char *command = "preview";
    if (request.textGiven || request.gapGiven)
        return UsageError(command, "--%s is for a font, and \"%s\" holds a photo",
                          request.textGiven ? "text" : "gap", request.in.c_str());
    if (request.out.empty())
        return UsageError(command, "\"%s\" holds a photo, which needs an OUT.png to be drawn in",
                          request.in.c_str());
    Fault fault;
    PhotoImage photo;
    if (!ParseByteArray(*text, &photo, &fault))
        return InputError(request.in, fault.message);
    std::string().swap(*text);
    if (!DrawPhoto(photo, request.scale, picture, &fault))
        return InputError(request.in, fault.message);
    return goOn;
}

}  // namespace

int RunPreview(const std::vector<std::string> &args)
{
    PreviewRequest request;
    const int parsed = ParseRequest(args, &request);
    if (parsed != goOn)
        return parsed;

    std::string text;
    Fault fault;
    NoteFileInWork(request.in);
    if (!ReadWholeFile(request.in, &text, &fault))
        return InputError(request.in, fault.message);
    // A file that is no converter output at all should not be told about
    // its C syntax, so only a text that names the constant is read as a font.
    bool isFont = false;
    if (text.find("dyAscentFont") != std::string::npos && !FindFontSource(text, &isFont, &fault))
        return InputError(request.in, fault.message);

    Picture picture;
    const int drawn = isFont && IsFontsetSource(text) ? PreviewFontset(request, &text, &picture)
                      : isFont                        ? PreviewFont(request, &text, &picture)
                      : IsCompactFontSource(text)     ? PreviewCompactFont(request, &text, &picture)
                      : IsByteArrayText(text)         ? PreviewPhoto(request, &text, &picture)
                                                      : InputError(request.in, kNeither);
    if (drawn != goOn)
        return drawn;

    std::string png;
    if (!EncodeRgbPng(picture.rgb, picture.width, picture.height, &png, &fault) ||
        !WriteFileAtomically(request.out, png, &fault))
        return InputError(request.out, fault.message);
    return exitClean;
}
