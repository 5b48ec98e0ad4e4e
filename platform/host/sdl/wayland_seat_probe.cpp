/*
 * Makes a short-lived connection, lists the compositor's globals and reports whether a wl_seat was
 * among them. The registry callbacks run inside the round trip, where NoteGlobal reaches the flag
 * on the probe's stack through the listener's data pointer.
 */
#include "host/sdl/wayland_seat_probe.h"

#include <wayland-client.h>

#include <cstring>

namespace host {
namespace {

void NoteGlobal(void* seat_seen, wl_registry* /*registry*/, uint32_t /*name*/, const char* interface,
                uint32_t /*version*/) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(seat_seen) = true;
}

void NoteGlobalRemoved(void* /*seat_seen*/, wl_registry* /*registry*/, uint32_t /*name*/) {}

constexpr wl_registry_listener kRegistryListener{&NoteGlobal, &NoteGlobalRemoved};

}  // namespace

WaylandCompositor ProbeWaylandCompositor() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return WaylandCompositor::absent;
  bool seat_seen = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &seat_seen);
  // One round trip: the compositor announces every global before it answers.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  // A failed round trip may have cut the announcements short, so seat_seen proves nothing then.
  if (!answered) return WaylandCompositor::absent;
  return seat_seen ? WaylandCompositor::with_seat : WaylandCompositor::without_seat;
}

}  // namespace host
