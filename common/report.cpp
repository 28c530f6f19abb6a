#include "common/report.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "common/finish_output.h"

void FailWithUsage(const char *format, ...)
{
    const ToolTexts &texts = g_toolTexts;
    printf("\n");
    printf("%s\n", texts.credit);
    printf("%s\n", texts.notice);
    printf("Built on %s at %s\n", texts.buildDate, texts.buildTime);
    printf("\n");
    printf("%s", texts.usage);
    printf("\n");
    if (texts.hint) {
        printf("%s", texts.hint);
        printf("\n");
    }

    char message[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    message[sizeof message - 1] = '\0';

    // The message goes in through "%s", so a "%" that a value carried in is
    // printed as it stands.
    printf(texts.errorFormat, message);

    // A report that cannot be written must not lose its reason: the error
    // line follows the write error on standard error, its own line ends cut.
    if (!FlushStandardOutput(texts.name)) {
        size_t length = strlen(message);
        while (length > 0 && message[length - 1] == '\n')
            message[--length] = '\0';
        fprintf(stderr, "ERROR: %s\n", message);
    }
    exit(-1);
}
