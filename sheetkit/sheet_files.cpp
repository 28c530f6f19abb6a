/*
 * Reads and writes sheets as raw bytes, PNG or text art, the form chosen by the path's extension.
 * Whatever the form, reading ends with pixel codes in memory, from which CheckSheet derives the
 * size; a width that the file itself declares must then agree. Writing encodes the whole sheet in
 * memory before it touches the output.
 */
#include "sheet_files.h"

#include <strings.h>

#include "file_io.h"
#include "png_io.h"
#include "sheet_check.h"
#include "text_art.h"

bool SheetFormOf(const std::string &path, SheetForm *form)
{
    std::string::size_type dot = path.rfind('.');
    // A dot before the last slash belongs to a folder, so "out.png/sheet" has no extension.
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

bool ReadSheetFile(const std::string &path, SheetImage *image, Fault *fault)
{
    SheetForm form = SheetForm::raw;
    // An unknown extension leaves form unchanged, so such a path is read as raw.
    SheetFormOf(path, &form);
    std::string contents;
    if (!ReadWholeFile(path, &contents, fault))
        return false;

    int32_t declaredWidth = 0;
    int32_t declaredHeight = 0;
    if (form == SheetForm::raw) {
        image->pixels.assign(contents.begin(), contents.end());
    } else if (form == SheetForm::png) {
        if (!DecodeSheetPng(contents, &image->pixels, &declaredWidth, &declaredHeight, fault))
            return false;
    } else if (!ParseTextArt(contents, &image->pixels, &declaredWidth, &declaredHeight, fault)) {
        return false;
    }

    Sheet sheet;
    if (!CheckSheet(image->pixels.data(), static_cast<int32_t>(image->pixels.size()), &sheet, fault))
        return false;
    // A raw file carries no width: the converters would read this one with
    // the width its top frame line gives, not with the picture's.
    if (form == SheetForm::png && sheet.width != declaredWidth)
        return SetFault(fault, "the top frame line gives width %d, but the image is %d pixels wide", sheet.width,
                        declaredWidth);
    if (form == SheetForm::text && sheet.width != declaredWidth)
        return SetFault(fault, "the top frame line gives width %d, but line 1 is %d characters long", sheet.width,
                        declaredWidth);
    // The size is set only on success; after a failed check the pixels are already replaced.
    image->width = sheet.width;
    image->height = sheet.height;
    return true;
}

bool WriteSheetFile(const std::string &path, const SheetImage &image, Fault *fault)
{
    SheetForm form = SheetForm::raw;
    SheetFormOf(path, &form);
    std::string contents;
    // Once a PNG is encoded, the second condition is false and control runs on to the write.
    if (form == SheetForm::raw)
        contents.assign(image.pixels.begin(), image.pixels.end());
    else if (form == SheetForm::png && !EncodeSheetPng(image.pixels, image.width, image.height, &contents, fault))
        return false;
    else if (form == SheetForm::text)
        contents = FormatTextArt(image.pixels, image.width, image.height);
    return WriteFileAtomically(path, contents, fault);
}

// The view borrows the image's pixels, so it holds only while the image lives and its pixels are
// not resized. Nothing is checked here.
Sheet SheetView(const SheetImage &image)
{
    Sheet sheet;
    sheet.pixels = image.pixels.data();
    sheet.size = static_cast<int32_t>(image.pixels.size());
    sheet.width = image.width;
    sheet.height = image.height;
    return sheet;
}
