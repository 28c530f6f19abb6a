/*
 * Sends the writer's text to stdout and hands a returned fault's message to FailWithUsage.
 */
#include "glyphrake/font_source_output.h"

#include <cstdio>

#include "glyphrake/font_source_writer.h"
#include "common/report.h"

void WriteFontSource(const FontMetrics &fm, const Sheet &sheet)
{
    Fault fault;
    if (!WriteFontSourceTo(FileSink(stdout), fm, sheet, &fault))
        FailWithUsage("%s", fault.message);
}
