// For the PNG fuzz targets: mutated bytes with their chunk checksums mended.
#pragma once

#include <string>

// Gives every whole PNG chunk its right checksum, so that a mutated chunk
// reaches the code that reads it instead of failing libpng's CRC check.
void MendChecksums(std::string *png);
