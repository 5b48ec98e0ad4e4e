/*
 * Writes the trace's "input" events from the host's input, each with a kind and the fields that
 * fit it. TranslateInputEvent calls TraceInput before it acts, so focus and windows are still as
 * they were before the event. Key and character events first ask KeyboardNearPassword, which
 * climbs from the focus to its top-level window and searches the tree below for a password field.
 * Nothing is kept between calls.
 */
#include "user/input_trace.h"

#include <strings.h>

#include <string>

#include "platform/trace.h"
#include "user/window_class.h"
#include "user/window_tree.h"

namespace platform::user {
namespace {

using Kind = host::InputEvent::Kind;

// The class is checked too, because the low style bits mean different things to different control
// classes. The name is compared without regard to case, so "EDIT" matches as well.
bool IsPasswordField(const Window& window) {
  return (window.style & ES_PASSWORD) != 0 && strcasecmp(ClassOf(window).name.c_str(), "edit") == 0;
}

bool HoldsPasswordField(const Window& window) {
  if (IsPasswordField(window)) return true;
  // Searches depth first and stops at the first match; a child handle that FindWindow cannot
  // resolve is skipped.
  for (const HWND child : window.children)
    if (const Window* found = FindWindow(child); found != nullptr && HoldsPasswordField(*found)) return true;
  return false;
}

// Where the keyboard goes, a password may be typed: the focus is a password field, or its
// window holds one (a prompt whose OK button has the focus still takes typing there).
bool KeyboardNearPassword() {
  // The same fallback as KeyTargetNow in input.cpp: without a focus, keys go to the active window.
  const HWND focus = GetFocus() != 0 ? GetFocus() : GetActiveWindow();
  if (focus == 0) return false;
  const Window* focused = FindWindow(focus);
  const Window* top = FindWindow(TopLevelOf(focus));
  return (focused != nullptr && IsPasswordField(*focused)) || (top != nullptr && HoldsPasswordField(*top));
}

const char* ButtonName(host::Button button) {
  switch (button) {
    case host::Button::left: return "left";
    case host::Button::right: return "right";
    case host::Button::middle: return "middle";
  }
  return "left";
}

trace::Raw Pair(int a, int b) { return {"[" + std::to_string(a) + ", " + std::to_string(b) + "]"}; }

void TraceKey(const char* kind, host::KeyCode key) {
  if (KeyboardNearPassword()) {
    // Here "key" is a string, while the ordinary line below has a number, so whatever reads the
    // trace must accept both.
    trace::Event("input", {{"kind", std::string(kind)}, {"key", std::string("hidden")}});
    return;
  }
  trace::Event("input", {{"kind", std::string(kind)}, {"key", int64_t{key}}});
}

}  // namespace

void TraceInput(const host::InputEvent& event) {
  if (!trace::IsOpen()) return;
  switch (event.kind) {
    case Kind::mouse_move:
      trace::Event("input", {{"kind", std::string("move")}, {"at", Pair(event.x, event.y)}});
      break;
    case Kind::button_down:
    case Kind::button_up:
      trace::Event("input", {{"kind", std::string(event.kind == Kind::button_down ? "button_down" : "button_up")},
                             {"button", std::string(ButtonName(event.button))}});
      break;
    case Kind::key_down: TraceKey("key_down", event.key); break;
    case Kind::key_up: TraceKey("key_up", event.key); break;
    case Kind::character:
      // Text is traced before TranslateText sees it, so text dropped there as a held key's own
      // character still leaves a line.
      if (!KeyboardNearPassword()) trace::Event("input", {{"kind", std::string("character")}, {"text", event.text}});
      break;
    case Kind::deactivate: trace::Event("input", {{"kind", std::string("deactivate")}}); break;
    case Kind::activate: trace::Event("input", {{"kind", std::string("activate")}}); break;
    case Kind::terminate:
      // An event without a reason still has the "why" field, as null.
      trace::Event("input", {{"kind", std::string("terminate")},
                             {"why", event.text.empty() ? trace::Value(nullptr) : trace::Value(event.text)}});
      break;
    case Kind::resize:
      trace::Event("input", {{"kind", std::string("resize")}, {"screen", Pair(event.x, event.y)}});
      break;
    case Kind::window_moved:
      trace::Event(
          "input",
          {{"kind", std::string("window_moved")}, {"window", int64_t{event.window}}, {"at", Pair(event.x, event.y)}});
      break;
    case Kind::window_activated:
      trace::Event("input", {{"kind", std::string("window_activated")}, {"window", int64_t{event.window}}});
      break;
    case Kind::window_close:
      trace::Event("input", {{"kind", std::string("window_close")}, {"window", int64_t{event.window}}});
      break;
  }
}

}  // namespace platform::user
