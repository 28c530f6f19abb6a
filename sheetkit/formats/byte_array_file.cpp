#include "formats/byte_array_file.h"

#include <cstdio>
#include <cstdlib>

#include "byte_array_writer.h"
#include "support/output_file.h"

bool WriteByteArrayFile(const std::string &path, const std::vector<uint8_t> &rgb, int32_t width, int32_t height,
                        Fault *fault)
{
    // pixbake reads the photo from a file; here the file is the bytes held.
    std::vector<uint8_t> bytes = rgb;
    FILE *photo = fmemopen(bytes.data(), bytes.size(), "rb");
    char *buffer = nullptr;
    size_t size = 0;
    FILE *text = photo ? open_memstream(&buffer, &size) : nullptr;
    if (!text) {
        if (photo)
            fclose(photo);
        return SetFault(fault, "out of memory for the photo's text");
    }
    const PhotoInput input{width, height, path.c_str(), photo, static_cast<int64_t>(rgb.size())};
    const bool fWritten = WriteByteArrayTo(text, input, fault);  // closes the photo
    const bool fClosed = fclose(text) == 0;
    std::string contents = fWritten && fClosed && buffer ? std::string(buffer, size) : std::string();
    free(buffer);
    if (!fWritten)
        return false;
    if (!fClosed)
        return SetFault(fault, "out of memory for the photo's text");
    return WriteFileAtomically(path, contents, fault);
}
