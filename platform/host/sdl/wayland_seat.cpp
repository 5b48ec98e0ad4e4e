// The seat's side of the Wayland host: the pointer and the keyboard as they come and go, and
// what they report.
#include <linux/input-event-codes.h>
#include <wayland-client.h>

#include <utility>

#include "host/input_events.h"
#include "host/sdl/wayland_seat_listeners.h"
#include "host/sdl/wayland_window_host.h"

namespace host {

void WaylandWindowHost::seat_capabilities(uint32_t capabilities) {
  const bool has_pointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  const bool has_keyboard = (capabilities & WL_SEAT_CAPABILITY_KEYBOARD) != 0;
  if (has_pointer && pointer_ == nullptr) {
    pointer_ = wl_seat_get_pointer(seat_);
    ListenToPointer(pointer_, *this);
  } else if (!has_pointer && pointer_ != nullptr) {
    cursors_->left();
    if (seat_version_ >= WL_POINTER_RELEASE_SINCE_VERSION)
      wl_pointer_release(pointer_);
    else
      wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
  }
  if (has_keyboard && keyboard_device_ == nullptr) {
    keyboard_device_ = wl_seat_get_keyboard(seat_);
    ListenToKeyboard(keyboard_device_, *this);
  } else if (!has_keyboard && keyboard_device_ != nullptr) {
    keyboard_.stop_repeat();
    if (seat_version_ >= WL_KEYBOARD_RELEASE_SINCE_VERSION)
      wl_keyboard_release(keyboard_device_);
    else
      wl_keyboard_destroy(keyboard_device_);
    keyboard_device_ = nullptr;
  }
}

// Wayland tells where the pointer is only once it enters the window: the first report is
// where the cursor starts.
void WaylandWindowHost::pointer_entered(uint32_t serial, wl_surface* surface, int32_t x, int32_t y) {
  pointer_surface_ = surface;
  cursors_->entered(pointer_, serial);
  report_pointer_at(x, y);
}

void WaylandWindowHost::pointer_left() { cursors_->left(); }

void WaylandWindowHost::pointer_moved(int32_t x, int32_t y) { report_pointer_at(x, y); }

void WaylandWindowHost::pointer_button(uint32_t button, bool pressed) {
  const InputEvent::Kind kind = pressed ? InputEvent::Kind::button_down : InputEvent::Kind::button_up;
  switch (button) {
    case BTN_LEFT: push(ButtonEvent(kind, Button::left)); break;
    case BTN_RIGHT: push(ButtonEvent(kind, Button::right)); break;
    case BTN_MIDDLE: push(ButtonEvent(kind, Button::middle)); break;
    default: break;
  }
}

void WaylandWindowHost::keyboard_entered() {
  focused_ = true;
  keyboard_leaving_ = false;
  // The keyboard is back after another program had it: the program is active again.
  if (std::exchange(deactivated_, false)) push(EventOf(InputEvent::Kind::activate));
}

void WaylandWindowHost::keyboard_left() {
  keyboard_.stop_repeat();
  // Going from one of the saver's windows to another keeps the program active: settle()
  // tells, once the compositor's events of the moment are in.
  if (std::exchange(focused_, false)) keyboard_leaving_ = true;
}

}  // namespace host
