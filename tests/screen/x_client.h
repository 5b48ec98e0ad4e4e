// The test's own connection to an X server: it places the pointer, presses keys (XTest),
// reads back what the screen shows, and asks whether the cursor can be seen (XFixes).
#pragma once

#include <chrono>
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

// A top-level window of another client, as the server places it.
struct XWindowPlace {
  unsigned long id = 0;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The cursor the server shows: its picture (0xAARRGGBB) and hot spot.
struct CursorImage {
  int width = 0;
  int height = 0;
  int hot_x = 0;
  int hot_y = 0;
  std::vector<uint32_t> pixels;
  bool operator==(const CursorImage&) const = default;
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
  // Presses the keys in order and releases them the other way round ("Control_L", "c"). A
  // key name that no key of the keyboard has (an X key name such as "adiaeresis" or
  // "dead_circumflex") is given to a key that has none first, as a German layout would.
  void press_keys(const std::vector<std::string>& key_names);
  void click(unsigned button);
  ScreenImage capture();
  // One pixel of the screen (0x00RRGGBB), read far quicker than the whole of it.
  uint32_t pixel_at(int x, int y);
  // The cursor the server shows where the pointer is has a pixel that is not see-through.
  bool cursor_visible();
  CursorImage cursor_image();
  // The cursor that the X server's cursor font gives `shape` (XC_xterm, XC_left_ptr, ...), as
  // the server shows it over a window of the test's own at the top left of the screen; the
  // pointer is left there.
  CursorImage font_cursor_image(unsigned shape);

  // The first top-level window whose title is `title`, and all of them.
  std::optional<XWindowPlace> find_window(const std::string& title);
  std::vector<XWindowPlace> find_windows(const std::string& title);
  // Gives the window the keyboard, as a window manager does when it is clicked.
  void focus_window(unsigned long window);
  // Gives the window another size, as a window manager does (there is none here).
  void resize_window(unsigned long window, int width, int height);
  // Puts the window's corner at `x`, `y` of the screen, as a window manager does.
  void move_window(unsigned long window, int x, int y);
  // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
  void close_window(unsigned long window);
  // Sets the server's resource database (RESOURCE_MANAGER), as xrdb does: "Xft.dpi: 192\n".
  void set_resources(const std::string& resources);

  // The desktop's clipboard (CLIPBOARD) as UTF-8 text, asked of its owner; nothing when no
  // answer came by the deadline.
  std::optional<std::string> clipboard_text(std::chrono::steady_clock::time_point deadline);
  // Takes the clipboard with `utf8`; serve_clipboard() answers the requests for it.
  void offer_clipboard(const std::string& utf8);
  void serve_clipboard();

 private:
  unsigned long own_window();
  unsigned char key_for(const std::string& key_name);

  Display* display_ = nullptr;
  unsigned long window_ = 0;  // ours, never shown: the clipboard's requestor and owner
  std::string offered_;
};

}  // namespace screen_test
