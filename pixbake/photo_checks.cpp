#include "pixbake/photo_checks.h"

#include "common/decimal_argument.h"
#include "common/platform/file_size.h"
#include "common/report.h"
#include "common/platform/utf8_files.h"

PhotoInput CheckPhotoInput(int argc, char **argv)
{
    if (argc != 4)
        FailWithUsage("got %d arguments, need %d", argc, 4);

    PhotoInput input{};
    input.width = ReadDecimalArgument(argv[1]);
    if (input.width < 1 || input.width > 130)
        FailWithUsage("specified width is %d, but needs to be between 1 and 130\n", input.width);
    input.height = ReadDecimalArgument(argv[2]);
    if (input.height < 1 || input.height > 130)
        FailWithUsage("specified height is %d, but needs to be between 1 and 130\n", input.height);

    // Some messages end in a line end of their own and some do not: users
    // match these texts byte for byte, so the difference stays (the
    // converter runs table, tests/converter_runs.cpp, pins it).
    input.file = argv[3];
    const int sizeRequired = input.width * input.height * 3;
    input.photo = OpenFile(input.file, "rb");
    if (!input.photo)
        FailWithUsage("could not open file %s", input.file);

    // A pipe cannot tell its position: ftell gives -1, which never matches.
    input.size = SeekEndAndTell(input.photo);
    if (input.size != sizeRequired)
        FailWithUsage("file size is %lld, but needs to be %d\n", static_cast<long long>(input.size),
                      sizeRequired);
    fseek(input.photo, 0, SEEK_SET);
    return input;
}
