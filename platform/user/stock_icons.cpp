// The system's own icons, which LoadIcon(NULL, IDI_...) gives and message boxes show: 32 x 32
// pictures in the 16 colours of the standard palette, each row a string of colour letters.
#include "user/stock_icons.h"

#include <array>

namespace platform::user {
namespace {

constexpr int kSide = 32;
using Picture = std::array<const char*, kSide>;

// One row of a picture a line.
// clang-format off

// A window with its title bar.
constexpr Picture kApplication = {{
    "................................",
    "................................",
    "................................",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".knsssnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".knsssnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".knsssnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".knnnnnnnnnnnnnnnnnnnnnnnnnnnnk.",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWWWWWWWWWWWWWWWWk.",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    "................................",
    "................................",
    "................................",
}};

// Stop: a red octagon in a white ring, reading STOP.
constexpr Picture kHand = {{
    "................................",
    "..........kkkkkkkkkkkk..........",
    ".........kkWWWWWWWWWWkk.........",
    "........kkWWRRRRRRRRWWkk........",
    ".......kkWWRRRRRRRRRRWWkk.......",
    "......kkWWRRRRRRRRRRRRWWkk......",
    ".....kkWWRRRRRRRRRRRRRRWWkk.....",
    "....kkWWRRRRRRRRRRRRRRRRWWkk....",
    "...kkWWRRRRRRRRRRRRRRRRRRWWkk...",
    "..kkWWRRRRRRRRRRRRRRRRRRRRWWkk..",
    ".kkWWRRRRRRRRRRRRRRRRRRRRRRWWkk.",
    ".kWWRRRRRRRRRRRRRRRRRRRRRRRRWWk.",
    ".kWRRRWWWRRWWWWWRRWWWRRWWWWRRWk.",
    ".kWRRWRRRWRRRWRRRWRRRWRWRRRWRWk.",
    ".kWRRWRRRRRRRWRRRWRRRWRWRRRWRWk.",
    ".kWRRRWWWRRRRWRRRWRRRWRWWWWRRWk.",
    ".kWRRRRRRWRRRWRRRWRRRWRWRRRRRWk.",
    ".kWRRWRRRWRRRWRRRWRRRWRWRRRRRWk.",
    ".kWRRRWWWRRRRWRRRRWWWRRWRRRRRWk.",
    ".kWRRRRRRRRRRRRRRRRRRRRRRRRRRWk.",
    ".kWWRRRRRRRRRRRRRRRRRRRRRRRRWWk.",
    ".kkWWRRRRRRRRRRRRRRRRRRRRRRWWkk.",
    "..kkWWRRRRRRRRRRRRRRRRRRRRWWkk..",
    "...kkWWRRRRRRRRRRRRRRRRRRWWkk...",
    "....kkWWRRRRRRRRRRRRRRRRWWkk....",
    ".....kkWWRRRRRRRRRRRRRRWWkk.....",
    "......kkWWRRRRRRRRRRRRWWkk......",
    ".......kkWWRRRRRRRRRRWWkk.......",
    "........kkWWRRRRRRRRWWkk........",
    ".........kkWWWWWWWWWWkk.........",
    "..........kkkkkkkkkkkk..........",
    "................................",
}};

// A speech balloon with a question mark.
constexpr Picture kQuestion = {{
    "................................",
    "..........kkkkkkkkkkkk..........",
    "........kkWWWWWWWWWWWWkk........",
    "......kkWWWWWWWWWWWWWWWWkk......",
    ".....kkWWWWWWWWWWWWWWWWWWkk.....",
    "....kkWWWWWWWnnnnnnWWWWWWWkk....",
    "...kkWWWWWWWnnnnnnnnWWWWWWWkk...",
    "...kWWWWWWWnnnWWWWnnnWWWWWWWk...",
    "..kWWWWWWWWnnnWWWWnnnWWWWWWWWk..",
    "..kWWWWWWWWWWWWWWWnnnWWWWWWWWk..",
    ".kkWWWWWWWWWWWWWWnnnWWWWWWWWWkk.",
    ".kWWWWWWWWWWWWWWnnnWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWnnnWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWnnnWWWWWWWWWWWWk.",
    ".kWWWWWWWWWWWWWnnnWWWWWWWWWWWWk.",
    ".kkWWWWWWWWWWWWWWWWWWWWWWWWWWkk.",
    "..kWWWWWWWWWWWWWWWWWWWWWWWWWWk..",
    "..kWWWWWWWWWWWWnnnWWWWWWWWWWWk..",
    "...kWWWWWWWWWWWnnnWWWWWWWWWWk...",
    "...kkWWWWWWWWWWnnnWWWWWWWWWkk...",
    "....kkWWWWWWWWWWWWWWWWWWWWkk....",
    ".....kkWWWWWWWWWWWWWWWWWWkk.....",
    "......kkWWWWWWWWWWWWWWWWkk......",
    "........kWWWWWWWWWWWWWkk........",
    "........kWWWkkkkkkkkkk..........",
    ".......kWWWk....................",
    "......kWWWk.....................",
    ".....kWWWk......................",
    "....kWWk........................",
    "...kWk..........................",
    "...kk...........................",
    "................................",
}};

// A round yellow sign with an exclamation mark.
constexpr Picture kExclamation = {{
    "................................",
    "...........kkkkkkkkkk...........",
    ".........kkkYYYYYYYYkkk.........",
    ".......kkkYYYYYYYYYYYYkkk.......",
    "......kkYYYYYYYYYYYYYYYYkk......",
    ".....kkYYYYYYYYYYYYYYYYYYkk.....",
    "....kkYYYYYYYYkkkkYYYYYYYYkk....",
    "...kkYYYYYYYYYkkkkYYYYYYYYYkk...",
    "...kYYYYYYYYYYkkkkYYYYYYYYYYk...",
    "..kkYYYYYYYYYYkkkkYYYYYYYYYYkk..",
    "..kYYYYYYYYYYYkkkkYYYYYYYYYYYk..",
    ".kkYYYYYYYYYYYkkkkYYYYYYYYYYYkk.",
    ".kYYYYYYYYYYYYkkkkYYYYYYYYYYYYk.",
    ".kYYYYYYYYYYYYkkkkYYYYYYYYYYYYk.",
    ".kYYYYYYYYYYYYYkkYYYYYYYYYYYYYk.",
    ".kYYYYYYYYYYYYYkkYYYYYYYYYYYYYk.",
    ".kYYYYYYYYYYYYYkkYYYYYYYYYYYYYk.",
    ".kYYYYYYYYYYYYYkkYYYYYYYYYYYYYk.",
    ".kYYYYYYYYYYYYYkkYYYYYYYYYYYYYk.",
    ".kYYYYYYYYYYYYYkkYYYYYYYYYYYYYk.",
    ".kkYYYYYYYYYYYYYYYYYYYYYYYYYYkk.",
    "..kYYYYYYYYYYYYYYYYYYYYYYYYYYk..",
    "..kkYYYYYYYYYYYkkYYYYYYYYYYYkk..",
    "...kYYYYYYYYYYkkkkYYYYYYYYYYk...",
    "...kkYYYYYYYYYkkkkYYYYYYYYYkk...",
    "....kkYYYYYYYYYkkYYYYYYYYYkk....",
    ".....kkYYYYYYYYYYYYYYYYYYkk.....",
    "......kkYYYYYYYYYYYYYYYYkk......",
    ".......kkkYYYYYYYYYYYYkkk.......",
    ".........kkkYYYYYYYYkkk.........",
    "...........kkkkkkkkkk...........",
    "................................",
}};

// Information: a white disc with an "i".
constexpr Picture kAsterisk = {{
    "................................",
    "............nnnnnnnn............",
    ".........nnnnnnnnnnnnnn.........",
    "........nnnWWWWWWWWWWnnn........",
    "......nnnWWWWWWWWWWWWWWnnn......",
    ".....nnnWWWWWWWWWWWWWWWWnnn.....",
    "....nnnWWWWWWWWWWWWWWWWWWnnn....",
    "....nnWWWWWWWWWWWWWWWWWWWWnn....",
    "...nnWWWWWWWWWWBBWWWWWWWWWWnn...",
    "..nnWWWWWWWWWWBBBBWWWWWWWWWWnn..",
    "..nnWWWWWWWWWWWBBWWWWWWWWWWWnn..",
    "..nWWWWWWWWWWWWWWWWWWWWWWWWWWn..",
    ".nnWWWWWWWWWWWWWWWWWWWWWWWWWWnn.",
    ".nnWWWWWWWWWWBBBBBWWWWWWWWWWWnn.",
    ".nnWWWWWWWWWWWWBBBWWWWWWWWWWWnn.",
    ".nnWWWWWWWWWWWWBBBWWWWWWWWWWWnn.",
    ".nnWWWWWWWWWWWWBBBWWWWWWWWWWWnn.",
    ".nnWWWWWWWWWWWWBBBWWWWWWWWWWWnn.",
    ".nnWWWWWWWWWWWWBBBWWWWWWWWWWWnn.",
    ".nnWWWWWWWWWWWWBBBWWWWWWWWWWWnn.",
    "..nWWWWWWWWWWWWBBBWWWWWWWWWWWn..",
    "..nnWWWWWWWWWBBBBBBBWWWWWWWWnn..",
    "..nnWWWWWWWWWWWWWWWWWWWWWWWWnn..",
    "...nnWWWWWWWWWWWWWWWWWWWWWWnn...",
    "....nnWWWWWWWWWWWWWWWWWWWWnn....",
    "....nnnWWWWWWWWWWWWWWWWWWnnn....",
    ".....nnnWWWWWWWWWWWWWWWWnnn.....",
    "......nnnWWWWWWWWWWWWWWnnn......",
    "........nnnWWWWWWWWWWnnn........",
    ".........nnnnnnnnnnnnnn.........",
    "............nnnnnnnn............",
    "................................",
}};
// clang-format on

// The letters of the pictures; '.' lets the screen show through.
std::optional<COLORREF> ColourOfLetter(char letter) {
  switch (letter) {
    case 'k': return RGB(0, 0, 0);
    case 'r': return RGB(128, 0, 0);
    case 'n': return RGB(0, 0, 128);
    case 's': return RGB(192, 192, 192);
    case 'R': return RGB(255, 0, 0);
    case 'Y': return RGB(255, 255, 0);
    case 'B': return RGB(0, 0, 255);
    case 'W': return RGB(255, 255, 255);
    default: return std::nullopt;
  }
}

const Picture* PictureOf(WORD id) {
  switch (id) {
    case kStockApplication: return &kApplication;
    case kStockHand: return &kHand;
    case kStockQuestion: return &kQuestion;
    case kStockExclamation: return &kExclamation;
    case kStockAsterisk: return &kAsterisk;
    default: return nullptr;
  }
}

}  // namespace

bool DrawStockIcon(HDC hdc, INT x, INT y, WORD id) {
  const Picture* picture = PictureOf(id);
  if (picture == nullptr) return false;
  for (int row = 0; row < kSide; ++row)
    for (int column = 0; column < kSide; ++column)
      if (const std::optional<COLORREF> colour = ColourOfLetter((*picture)[row][column]))
        SetPixel(hdc, static_cast<INT>(x + column), static_cast<INT>(y + row), *colour);
  return true;
}

}  // namespace platform::user
