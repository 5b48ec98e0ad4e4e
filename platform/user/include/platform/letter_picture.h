// Small pictures that the platform draws itself (the system's icons, the file dialog's
// folders), written as rows of letters: one letter a pixel, each naming a colour of the
// standard 16-colour palette, so that a picture can be read and changed in the source.
#pragma once

#include <span>

#include "win16/gdi.h"

namespace platform {

// Draws `rows` with its top left corner at (x, y), each row as long as its string:
//   k black   r dark red   y dark yellow   n navy   s light grey
//   R red     Y yellow     B blue          W white
// Any other letter ('.') leaves the pixel as it is.
void DrawLetterPicture(HDC hdc, INT x, INT y, std::span<const char* const> rows);

}  // namespace platform
