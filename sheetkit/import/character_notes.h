// What import notes of a font set's characters that the firmware does not
// draw as text shows them: it draws each character in a cell of its own,
// one after another from left to right, so a combining mark stands in a
// cell after its letter, a right-to-left script comes out in the order the
// text holds it, and a composed character is found only in composed text.
#pragma once

#include <string>
#include <vector>

#include "sheetkit/font/font_model.h"
#include "sheetkit/font/font_request.h"

// The notes, without "sheetkit: FONT: ", one a line; none for a set of other
// characters.
std::vector<std::string> CharacterNotes(const FontRequest &request, const FontModel &model);
