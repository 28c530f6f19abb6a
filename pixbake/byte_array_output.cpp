/*
 * Points the byte-array writer at standard output and passes a failed read's message on through
 * "%s", since the file name in it may hold a percent sign.
 */
#include "pixbake/byte_array_output.h"

#include <cstdio>

#include "pixbake/byte_array_writer.h"
#include "common/report.h"

void WriteByteArray(const PhotoInput &input)
{
    Fault fault;
    if (!WriteByteArrayTo(FileSink(stdout), input, &fault))
        FailWithUsage("%s", fault.message);
}
