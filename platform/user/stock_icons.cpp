// The system's own icons, which LoadIcon(NULL, IDI_...) gives and message boxes show: 32 x 32
// pictures in the 16 colours of the standard palette, each row a string of colour letters.
#include "user/stock_icons.h"

#include <array>

namespace platform::user {
namespace {

// Draws the five stock icons from pictures held as text. An id goes through PictureOf to its
// picture, each letter goes through ColourOfLetter to a colour, and DrawStockIcon sets one pixel
// for each letter that has one. IsStockIcon asks the same PictureOf, so both public functions
// agree on which ids exist. kSide is the number of rows and also the number of letters read from
// each row; the array type fixes only the first, so each string must itself have 32 letters. The
// tables are constant, and calls may come in any order.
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

// Stop: a red octagon with a white cross.
constexpr Picture kHand = {{
    "................................",
    "..........rrrrrrrrrrrr..........",
    ".........rrrrrrrrrrrrrr.........",
    "........rrRRRRRRRRRRRRrr........",
    ".......rrRRRRRRRRRRRRRRrr.......",
    "......rrRRRRRRRRRRRRRRRRrr......",
    ".....rrRRRRRRRRRRRRRRRRRRrr.....",
    "....rrRRRRRRRRRRRRRRRRRRRRrr....",
    "...rrRRRRRRRRRRRRRRRRRRRRRRrr...",
    "..rrRRRRRWWWRRRRRRRRWWWRRRRRrr..",
    ".rrRRRRRRWWWWRRRRRRWWWWRRRRRRrr.",
    ".rrRRRRRRWWWWWRRRRWWWWWRRRRRRrr.",
    ".rrRRRRRRRWWWWWRRWWWWWRRRRRRRrr.",
    ".rrRRRRRRRRWWWWWWWWWWRRRRRRRRrr.",
    ".rrRRRRRRRRRWWWWWWWWRRRRRRRRRrr.",
    ".rrRRRRRRRRRRWWWWWWRRRRRRRRRRrr.",
    ".rrRRRRRRRRRRWWWWWWRRRRRRRRRRrr.",
    ".rrRRRRRRRRRWWWWWWWWRRRRRRRRRrr.",
    ".rrRRRRRRRRWWWWWWWWWWRRRRRRRRrr.",
    ".rrRRRRRRRWWWWWRRWWWWWRRRRRRRrr.",
    ".rrRRRRRRWWWWWRRRRWWWWWRRRRRRrr.",
    ".rrRRRRRRWWWWRRRRRRWWWWRRRRRRrr.",
    "..rrRRRRRWWWRRRRRRRRWWWRRRRRrr..",
    "...rrRRRRRRRRRRRRRRRRRRRRRRrr...",
    "....rrRRRRRRRRRRRRRRRRRRRRrr....",
    ".....rrRRRRRRRRRRRRRRRRRRrr.....",
    "......rrRRRRRRRRRRRRRRRRrr......",
    ".......rrRRRRRRRRRRRRRRrr.......",
    "........rrRRRRRRRRRRRRrr........",
    ".........rrrrrrrrrrrrrr.........",
    "..........rrrrrrrrrrrr..........",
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

// A warning triangle with an exclamation mark.
constexpr Picture kExclamation = {{
    "................................",
    "................................",
    "...............kk...............",
    "...............kk...............",
    "..............kkkk..............",
    ".............kkYYkk.............",
    ".............kkYYkk.............",
    "............kkYYYYkk............",
    "............kkYYYYkk............",
    "...........kkYYYYYYkk...........",
    "...........kkYYYYYYkk...........",
    "..........kkYYYYYYYYkk..........",
    "..........kkYYYYYYYYkk..........",
    ".........kkYYYYYYYYYYkk.........",
    ".........kkYYYkkkkYYYkk.........",
    "........kkYYYYkkkkYYYYkk........",
    "........kkYYYYkkkkYYYYkk........",
    ".......kkYYYYYkkkkYYYYYkk.......",
    ".......kkYYYYYYkkYYYYYYkk.......",
    "......kkYYYYYYYkkYYYYYYYkk......",
    "......kkYYYYYYYkkYYYYYYYkk......",
    ".....kkYYYYYYYYkkYYYYYYYYkk.....",
    ".....kYYYYYYYYYYYYYYYYYYYYk.....",
    "....kkYYYYYYYYYYYYYYYYYYYYkk....",
    "....kYYYYYYYYYYkkYYYYYYYYYYk....",
    "...kkYYYYYYYYYkkkkYYYYYYYYYkk...",
    "...kYYYYYYYYYYYkkYYYYYYYYYYYk...",
    "..kkYYYYYYYYYYYYYYYYYYYYYYYYkk..",
    "..kYYYYYYYYYYYYYYYYYYYYYYYYYYk..",
    ".kkkkkkkkkkkkkkkkkkkkkkkkkkkkkk.",
    "................................",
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
  // Upper and lower case are different colours: 'r' is dark red (128, 0, 0) and 'R' bright red
  // (255, 0, 0), which gives kHand its dark rim around a bright face; in the same way kAsterisk
  // has a rim in 'n' and its sign in 'B'.
  switch (letter) {
    case 'k': return RGB(0, 0, 0);
    case 'r': return RGB(128, 0, 0);
    case 'n': return RGB(0, 0, 128);
    case 's': return RGB(192, 192, 192);
    case 'R': return RGB(255, 0, 0);
    case 'Y': return RGB(255, 255, 0);
    case 'B': return RGB(0, 0, 255);
    case 'W': return RGB(255, 255, 255);
    // A letter without a case ends here, not only '.', so a new colour needs a case of its own or
    // its pixels keep what the screen showed. The result is an optional because no COLORREF is
    // free to mean "none": black is the value 0.
    default: return std::nullopt;
  }
}

// The one list of ids that have a picture. A new stock icon needs its constant in the header, its
// picture above and a case here; IsStockIcon and DrawStockIcon then follow without a change. The
// pointer leads to a constant that lives as long as the program, so callers neither copy nor free
// it.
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

// Needs no DC and draws nothing, so it can be asked before there is anything to paint on.
bool IsStockIcon(WORD id) { return PictureOf(id) != nullptr; }

// The DC stays the caller's: nothing is selected into it and none of its settings change here. The
// coordinates are logical ones, so the origin and mapping mode of the DC decide where the pixels
// land, and its clipping region cuts the picture.
bool DrawStockIcon(HDC hdc, INT x, INT y, WORD id) {
  const Picture* picture = PictureOf(id);
  // Tested before the first pixel, so an unknown id leaves the DC untouched.
  if (picture == nullptr) return false;
  // With x = 100 and y = 50, row 5 of kApplication has 's' in column 3, so the pixel at (103, 55)
  // turns light grey, while column 0 holds '.' and (100, 55) keeps what it showed.
  for (int row = 0; row < kSide; ++row)
    for (int column = 0; column < kSide; ++column)
      if (const std::optional<COLORREF> colour = ColourOfLetter((*picture)[row][column]))
        SetPixel(hdc, static_cast<INT>(x + column), static_cast<INT>(y + row), *colour);
  // Says that the id was known; what SetPixel returns is not looked at, so an icon that is clipped
  // away entirely counts as drawn too.
  return true;
}

}  // namespace platform::user
