// The converters' text as a file form of its own: an output named .inc (in
// any case) holds what glyphrake or pixbake would write.
#pragma once

#include <string>

bool IsConverterTextPath(const std::string &path);
