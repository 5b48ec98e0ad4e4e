/*
 * Creates the mouse cursors for the stock shapes on first use and keeps them for later. show()
 * looks a shape up in cursors_, has Create() fill an empty slot, and hands the cursor to SDL.
 * clear() frees them all, which has to happen while SDL is still running.
 */
#include "host/sdl/sdl_cursors.h"

#include <cstddef>
#include <cstdint>

namespace host {
namespace {

// SDL's system cursors have no upward arrow: it is drawn here, 16 x 16, '#' black, 'o' white.
constexpr const char* kUpArrow[16] = {
    "       #        ", "      #o#       ", "     #ooo#      ", "    #ooooo#     ",
    "   #ooooooo#    ", "  #ooooooooo#   ", "  #####o#####   ", "      #o#       ",
    "      #o#       ", "      #o#       ", "      #o#       ", "      #o#       ",
    "      #o#       ", "      #o#       ", "      #o#       ", "      ###       ",
};

SDL_Cursor* CreateUpArrow() {
  // SDL_CreateCursor: data 1 and mask 1 is black, data 0 and mask 1 white, mask 0 see-through.
  std::array<Uint8, 32> data{}, mask{};
  for (std::size_t row = 0; row < 16; ++row)
    for (std::size_t column = 0; column < 16 && kUpArrow[row][column] != '\0'; ++column) {
      const char mark = kUpArrow[row][column];
      if (mark == ' ') continue;
      // One bit per pixel, two bytes per row, leftmost pixel in the high bit: row 1, column 8 is
      // byte 3, bit 0x80.
      const std::size_t byte = row * 2 + column / 8;
      const auto bit = static_cast<Uint8>(0x80u >> (column % 8));
      mask[byte] |= bit;
      if (mark == '#') data[byte] |= bit;
    }
  return SDL_CreateCursor(data.data(), mask.data(), 16, 16, 7, 0);
}

SDL_Cursor* Create(StockCursor shape) {
  switch (shape) {
    case StockCursor::arrow: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    case StockCursor::ibeam: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_IBEAM);
    case StockCursor::wait: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_WAIT);
    case StockCursor::cross: return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
    case StockCursor::up_arrow: return CreateUpArrow();
  }
  return nullptr;
}

}  // namespace

void SdlCursors::clear() {
  for (SDL_Cursor*& cursor : cursors_) {
    if (cursor != nullptr) SDL_FreeCursor(cursor);
    // An emptied slot is never freed twice, and a later show() fills it again.
    cursor = nullptr;
  }
}

void SdlCursors::show(StockCursor shape) {
  const auto index = static_cast<std::size_t>(shape);
  if (index >= cursors_.size()) return;
  // A failed creation leaves the slot null, so the next show() tries again.
  if (cursors_[index] == nullptr) cursors_[index] = Create(shape);
  if (cursors_[index] != nullptr) {
    SDL_SetCursor(cursors_[index]);
  } else if (shape != StockCursor::arrow) {
    // Recurses at most once, as the arrow itself has no fallback.
    show(StockCursor::arrow);
  }
}

}  // namespace host
