/*
 * Builds picture files in memory: PNG and JPEG encoders turn raw samples into file bytes, and two
 * further makers give files whose headers claim whatever size the caller asks for. JpegClaiming
 * encodes a tiny flat picture with EncodePhotoJpeg and patches its frame header, while PngClaiming
 * puts its chunks together with AppendChunk and zlib. The bytes from ExifWithOrientation fit the
 * app1 argument of EncodePhotoJpeg. Both encoders throw when the number of sample bytes does not
 * match the size and format.
 */
#include "tests/support/photo_fixtures.h"

#include <png.h>
// jpeglib.h needs size_t and FILE declared first.
#include <cstdio>
#include <jpeglib.h>

#include <zlib.h>

#include <cstdlib>
#include <stdexcept>

namespace {

// libpng's write callback: the io pointer is the std::string that EncodePhotoPng passes to
// png_set_write_fn, so the file grows there piece by piece.
void Append(png_structp png, png_bytep data, size_t length)
{
    static_cast<std::string *>(png_get_io_ptr(png))->append(reinterpret_cast<const char *>(data), length);
}

void NoFlush(png_structp)
{
}

}  // namespace

// Without a jump buffer libpng aborts on an error, which fails the test.
std::string EncodePhotoPng(const PhotoPng &image)
{
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &bytes, Append, NoFlush);
    png_set_check_for_invalid_index(png, 0);           // a fixture may use an index past its palette
    png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);  // and be as wide or tall as a PNG can be
    png_set_IHDR(png, info, image.width, image.height, image.bitDepth, image.colourType,
                 image.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette and the transparency must be set before png_write_info, which writes them out
    // ahead of the pixels.
    if (image.colourType == PNG_COLOR_TYPE_PALETTE) {
        std::vector<png_color> palette;
        // Only whole RGB entries are taken: 7 palette bytes give two colours and the last byte is
        // dropped.
        for (size_t i = 0; i + 2 < image.palette.size(); i += 3)
            palette.push_back({image.palette[i], image.palette[i + 1], image.palette[i + 2]});
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
        if (!image.paletteAlpha.empty())
            png_set_tRNS(png, info, image.paletteAlpha.data(), static_cast<int>(image.paletteAlpha.size()),
                         nullptr);
    } else if (!image.transparent.empty()) {
        // One value means grey; otherwise three are read, so transparent must then hold red, green
        // and blue.
        png_color_16 colour{};
        if (image.transparent.size() == 1) {
            colour.gray = image.transparent[0];
        } else {
            colour.red = image.transparent[0];
            colour.green = image.transparent[1];
            colour.blue = image.transparent[2];
        }
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    png_write_info(png, info);
    size_t rowBytes = 0;
    if (image.bitDepth < 8) {
        // Below 8 bits the samples hold one pixel a byte, and libpng packs them into bits as it
        // writes. A row therefore takes width bytes here, whatever the depth.
        png_set_packing(png);
        rowBytes = image.width;
    } else {
        // A 16-bit RGB row of 4 pixels takes 4 x 3 x 2 = 24 bytes. The samples already have the
        // high byte first, as PNG stores them, so no byte swap is set.
        rowBytes = image.width * png_get_channels(png, info) * static_cast<size_t>(image.bitDepth / 8);
    }
    if (image.samples.size() != rowBytes * image.height)
        throw std::invalid_argument("PNG fixture samples do not fill the image");
    // Adam7 gives 7 passes, anything else 1. Each pass hands over every row of the full image, and
    // libpng picks out the pixels that belong to the pass.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (uint32_t y = 0; y < image.height; ++y)
            png_write_row(png, const_cast<png_bytep>(image.samples.data() + y * rowBytes));
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// libjpeg's default error handler ends the process, which fails the test.
std::string EncodePhotoJpeg(const PhotoJpeg &image, const std::string &app1, bool fullChroma)
{
    if (image.samples.size() != static_cast<size_t>(image.width) * image.height * image.components)
        throw std::invalid_argument("JPEG fixture samples do not fill the image");
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // With a null buffer and size 0 libjpeg allocates the output itself and enlarges it as needed;
    // it belongs to this function, which frees it below.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = image.components;
    info.in_color_space = image.components == 1 ? JCS_GRAYSCALE : image.components == 4 ? JCS_CMYK : JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also overwrite earlier
    // settings, so quality, sampling and progression follow.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, image.quality, TRUE);
    // Equal factors of 1 for all components store the colour at full resolution; the default for
    // RGB input halves it both ways.
    if (fullChroma)
        for (int c = 0; c < info.num_components; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    if (image.progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    // A marker can only go between jpeg_start_compress and the first scanline, which puts it
    // behind the header that libjpeg writes itself.
    if (!app1.empty())
        jpeg_write_marker(&info, JPEG_APP0 + 1, reinterpret_cast<const JOCTET *>(app1.data()),
                          static_cast<unsigned>(app1.size()));
    const size_t rowBytes = static_cast<size_t>(image.width) * image.components;
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.samples.data() + info.next_scanline * rowBytes);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // buffer and size are final only after jpeg_finish_compress has flushed the last bytes, so the
    // copy waits for it.
    std::string bytes(reinterpret_cast<const char *>(buffer), size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return bytes;
}

std::string JpegClaiming(int width, int height, bool progressive)
{
    PhotoJpeg tiny;
    tiny.width = 8;
    tiny.height = 8;
    tiny.progressive = progressive;
    tiny.samples = FlatRgb(8, 8, 0x808080);
    std::string bytes = EncodePhotoJpeg(tiny);
    // The frame header: FF C0 (baseline) or FF C2 (progressive), length,
    // precision, height, width.
    const size_t frame = bytes.find(progressive ? "\xFF\xC2" : "\xFF\xC0");
    if (frame == std::string::npos)
        throw std::logic_error("no frame header in the JPEG fixture");
    // Counted from the FF: marker at 0, length at 2, precision at 4, height at 5 and width at 7,
    // both high byte first. A width of 300 becomes 01 2C.
    bytes[frame + 5] = static_cast<char>(height >> 8);
    bytes[frame + 6] = static_cast<char>(height & 0xFF);
    bytes[frame + 7] = static_cast<char>(width >> 8);
    bytes[frame + 8] = static_cast<char>(width & 0xFF);
    return bytes;
}

namespace {

// Appends one PNG chunk: length, type, data, CRC. The length counts the data alone, while the CRC
// covers the type as well, hence the joined string.
void AppendChunk(std::string *png, const char *type, const std::string &data)
{
    auto bigEndian = [png](uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            png->push_back(static_cast<char>(value >> shift & 0xFF));
    };
    bigEndian(static_cast<uint32_t>(data.size()));
    const std::string typed = type + data;
    png->append(typed);
    bigEndian(static_cast<uint32_t>(
        crc32(0, reinterpret_cast<const Bytef *>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

// Written chunk by chunk: libpng keeps a lone row in its compressor.
std::string PngClaiming(uint32_t width, uint32_t height, int colourType, int bitDepth, bool interlaced)
{
    std::string png = "\x89PNG\r\n\x1A\n";
    std::string header;
    for (uint32_t value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<char>(value >> shift & 0xFF));
    // These five bytes (depth, colour type, compression, filter, interlace) bring the header to
    // the 13 that IHDR has.
    header +=
        {static_cast<char>(bitDepth), static_cast<char>(colourType), 0, 0, static_cast<char>(interlaced)};
    AppendChunk(&png, "IHDR", header);
    const int channels = colourType == 2 ? 3 : colourType == 4 ? 2 : colourType == 6 ? 4 : 1;
    // Counted in 64 bits, as a wide image's row can have more bits than 32 bits hold. A grey 1-bit
    // row 10 wide takes (10 + 7) / 8 = 2 bytes, plus the filter byte.
    const uint64_t bits = uint64_t{width} * static_cast<uint64_t>(channels * bitDepth);
    const std::string row(1 + (bits + 7) / 8, '\0');  // filter byte, then the pixels
    uLongf size = compressBound(static_cast<uLong>(row.size()));
    std::string data(size, '\0');
    compress(reinterpret_cast<Bytef *>(&data[0]), &size, reinterpret_cast<const Bytef *>(row.data()),
             static_cast<uLong>(row.size()));
    // compress lowers size from the upper bound to the bytes it really wrote, and the rest is cut
    // off.
    data.resize(size);
    AppendChunk(&png, "IDAT", data);
    return png;
}

std::vector<uint8_t> FlatRgb(int width, int height, uint32_t colour)
{
    // The casts keep the low 8 bits of each shift, so 0x123456 gives the bytes 12 34 56.
    std::vector<uint8_t> rgb;
    for (int i = 0; i < width * height; ++i)
        rgb.insert(rgb.end(), {static_cast<uint8_t>(colour >> 16), static_cast<uint8_t>(colour >> 8),
                               static_cast<uint8_t>(colour)});
    return rgb;
}

std::string ExifWithOrientation(int orientation, ExifByteOrder order)
{
    ExifData *exif = exif_data_new();
    exif_data_set_byte_order(exif, order);
    ExifEntry *entry = exif_entry_new();
    // The entry must be in its IFD before it is initialized, since libexif takes the byte order
    // and the allocator from the parent.
    exif_content_add_entry(exif->ifd[EXIF_IFD_0], entry);
    exif_entry_initialize(entry, EXIF_TAG_ORIENTATION);
    exif_set_short(entry->data, order, static_cast<ExifShort>(orientation));
    // The IFD holds its own reference by now, so this drops only the one from exif_entry_new;
    // exif_data_unref releases the rest.
    exif_entry_unref(entry);
    unsigned char *data = nullptr;
    unsigned int size = 0;
    exif_data_save_data(exif, &data, &size);
    std::string bytes(reinterpret_cast<const char *>(data), size);
    free(data);
    exif_data_unref(exif);
    return bytes;
}
