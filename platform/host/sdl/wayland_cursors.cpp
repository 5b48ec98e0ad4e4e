/*
 * Keeps the wanted shape, the visibility and the pointer's last entry, and sends the cursor to the
 * compositor anew whenever one of them changes. Changes made while the pointer is elsewhere are
 * only remembered, and entered() applies them. One surface serves all shapes, with the theme's
 * buffer for the current shape attached to it.
 */
#include "host/sdl/wayland_cursors.h"

#include <wayland-client.h>
#include <wayland-cursor.h>

#include <cstdlib>

namespace host {
namespace {

constexpr int kDefaultSize = 24;

// The names that themes give each shape, the most common first, in StockCursor's order.
constexpr std::array<std::array<const char*, 3>, 5> kNames{{
    {"left_ptr", "default", "arrow"},
    {"xterm", "text", "ibeam"},
    {"watch", "wait", "progress"},
    {"crosshair", "cross", "tcross"},
    {"sb_up_arrow", "up-arrow", "center_ptr"},
}};

// A size of 48 is taken as it is; an unset variable, text that is no number, 0 or 300 all give 24.
int ThemeSize() {
  const char* size = std::getenv("XCURSOR_SIZE");
  const int asked = size != nullptr ? std::atoi(size) : 0;
  return asked > 0 && asked <= 256 ? asked : kDefaultSize;
}

}  // namespace

WaylandCursors::WaylandCursors(wl_compositor* compositor, wl_shm* shm)
    : theme_(shm != nullptr ? wl_cursor_theme_load(std::getenv("XCURSOR_THEME"), ThemeSize(), shm) : nullptr),
      surface_(compositor != nullptr ? wl_compositor_create_surface(compositor) : nullptr) {}

// The cursors in cursors_ and their buffers belong to the theme and go with it, so they are not
// freed one by one.
WaylandCursors::~WaylandCursors() {
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  if (theme_ != nullptr) wl_cursor_theme_destroy(theme_);
}

void WaylandCursors::set_shape(StockCursor shape) {
  shape_ = shape;
  apply();
}

void WaylandCursors::set_visible(bool visible) {
  visible_ = visible;
  apply();
}

void WaylandCursors::entered(wl_pointer* pointer, uint32_t serial) {
  pointer_ = pointer;
  serial_ = serial;
  apply();
}

wl_cursor* WaylandCursors::cursor_of(StockCursor shape) {
  const auto index = static_cast<std::size_t>(shape);
  if (theme_ == nullptr || index >= cursors_.size()) return nullptr;
  // Looked up once per shape and then kept. A shape the theme lacks under all its names is
  // searched for again each time, and the arrow stands in; the test for the arrow itself stops the
  // recursion.
  if (cursors_[index] == nullptr)
    for (const char* name : kNames[index])
      if ((cursors_[index] = wl_cursor_theme_get_cursor(theme_, name)) != nullptr) break;
  if (cursors_[index] == nullptr && shape != StockCursor::arrow) return cursor_of(StockCursor::arrow);
  return cursors_[index];
}

void WaylandCursors::apply() {
  if (pointer_ == nullptr) return;
  wl_cursor* cursor = visible_ ? cursor_of(shape_) : nullptr;
  // Only the first picture of an animated cursor is used, so a busy cursor stands still.
  wl_cursor_image* image = cursor != nullptr && cursor->image_count > 0 ? cursor->images[0] : nullptr;
  wl_buffer* buffer = image != nullptr ? wl_cursor_image_get_buffer(image) : nullptr;
  if (buffer == nullptr || surface_ == nullptr) {
    wl_pointer_set_cursor(pointer_, serial_, nullptr, 0, 0);  // hidden, or no picture for it
    return;
  }
  // This gives the surface its cursor role and hot spot; the picture appears with the commit
  // below. The serial must be that of the latest entry, or the compositor ignores the request.
  wl_pointer_set_cursor(pointer_, serial_, surface_, static_cast<int32_t>(image->hotspot_x),
                        static_cast<int32_t>(image->hotspot_y));
  wl_surface_attach(surface_, buffer, 0, 0);
  wl_surface_damage(surface_, 0, 0, static_cast<int32_t>(image->width), static_cast<int32_t>(image->height));
  wl_surface_commit(surface_);
}

}  // namespace host
