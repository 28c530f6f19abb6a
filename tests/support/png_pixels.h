// Committed pictures against the ones a build draws, by their pixels: the
// bytes of a PNG change with the zlib and libpng that wrote it, its pixels
// do not.
#pragma once

#include <gtest/gtest.h>

#include <string>

// Success when both files decode, have the same size and every pixel has the
// same colour and alpha; otherwise names the first difference. staleHint
// ends the message: what to run to bring the committed picture up to date.
::testing::AssertionResult SamePngPixels(const std::string &committedPath, const std::string &drawnPath,
                                         const std::string &staleHint);
