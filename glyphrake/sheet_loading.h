#pragma once

#include <cstdio>

#include "glyphrake/font_types.h"

// A checked sheet together with the buffer and file it came from.
struct LoadedSheet {
    Sheet sheet;
    uint8_t *buffer;
    FILE *file;
};

// Reads the sheet at path whole and checks it; reports any failure.
LoadedSheet LoadSheet(const char *path);

// Releases the sheet's buffer, then closes its file.
void ReleaseSheet(LoadedSheet *loaded);
