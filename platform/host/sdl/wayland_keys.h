// The keys of a Wayland keyboard as the host reports them (host/key_codes.h).
#pragma once

#include <cstdint>

#include "host/host.h"

namespace host {

// `evdev_key` is the key's number as the compositor sends it (linux/input-event-codes.h);
// `base_symbol` the keysym that the layout gives it without modifiers. Letters and digits go
// by the layout, the other keys by their place on the keyboard. 0 for a key without a code.
KeyCode TranslateWaylandKey(uint32_t evdev_key, uint32_t base_symbol);

}  // namespace host
