/*
 * Paints a picture pixel by pixel, looking up each letter's colour and skipping letters that have
 * none.
 */
#include "platform/letter_picture.h"

#include <optional>

namespace platform {
namespace {

// Case matters: 'r' is 128 red, 'R' is 255. No colour is an empty optional, since black is itself
// the value 0.
std::optional<COLORREF> ColourOfLetter(char letter) {
  switch (letter) {
    case 'k': return RGB(0, 0, 0);
    case 'r': return RGB(128, 0, 0);
    case 'y': return RGB(128, 128, 0);
    case 'n': return RGB(0, 0, 128);
    case 's': return RGB(192, 192, 192);
    case 'R': return RGB(255, 0, 0);
    case 'Y': return RGB(255, 255, 0);
    case 'B': return RGB(0, 0, 255);
    case 'W': return RGB(255, 255, 255);
    default: return std::nullopt;
  }
}

}  // namespace

void DrawLetterPicture(HDC hdc, INT x, INT y, std::span<const char* const> rows) {
  // At (5, 2), the row "k.R" sets (5, 2) and (7, 2) and leaves (6, 2).
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (INT column = 0; rows[row][column] != '\0'; ++column)
      if (const std::optional<COLORREF> colour = ColourOfLetter(rows[row][column]))
        SetPixel(hdc, x + column, y + static_cast<INT>(row), *colour);
}

}  // namespace platform
