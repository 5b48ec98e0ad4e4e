// The cursor over our Wayland window: the stock shapes from the desktop's cursor theme (the
// arrow where the theme lacks one), or no cursor at all while the platform hides it. The
// compositor takes a cursor only from a pointer that is over the window, by the serial of
// its entry.
#pragma once

#include <array>
#include <cstdint>

#include "host/host.h"

struct wl_compositor;
struct wl_cursor;
struct wl_cursor_theme;
struct wl_pointer;
struct wl_shm;
struct wl_surface;

namespace host {

class WaylandCursors {
 public:
  WaylandCursors(wl_compositor* compositor, wl_shm* shm);
  ~WaylandCursors();
  WaylandCursors(const WaylandCursors&) = delete;
  WaylandCursors& operator=(const WaylandCursors&) = delete;

  void set_shape(StockCursor shape);
  void set_visible(bool visible);
  // The pointer entered the window (with the entry's serial) or left it.
  void entered(wl_pointer* pointer, uint32_t serial);
  void left() { pointer_ = nullptr; }

 private:
  wl_cursor* cursor_of(StockCursor shape);
  void apply();

  wl_cursor_theme* theme_ = nullptr;
  wl_surface* surface_ = nullptr;
  std::array<wl_cursor*, 5> cursors_{};
  StockCursor shape_ = StockCursor::arrow;
  bool visible_ = true;
  wl_pointer* pointer_ = nullptr;  // while over the window
  uint32_t serial_ = 0;
};

}  // namespace host
