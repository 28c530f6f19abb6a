// The converters' text as a file form of its own: an output named .inc (in
// any case) holds what glyphrake or pixbake would write, one named .h the
// same text as a header to include as it is.
#pragma once

#include <string>

bool IsConverterTextPath(const std::string &path);
bool IsHeaderPath(const std::string &path);
