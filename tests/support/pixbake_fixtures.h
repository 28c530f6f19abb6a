// Photos and failure texts for the pixbake tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Photo file bytes from pixels written as 0xRRGGBB, in file order.
std::string Photo(const std::vector<uint32_t> &pixels);

// Everything pixbake prints when it fails with message: banner, usage text
// and the error line.
std::string PixbakeFailure(const std::string &message);
