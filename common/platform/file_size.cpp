/*
 * Leaves the file positioned at its end, so a caller must seek back before reading the contents.
 */
#include "common/platform/file_size.h"

int64_t SeekEndAndTell(FILE *file)
{
#ifdef _WIN32
    _fseeki64(file, 0, SEEK_END);
    return _ftelli64(file);
#else
    fseek(file, 0, SEEK_END);
    return ftell(file);
#endif
}
