/*
 * Runs pixbake's writer over a photo held in memory and collects its text, which is either
 * returned or written to a file.
 */
#include "sheetkit/formats/byte_array_file.h"

#include <cstdio>

#include "pixbake/byte_array_writer.h"
#include "sheetkit/platform/memory_file.h"
#include "sheetkit/support/output_file.h"

bool ByteArrayText(const std::string &path, const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                   std::string *contents, Fault *fault)
{
    // pixbake reads the photo from a file; here the file is the bytes held.
    std::vector<uint8_t> bytes = rgb;
    FILE *photo = OpenBytes(&bytes);
    TextSink text;
    if (!photo || !text.Open()) {
        // The writer closes the photo, but it is not reached on this path, so the stream is closed
        // here.
        if (photo)
            fclose(photo);
        return SetFault(fault, "out of memory for the photo's text");
    }
    const PhotoInput input{width, height, path.c_str(), photo, static_cast<int64_t>(rgb.size())};
    if (!WriteByteArrayTo(FileSink(text.File()), input, fault))  // closes the photo
        return false;
    if (!text.Close(contents))
        return SetFault(fault, "out of memory for the photo's text");
    return true;
}

bool WriteByteArrayFile(const std::string &path, const std::vector<uint8_t> &rgb, int32_t width,
                        int32_t height, Fault *fault)
{
    std::string contents;
    if (!ByteArrayText(path, rgb, width, height, &contents, fault))
        return false;
    // Line ends change only for the file; ByteArrayText's own callers get LF.
    ToPlatformLineEnds(&contents);
    return WriteFileAtomically(path, contents, fault);
}
