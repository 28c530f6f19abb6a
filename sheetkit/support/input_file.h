// A whole input file read into memory, at most 2^31 - 1 bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "fault.h"

bool ReadWholeFile(const std::string &path, std::string *contents, Fault *fault);
bool ReadWholeFile(const std::string &path, std::vector<uint8_t> *contents, Fault *fault);
