#pragma once

#include <cstdint>
#include <cstdio>

// A photo whose command line and file size have passed the checks.
struct PhotoInput {
    int32_t width;     // 1 to 130
    int32_t height;    // 1 to 130
    const char *file;  // the name as typed, for messages
    FILE *photo;       // open in binary mode at its first byte
    int64_t size;      // measured length: width * height * 3
};

// Reads width, height and file, opens the photo and checks its length;
// reports any failure. Writes nothing to standard output.
PhotoInput CheckPhotoInput(int argc, char **argv);
