/*
 * Finds a compositor's globals by listening to its registry. BindDeviceGlobals passes a Binding as
 * the listener's data, and Global fills it in while the round trip dispatches the announcements.
 * The result is therefore read only after that round trip.
 */
#include "tests/screen/wayland_device_globals.h"

#include <cstring>

namespace screen_test {
namespace {

struct Binding {
  const wl_interface* manager_interface;
  DeviceGlobals globals;
};

void Global(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t /*version*/) {
  auto* binding = static_cast<Binding*>(data);
  DeviceGlobals& globals = binding->globals;
  if (std::strcmp(interface, binding->manager_interface->name) == 0)
    globals.manager = static_cast<wl_proxy*>(wl_registry_bind(registry, name, binding->manager_interface, 1));
  else if (std::strcmp(interface, wl_seat_interface.name) == 0 && globals.seat == nullptr)
    globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}

// libwayland aborts on a null listener entry, so removals need a handler even with nothing to do.
void GlobalRemove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener kRegistryListener{&Global, &GlobalRemove};

}  // namespace

DeviceGlobals BindDeviceGlobals(wl_display* display, const wl_interface& manager_interface) {
  Binding binding{&manager_interface, {}};
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &binding);
  wl_display_roundtrip(display);
  return binding.globals;
}

}  // namespace screen_test
