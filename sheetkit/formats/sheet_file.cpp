#include "sheetkit/formats/sheet_file.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>

#include "sheetkit/formats/png_session.h"
#include "sheetkit/formats/png_sheet.h"
#include "sheetkit/formats/text_art.h"
#include "glyphrake/sheet_check.h"
#include "sheetkit/support/input_file.h"
#include "sheetkit/support/output_file.h"
#include "sheetkit/support/reporter.h"

bool SheetFormOf(const std::string &path, SheetForm *form)
{
    std::string::size_type dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return false;
    const char *extension = path.c_str() + dot;
    if (strcasecmp(extension, ".raw") == 0)
        *form = SheetForm::raw;
    else if (strcasecmp(extension, ".png") == 0)
        *form = SheetForm::png;
    else if (strcasecmp(extension, ".txt") == 0)
        *form = SheetForm::text;
    else
        return false;
    return true;
}

namespace {

// glyphrake takes the width from the run of frame pixels that starts the
// file: the top frame line and, past its end, the left frame pixel of row 1.
// Says which pixel ended that run where it gives another width than the
// picture's.
bool SetWidthFault(int32_t sheetWidth, int32_t declaredWidth, const char *declared, Fault *fault)
{
    char why[160];
    const int32_t run = sheetWidth + 1;
    if (run < declaredWidth)
        snprintf(why, sizeof why, "the top frame line stops after %d pixels, at (%d, 0)", run, run);
    else if (run == declaredWidth)
        snprintf(why, sizeof why, "the top frame line is not followed by a frame pixel at (0, 1)");
    else
        snprintf(why, sizeof why, "the frame pixel at (1, 1) carries the top frame line on into row 1");
    return SetFault(fault, "%s, so glyphrake would take the sheet as %d pixels wide, but %s", why, sheetWidth,
                    declared);
}

}  // namespace

bool ReadSheetFile(const std::string &path, SheetImage *image, Fault *fault)
{
    NoteFileInWork(path);
    SheetForm form = SheetForm::raw;
    SheetFormOf(path, &form);

    // The sheet is held once: a raw file is its own pixels, text art turns
    // into them in place, a PNG's compressed bytes are small beside them.
    int32_t declaredWidth = 0;
    int32_t declaredHeight = 0;
    if (form == SheetForm::raw) {
        if (!ReadWholeFile(path, &image->pixels, fault))
            return false;
    } else if (form == SheetForm::png) {
        std::string contents;
        if (!ReadWholeFile(path, &contents, fault, PngSignatureCheck()) ||
            !DecodeSheetPng(contents, &image->pixels, &declaredWidth, &declaredHeight, fault))
            return false;
    } else if (!ReadWholeFile(path, &image->pixels, fault) ||
               !ParseTextArtInPlace(&image->pixels, &declaredWidth, &declaredHeight, fault)) {
        return false;
    }

    Sheet sheet;
    if (!CheckSheet(image->pixels.data(), static_cast<int32_t>(image->pixels.size()), &sheet, fault))
        return false;
    // A raw file carries no width: the converters would read this one with
    // the width its top frame line gives, not with the picture's.
    char declared[80];
    if (form == SheetForm::png && sheet.width != declaredWidth) {
        snprintf(declared, sizeof declared, "the image is %d pixels wide", declaredWidth);
        return SetWidthFault(sheet.width, declaredWidth, declared, fault);
    }
    if (form == SheetForm::text && sheet.width != declaredWidth) {
        snprintf(declared, sizeof declared, "line 1 is %d characters long", declaredWidth);
        return SetWidthFault(sheet.width, declaredWidth, declared, fault);
    }
    image->width = sheet.width;
    image->height = sheet.height;
    return true;
}

bool WriteSheetFile(const std::string &path, const SheetImage &image, Fault *fault)
{
    AtomicOutput output;
    return output.Open(path, fault) && WriteSheet(path, image, &output, fault) && output.Commit(fault);
}

bool WriteSheet(const std::string &path, const SheetImage &image, AtomicOutput *output, Fault *fault)
{
    NoteFileInWork(path);
    SheetForm form = SheetForm::raw;
    SheetFormOf(path, &form);
    if (form == SheetForm::raw) {
        if (!output->Write(image.pixels.data(), image.pixels.size(), fault))
            return false;
    } else if (form == SheetForm::png) {
        std::string png;
        if (!EncodeSheetPng(image.pixels, image.width, image.height, &png, fault) ||
            !output->Write(png.data(), png.size(), fault))
            return false;
    } else {
        // Text art goes out some rows at a time, beside the one sheet held.
        const int32_t rowsAtOnce = std::max<int32_t>(1, 65536 / (image.width + 1));
        std::string text;
        for (int32_t y = 0; y < image.height; y += rowsAtOnce) {
            text.clear();
            AppendTextArtRows(image.pixels, image.width, y, std::min(image.height, y + rowsAtOnce), &text);
            ToPlatformLineEnds(&text);
            if (!output->Write(text.data(), text.size(), fault))
                return false;
        }
    }
    return true;
}

Sheet SheetView(const SheetImage &image)
{
    Sheet sheet;
    sheet.pixels = image.pixels.data();
    sheet.size = static_cast<int32_t>(image.pixels.size());
    sheet.width = image.width;
    sheet.height = image.height;
    return sheet;
}
