/*
 * Connects the C callbacks of the Wayland seat, pointer and keyboard to the window host. Each
 * listener is registered with the host's address as its data, and the callbacks turn that back
 * into the host and pass on the arguments it needs. The host therefore has to outlive the proxies.
 * Nothing is stored here.
 */
#include "host/sdl/wayland_seat_listeners.h"

#include <linux/input-event-codes.h>
#include <unistd.h>
#include <wayland-client.h>

#include "host/sdl/wayland_window_host.h"

namespace host {
namespace {

WaylandWindowHost& HostOf(void* data) { return *static_cast<WaylandWindowHost*>(data); }

void Capabilities(void* host, wl_seat*, uint32_t capabilities) { HostOf(host).seat_capabilities(capabilities); }
void SeatName(void*, wl_seat*, const char*) {}
constexpr wl_seat_listener kSeatListener{&Capabilities, &SeatName};

void PointerEnter(void* host, wl_pointer*, uint32_t serial, wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  // Wayland's fixed-point numbers count 1/256 of a unit, and the fraction is cut off: 2688 is 10.5
  // and becomes 10.
  HostOf(host).pointer_entered(serial, surface, wl_fixed_to_int(x), wl_fixed_to_int(y));
}
void PointerLeave(void* host, wl_pointer*, uint32_t, wl_surface*) { HostOf(host).pointer_left(); }
void PointerMotion(void* host, wl_pointer*, uint32_t, wl_fixed_t x, wl_fixed_t y) {
  HostOf(host).pointer_moved(wl_fixed_to_int(x), wl_fixed_to_int(y));
}
void PointerButton(void* host, wl_pointer*, uint32_t serial, uint32_t, uint32_t button, uint32_t state) {
  // Noted first, so that the host already has this serial when it handles the button.
  HostOf(host).note_input_serial(serial);
  HostOf(host).pointer_button(button, state == WL_POINTER_BUTTON_STATE_PRESSED);
}
// Scrolling is not reported; these slots are filled because libwayland aborts on an event without
// a function.
void PointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
void PointerFrame(void*, wl_pointer*) {}
void PointerAxisSource(void*, wl_pointer*, uint32_t) {}
void PointerAxisStop(void*, wl_pointer*, uint32_t, uint32_t) {}
void PointerAxisDiscrete(void*, wl_pointer*, uint32_t, int32_t) {}
void PointerAxisValue120(void*, wl_pointer*, uint32_t, int32_t) {}
constexpr wl_pointer_listener kPointerListener{
    &PointerEnter, &PointerLeave,      &PointerMotion,   &PointerButton,       &PointerAxis,
    &PointerFrame, &PointerAxisSource, &PointerAxisStop, &PointerAxisDiscrete, &PointerAxisValue120};

void KeyboardKeymap(void* host, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    // The descriptor is ours once the event is here. set_keymap() closes it on the other path, so
    // each path has to close it just once.
    close(fd);
    return;
  }
  HostOf(host).keyboard().set_keymap(fd, size);
}
// The array of keys already held on entry is not passed on, so such a key does not count as
// pressed here.
void KeyboardEnter(void* host, wl_keyboard*, uint32_t serial, wl_surface*, wl_array*) {
  HostOf(host).note_input_serial(serial);
  HostOf(host).keyboard_entered();
}
void KeyboardLeave(void* host, wl_keyboard*, uint32_t, wl_surface*) { HostOf(host).keyboard_left(); }
void KeyboardKey(void* host, wl_keyboard*, uint32_t serial, uint32_t, uint32_t key, uint32_t state) {
  WaylandWindowHost& the_host = HostOf(host);
  the_host.note_input_serial(serial);
  // The event's own time has no defined starting point, so the host's clock is used: the repeat is
  // later compared with that same clock.
  the_host.keyboard().key(key, state == WL_KEYBOARD_KEY_STATE_PRESSED, the_host.now_ms());
}
void KeyboardModifiers(void* host, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched, uint32_t locked,
                       uint32_t group) {
  HostOf(host).keyboard().set_modifiers(depressed, latched, locked, group);
}
void KeyboardRepeat(void* host, wl_keyboard*, int32_t rate, int32_t delay) {
  HostOf(host).keyboard().set_repeat(rate, delay);
}
// The order is that of the protocol's events, as libwayland picks the function by the event's
// number.
constexpr wl_keyboard_listener kKeyboardListener{&KeyboardKeymap, &KeyboardEnter,     &KeyboardLeave,
                                                 &KeyboardKey,    &KeyboardModifiers, &KeyboardRepeat};

}  // namespace

void ListenToSeat(wl_seat* seat, WaylandWindowHost& host) { wl_seat_add_listener(seat, &kSeatListener, &host); }

void ListenToPointer(wl_pointer* pointer, WaylandWindowHost& host) {
  wl_pointer_add_listener(pointer, &kPointerListener, &host);
}

void ListenToKeyboard(wl_keyboard* keyboard, WaylandWindowHost& host) {
  wl_keyboard_add_listener(keyboard, &kKeyboardListener, &host);
}

}  // namespace host
