// Input events as the hosts make them.
#pragma once

#include <string>

#include "host/host.h"

namespace host {

// The builders below start from this one, so fields that a kind does not use keep their defaults.
inline InputEvent EventOf(InputEvent::Kind kind) {
  InputEvent event;
  event.kind = kind;
  return event;
}

inline InputEvent MoveEvent(int x, int y) {
  InputEvent event = EventOf(InputEvent::Kind::mouse_move);
  event.x = x;
  event.y = y;
  return event;
}

// `kind` is button_down or button_up.
inline InputEvent ButtonEvent(InputEvent::Kind kind, Button button) {
  InputEvent event = EventOf(kind);
  event.button = button;
  return event;
}

// `kind` is key_down or key_up.
inline InputEvent KeyEvent(InputEvent::Kind kind, KeyCode key) {
  InputEvent event = EventOf(kind);
  event.key = key;
  return event;
}

// The new size travels in x and y, as there are no fields for it: 640 by 480 arrives as x = 640, y
// = 480.
inline InputEvent ResizeEvent(int width, int height) {
  InputEvent event = EventOf(InputEvent::Kind::resize);
  event.x = width;
  event.y = height;
  return event;
}

// `kind` is window_moved, window_activated or window_close; x, y for a move.
inline InputEvent WindowEvent(InputEvent::Kind kind, uint32_t window, int x = 0, int y = 0) {
  InputEvent event = EventOf(kind);
  event.window = window;
  event.x = x;
  event.y = y;
  return event;
}

// `why`: what asked the program to end ("signal", "window closed"), for the record.
inline InputEvent TerminateEvent(std::string why) {
  InputEvent event = EventOf(InputEvent::Kind::terminate);
  event.text = std::move(why);
  return event;
}

// Takes the text by value, so a caller that moves its string in avoids a copy.
inline InputEvent CharacterEvent(std::string text) {
  InputEvent event = EventOf(InputEvent::Kind::character);
  event.text = std::move(text);
  return event;
}

}  // namespace host
