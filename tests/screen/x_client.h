// The test's own connection to an X server: it places the pointer, presses keys (XTest),
// reads back what the screen shows, and asks whether the cursor can be seen (XFixes).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using Display = struct _XDisplay;

namespace screen_test {

// What the X screen shows: 0x00RRGGBB pixels, top row first.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

class XClient {
 public:
  // Connects to `display`; connected() tells whether it worked.
  explicit XClient(const std::string& display);
  ~XClient();
  XClient(const XClient&) = delete;
  XClient& operator=(const XClient&) = delete;

  bool connected() const { return display_ != nullptr; }
  // Moves the pointer as a real mouse would, and returns once the server has done it.
  void move_pointer_to(int x, int y);
  std::pair<int, int> pointer();
  // Presses and releases the key of `key_name` (an X key name: "space", "Escape", "a").
  void press_key(const std::string& key_name);
  void click(unsigned button);
  ScreenImage capture();
  // The cursor the server shows where the pointer is has a pixel that is not see-through.
  bool cursor_visible();

 private:
  Display* display_ = nullptr;
};

}  // namespace screen_test
