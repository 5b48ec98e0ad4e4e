// A Wayland keyboard through xkbcommon: the compositor's keymap and modifiers, each key as the
// host's key code and the characters it types, and the repeat that the compositor asks for.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "host/host.h"

struct xkb_context;
struct xkb_keymap;
struct xkb_state;

namespace host {

class WaylandKeyboard {
 public:
  using Sink = std::function<void(InputEvent event)>;

  explicit WaylandKeyboard(Sink sink);
  ~WaylandKeyboard();
  WaylandKeyboard(const WaylandKeyboard&) = delete;
  WaylandKeyboard& operator=(const WaylandKeyboard&) = delete;

  // The keymap as the compositor hands it over (an XKB v1 text in `fd`); the descriptor is
  // closed here.
  void set_keymap(int fd, uint32_t size);
  void set_modifiers(uint32_t depressed, uint32_t latched, uint32_t locked, uint32_t group);
  // Keys repeat `rate` times a second after `delay_ms`; a rate of 0 repeats none.
  void set_repeat(int32_t rate, int32_t delay_ms);
  // `evdev_key` went down or up at `now_ms` (the host's clock).
  void key(uint32_t evdev_key, bool pressed, uint64_t now_ms);
  // The keyboard went to another program: nothing repeats.
  void stop_repeat() { repeating_.reset(); }

  // When the held key repeats next, if one does.
  std::optional<uint64_t> next_repeat_ms() const;
  // Repeats the held key if its time came by `now_ms`.
  void repeat_until(uint64_t now_ms);

 private:
  KeyCode code_of(uint32_t evdev_key) const;
  void press(uint32_t evdev_key);

  Sink sink_;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  int32_t repeat_rate_ = 25;  // until the compositor says otherwise (wl_seat before version 4)
  int32_t repeat_delay_ms_ = 600;
  struct Repeat {
    uint32_t evdev_key;
    uint64_t next_ms;
  };
  std::optional<Repeat> repeating_;
};

}  // namespace host
