// sheetkit photo: an ordinary PNG or JPEG scaled for the LCD and reduced to
// its 3-3-2 colours, written as the raw RGB file pixbake reads, as the text
// pixbake writes for it, or as a header holding that text and a PHOTO.
#include "sheetkit/commands/photo.h"

#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

#include "sheetkit/formats/byte_array_file.h"
#include "sheetkit/formats/converter_text.h"
#include "sheetkit/formats/photo_file.h"
#include "sheetkit/formats/photo_header_file.h"
#include "sheetkit/help_texts.h"
#include "sheetkit/picture/dither.h"
#include "sheetkit/picture/resize.h"
#include "sheetkit/support/input_file.h"
#include "sheetkit/support/options.h"
#include "sheetkit/support/output_file.h"
#include "sheetkit/support/reporter.h"
#include "sheetkit/support/run_output.h"

namespace {

// pixbake's own limit on either side.
constexpr int32_t dxyPhotoMost = 130;

// Carries the parsed options from ParsePhotoArguments to MakePhoto, which reads and decodes the
// picture, scales it, dithers it and writes one of three output forms. TargetSize settles the size
// from box and fit, and CropRegion picks the source part that is scaled to it. The parser refuses
// fit together with crop. Background and dither settings keep their defaults unless an option
// replaces them.
struct PhotoRequest {
    std::string in;
    std::string out;
    PixelSize box;     // --size or --fit
    bool fit = false;  // keep the aspect within box
    bool crop = false;
    DitherOptions dither;
    uint8_t background[3] = {0xFF, 0xFF, 0xFF};
};

// a * b / c rounded to nearest, at least 1, for positive sizes that fit.
int32_t ScaledSide(int64_t a, int64_t b, int64_t c)
{
    // Adding half the divisor before dividing rounds to nearest without floating point: 100 * 128
    // / 300 becomes 25900 / 600, which is 43. A very thin picture would round to 0, so 1 is the
    // floor.
    return static_cast<int32_t>(std::max<int64_t>(1, (2 * a * b + c) / (2 * c)));
}

// --fit: the largest size within the box that keeps the picture's aspect.
PixelSize TargetSize(const PhotoRequest &request, int64_t width, int64_t height)
{
    // With --size the box is the result as it stands, whatever the picture's aspect.
    if (!request.fit)
        return request.box;
    const int64_t boxWidth = request.box.width, boxHeight = request.box.height;
    // The cross products compare the two aspects without dividing. A 4000 x 3000 picture in a 128
    // x 128 box is the wider one, so it takes the full width and 3000 * 128 / 4000 = 96 rows. A
    // picture smaller than the box is enlarged to it.
    if (width * boxHeight >= height * boxWidth)
        return {request.box.width, std::min(request.box.height, ScaledSide(height, boxWidth, width))};
    return {std::min(request.box.width, ScaledSide(width, boxHeight, height)), request.box.height};
}

struct Region {
    int32_t xLeft = 0, yTop = 0, dx = 0, dy = 0;
};

// --crop: the centred part of the picture with the target's aspect.
Region CropRegion(int32_t width, int32_t height, PixelSize target, bool crop)
{
    // Without --crop the whole picture is scaled, even if that changes its aspect.
    Region region{0, 0, width, height};
    if (!crop)
        return region;
    const int64_t w = width, h = height, tw = target.width, th = target.height;
    // Only the side that is too long is cut. For a 400 x 300 picture and a 100 x 100 target, dx
    // becomes 300 and dy stays 300.
    if (w * th > h * tw)
        region.dx = std::min(width, ScaledSide(h, tw, th));
    else
        region.dy = std::min(height, ScaledSide(w, th, tw));
    // Half of what was cut goes before the region, here 50 columns for 400 cut to 300. An odd
    // remainder leaves the extra pixel on the right or at the bottom.
    region.xLeft = (width - region.dx) / 2;
    region.yTop = (height - region.dy) / 2;
    return region;
}

// The picture format an OUT's extension names, which photo does not write
// (it would replace a picture with raw RGB under the picture's name), or
// null.
const char *ImageFormatNamed(const std::string &path)
{
    static const char *const kNamed[][2] = {{".png", "PNG"},  {".jpg", "JPEG"}, {".jpeg", "JPEG"},
                                            {".gif", "GIF"},  {".bmp", "BMP"},  {".webp", "WebP"},
                                            {".tif", "TIFF"}, {".tiff", "TIFF"}};
    const std::string::size_type dot = path.rfind('.');
    // A slash after the last dot means that the dot belongs to a directory, so "shots.png/photo"
    // has no extension.
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos)
        return nullptr;
    // The comparison ignores case and covers everything from the dot on, so ".PNG" matches and
    // ".png2" does not.
    for (const auto &named : kNamed)
        if (strcasecmp(path.c_str() + dot, named[0]) == 0)
            return named[1];
    return nullptr;
}

// Returns -1 when the request is complete and MakePhoto may run. A status of 0 or more ends the
// command, help included, and may leave the request partly filled.
int ParsePhotoArguments(const std::vector<std::string> &args, PhotoRequest *request)
{
    const char *command = "photo";
    CommandArgs parsed;
    if (!SplitArguments(command, args, {"size", "fit", "dither", "background"}, &parsed,
                        {"crop", "linear", "no-linear"}))
        return exitUsage;
    if (parsed.help)
        return PrintHelp(kPhotoHelp);
    if (parsed.positional.size() != 2)
        return UsageError(command, "needs IN and OUT files, got %zu arguments", parsed.positional.size());
    request->in = parsed.positional[0];
    request->out = parsed.positional[1];
    if (const char *format = ImageFormatNamed(request->out))
        return UsageError(command,
                          "OUT \"%s\" is named for a %s image, but photo writes raw RGB for pixbake: give it "
                          "a name such as photo.raw",
                          request->out.c_str(), format);

    // The photo's name in a header comes from the file name, so an unusable one is refused before
    // the picture is read.
    if (IsHeaderPath(request->out) && !IsPhotoNameUsable(PhotoName(request->out)))
        return UsageError(command,
                          "OUT \"%s\" would name the photo g_photo%s, which is no C++ name: name the header "
                          "with letters, digits and _ only, such as photo.h",
                          request->out.c_str(), PhotoName(request->out).c_str());

    auto &options = parsed.options;
    if (options.count("size") && options.count("fit"))
        return UsageError(command, "--size and --fit don't go together");
    if (!options.count("size") && !options.count("fit"))
        return UsageError(command,
                          "needs --size WxH (exactly that size) or --fit WxH (the largest size within "
                          "it that keeps the aspect)");
    // Exactly one of the two options is present by now, so sizeName below names the one that was
    // given.
    request->fit = options.count("fit") != 0;
    const char *sizeName = request->fit ? "fit" : "size";
    if (!TakeDimensions(command, sizeName, options[sizeName], dxyPhotoMost, "128x96", &request->box.width,
                        &request->box.height))
        return exitUsage;
    request->crop = parsed.flags.count("crop") != 0;
    if (parsed.flags.count("linear") && parsed.flags.count("no-linear"))
        return UsageError(command, "--linear and --no-linear don't go together");
    // Linear is the default, so --linear merely confirms it and --no-linear is what changes the
    // setting.
    request->dither.linear = parsed.flags.count("no-linear") == 0;
    if (request->crop && request->fit)
        return UsageError(command, "--crop goes with --size: --fit keeps the aspect and has nothing to crop");
    // Without --dither the method stays as DitherOptions sets it.
    if (options.count("dither")) {
        const std::string &method = options["dither"];
        if (method == "floyd-steinberg")
            request->dither.method = DitherMethod::floydSteinberg;
        else if (method == "ordered")
            request->dither.method = DitherMethod::ordered;
        else if (method == "none")
            request->dither.method = DitherMethod::none;
        else
            return UsageError(command, "--dither takes floyd-steinberg, ordered or none, not \"%s\"",
                              method.c_str());
    }
    if (options.count("background") &&
        !TakeColour(command, "background", options["background"], request->background))
        return exitUsage;
    return -1;
}

// The name pixbake's output is given in the next command: OUT with .inc for
// its .raw.
std::string IncludeName(const std::string &out)
{
    const std::string raw = ".raw";
    // "photo.raw" becomes "photo.inc", and other names keep their ending, as in "photo.bin.inc". A
    // bare ".raw" has no stem to keep, so it becomes ".raw.inc".
    if (out.size() > raw.size() && out.compare(out.size() - raw.size(), raw.size(), raw) == 0)
        return out.substr(0, out.size() - raw.size()) + ".inc";
    return out + ".inc";
}

int MakePhoto(const PhotoRequest &request)
{
    std::string bytes;
    Fault fault;
    if (!ReadWholeFile(request.in, &bytes, &fault, PhotoSignatureCheck()))
        return InputError(request.in, fault.message);

    DecodeRequest decode;
    std::copy(request.background, request.background + 3, decode.background);
    // The decoder can ask which size is wanted for given picture dimensions. The lambda holds
    // request by reference, which works because request outlives this call.
    decode.targetFor = [&request](int64_t width, int64_t height) {
        return TargetSize(request, width, height);
    };
    DecodedImage image;
    if (!DecodePhoto(bytes, decode, &image, &fault))
        return InputError(request.in, fault.message);
    // Assigning an empty string lets go of the file's bytes, no longer needed once decoded, before
    // scaling asks for more memory.
    bytes = std::string();

    // The target follows the picture's full size, while the crop region counts pixels of the
    // decoded image. Swapping the two sizes would put the region in the wrong place or change the
    // aspect.
    const PixelSize target = TargetSize(request, image.fullWidth, image.fullHeight);
    const Region region = CropRegion(image.width, image.height, target, request.crop);
    std::vector<uint8_t> scaled;
    // The image's own size is tested as well as the region's. A 200 x 96 image cropped for 128 x
    // 96 has a region of the target size, but its rows are still 200 pixels long and must go
    // through ScaleRegion.
    if (region.dx == target.width && region.dy == target.height && image.width == target.width &&
        image.height == target.height)
        scaled = std::move(image.rgb);  // already the size asked
    else if (!ScaleRegion(image.rgb, image.width, region.xLeft, region.yTop, region.dx, region.dy,
                          target.width, target.height, &scaled))
        return InputError(request.in, "out of memory while scaling the image");
    // The pixels now live in scaled, whether moved or resampled, so the decoded buffer is released
    // before dithering.
    image.rgb = std::vector<uint8_t>();

    const std::vector<uint8_t> shown = DitherToLcd(scaled, target.width, target.height, request.dither);
    // The extension of OUT chooses the form: a header first, then pixbake's text, and raw bytes
    // for other names.
    if (IsHeaderPath(request.out)) {
        if (!WritePhotoHeaderFile(request.out, shown, target.width, target.height, &fault))
            return InputError(request.out, fault.message);
        RunMessages().Printf("wrote %s, %d x %d: PHOTO g_photo%s\n", request.out.c_str(), target.width,
                             target.height, PhotoName(request.out).c_str());
        return exitClean;
    }
    if (IsConverterTextPath(request.out)) {
        if (!WriteByteArrayFile(request.out, shown, target.width, target.height, &fault))
            return InputError(request.out, fault.message);
        RunMessages().Printf("wrote %s, %d x %d\n", request.out.c_str(), target.width, target.height);
        return exitClean;
    }
    if (!WriteFileAtomically(request.out, std::string(shown.begin(), shown.end()), &fault))
        return InputError(request.out, fault.message);
    // The message doubles as the next command to run, such as "pixbake 128 96 photo.raw >
    // photo.inc".
    RunMessages().Printf("wrote %s, %d x %d: pixbake %d %d %s > %s\n", request.out.c_str(), target.width,
                         target.height, target.width, target.height, request.out.c_str(),
                         IncludeName(request.out).c_str());
    return exitClean;
}

}  // namespace

int RunPhoto(const std::vector<std::string> &args)
{
    PhotoRequest request;
    const int status = ParsePhotoArguments(args, &request);
    if (status >= 0)
        return status;
    // Catches a failed allocation from any step of MakePhoto. The request is declared outside the
    // try block so that the handler can still name the input.
    try {
        return MakePhoto(request);
    } catch (const std::bad_alloc &) {
        return InputError(request.in, "out of memory");
    }
}
