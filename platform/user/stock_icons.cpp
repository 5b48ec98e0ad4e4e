// The system's own icons, which LoadIcon(NULL, IDI_...) gives and message boxes show: 32 x 32
// pictures in the 16 colours of the standard palette, each row a string of colour letters
// (letter_picture.h).
#include "user/stock_icons.h"

#include <array>

#include "platform/letter_picture.h"

namespace platform::user {
namespace {

// Both the number of rows and the letters expected in a row, but the compiler guards only the
// first, and only in one direction. A 33rd string is refused, while a missing one compiles and
// leaves a null pointer as the last row. The width is not checked at all, since a row is a plain
// const char*: a string of 31 or 33 letters compiles just as well. After editing a picture, count
// 32 strings of 32 letters. Raising this number alone would give every picture below null rows at
// its end.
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

const Picture* PictureOf(WORD id) {
  // Turns an icon number into the address of one of the tables above. The tables are constants
  // with static storage, so the pointer stays valid for the whole run, and the caller neither
  // frees it nor writes through it. For example, 32515 matches kStockExclamation and gives the
  // yellow sign, while 0 or 32517 matches no case and gives null. A further icon needs its number
  // in the header, a picture above and a case here; without the case its number is treated as
  // unknown.
  switch (id) {
    case kStockApplication: return &kApplication;
    // The picture for this number is the stop octagon, not a hand; the constant keeps the name of
    // IDI_HAND, by which programs ask for it.
    case kStockHand: return &kHand;
    case kStockQuestion: return &kQuestion;
    case kStockExclamation: return &kExclamation;
    // Likewise no star is drawn here: the number of IDI_ASTERISK stands for the disc with the "i".
    case kStockAsterisk: return &kAsterisk;
    // Null is an ordinary answer, not an error: it is how DrawStockIcon learns that the number is
    // not a stock icon. Falling back to some picture here would make it return true for every
    // number.
    default: return nullptr;
  }
}

}  // namespace

// The result tells whether `id` is a stock icon, so a caller can tell such a number from one it
// has to handle in another way. It does not tell whether anything became visible. With id 32514
// and (10, 20), the question balloon takes up columns 10 to 41 and rows 20 to 51, its outermost
// rows and columns being the '.' margin of the picture.
bool DrawStockIcon(HDC hdc, INT x, INT y, WORD id) {
  const Picture* picture = PictureOf(id);
  // This test has to come before the picture is dereferenced below. It also means that an unknown
  // number leaves the device context untouched.
  if (picture == nullptr) return false;
  // The position goes on unchanged, with no centring or scaling, so a caller that wants the icon
  // in the middle of an area works out the corner itself, allowing for 32 pixels each way.
  DrawLetterPicture(hdc, x, y, *picture);
  // Reached for each of the five known numbers, whatever became of the drawing, as no result of it
  // is looked at.
  return true;
}

}  // namespace platform::user
