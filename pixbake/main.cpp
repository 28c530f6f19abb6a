// pixbake: turns a raw 24-bit RGB photo into the 3-3-2 byte-array text of the
// LCD firmware.
#include "byte_array_output.h"
#include "finish_output.h"
#include "photo_checks.h"

int main(int argc, char **argv)
{
    const PhotoInput input = CheckPhotoInput(argc, argv);
    WriteByteArray(input);
    return FinishOutput("pixbake");
}
