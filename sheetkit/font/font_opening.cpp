#include "sheetkit/font/font_opening.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "sheetkit/font/glyph_place.h"
#include "sheetkit/formats/font_bytes.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/run_output.h"

namespace {

std::string SizeList(const std::vector<int32_t> &sizes)
{
    std::string list;
    for (int32_t size : sizes)
        list += (list.empty() ? "" : ", ") + std::to_string(size);
    return list;
}

// The pixel size: the size asked for a scalable font, the strike for a
// bitmap one. Only strikes that import takes are offered or taken.
int ChooseSize(const FontRequest &request, const FontFace &face, int32_t *dyPixels)
{
    const std::vector<int32_t> strikes = StrikeSizes(face);
    std::vector<int32_t> sizes;
    for (int32_t size : strikes)
        if (size >= dyPixelsLeast && size <= dyPixelsMost)
            sizes.push_back(size);
    const bool fStrike =
        request.dyPixels != 0 && std::find(sizes.begin(), sizes.end(), request.dyPixels) != sizes.end();
    if (IsScalable(face) || fStrike) {
        if (request.dyPixels == 0)
            return UsageError("import", "needs --size PX for the scalable font \"%s\"", request.path.c_str());
        *dyPixels = request.dyPixels;
        return exitClean;
    }
    char message[512];
    if (strikes.empty())
        return InputError(request.path, "the bitmap font has no strike at all");
    if (sizes.empty()) {
        snprintf(message, sizeof message, "the bitmap font has %s of %s px, and import takes %d to %d px",
                 strikes.size() == 1 ? "only a strike" : "only strikes", SizeList(strikes).c_str(),
                 dyPixelsLeast, dyPixelsMost);
        return InputError(request.path, message);
    }
    if (request.dyPixels == 0 && sizes.size() == 1) {
        *dyPixels = sizes[0];
        return exitClean;
    }
    if (request.dyPixels == 0)
        snprintf(message, sizeof message, "the bitmap font has strikes of %s px: choose one with --size",
                 SizeList(sizes).c_str());
    else
        snprintf(message, sizeof message, "the bitmap font has no strike of %d px, only %s px",
                 request.dyPixels, SizeList(sizes).c_str());
    return InputError(request.path, message);
}

// How code points become the font's own codes: as they are in a Unicode
// font, through the encoding that a bitmap font of another declares. Where
// there is none, or the system does not know it, the ASCII cells take the
// font's codes as they are, and what names Unicode characters (--put, a font
// set) is refused.
int OpenEncoding(const FontRequest &request, const FontFace &face, FontCharset *charset)
{
    if (HasUnicodeCharmap(face))
        return exitClean;
    const std::string encoding = DeclaredEncoding(face);
    if (!encoding.empty() && charset->Open(encoding))
        return exitClean;
    const std::string why = encoding.empty() ? std::string("the font declares no encoding")
                                             : "the font declares the encoding \"" + encoding +
                                                   "\", which sheetkit can't map Unicode to";
    if (request.fFontset)
        return InputError(request.path,
                          (why + ", so --chars, --chars-file and --range can't name its characters").c_str());
    if (request.fPut)
        return InputError(request.path, (why + ", so --put can't name its characters").c_str());
    if (!encoding.empty())
        RunMessages().Printf("sheetkit: %s: %s: codes 32 to 126 take the font's own codes 32 to 126\n",
                             request.path.c_str(), why.c_str());
    return exitClean;
}

}  // namespace

int OpenFont(const FontRequest &request, OpenedFont *font)
{
    std::string contents;
    Fault fault;
    if (!ReadFontFile(request.path, &contents, &fault))
        return InputError(request.path, fault.message);
    if (!OpenFontFace(std::move(contents), &font->face, &fault))
        return InputError(request.path, fault.message);
    if (int status = ChooseSize(request, *font->face, &font->dyPixels))
        return status;
    if (!SetPixelSize(font->face.get(), font->dyPixels, &font->dyAscent, &font->dyDescent, &fault))
        return InputError(request.path, fault.message);
    if (font->dyAscent > dxyReachMost || font->dyDescent > dxyReachMost) {
        SetFault(&fault, "the font's ascent %d or descent %d is more than %d pixels", font->dyAscent,
                 font->dyDescent, dxyReachMost);
        return InputError(request.path, fault.message);
    }
    return OpenEncoding(request, *font->face, &font->charset);
}
