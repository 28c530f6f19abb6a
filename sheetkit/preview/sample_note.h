// What preview says of a sample text beside its drawing: the characters the
// font lacks and the malformed UTF-8, each drawn as the firmware's '?'.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The note for sample drawn with a font that holds the code points fHas
// takes; holder names it ("the font", "the set"). Empty when nothing is amiss.
std::string SampleNote(const std::string &sample, const char *holder,
                       const std::function<bool(uint32_t)> &fHas);
