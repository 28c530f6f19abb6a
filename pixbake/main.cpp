// pixbake: turns a raw 24-bit RGB photo into the 3-3-2 byte-array text of the
// LCD firmware.
#include "pixbake/byte_array_output.h"
#include "common/finish_output.h"
#include "pixbake/photo_checks.h"
#include "common/platform/utf8_arguments.h"

namespace {

int Run(int argc, char **argv)
{
    const PhotoInput input = CheckPhotoInput(argc, argv);
    WriteByteArray(input);
    return FinishOutput("pixbake");
}

}  // namespace

#ifdef _WIN32
extern "C" int wmain(int argc, wchar_t **argv)
{
    char **utf8 = Utf8Arguments(argc, argv, "pixbake");
    return utf8 ? Run(argc, utf8) : 255;
}
#else
int main(int argc, char **argv)
{
    return Run(argc, argv);
}
#endif
