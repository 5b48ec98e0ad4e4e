// The one contract between the platform and the machine it runs on. A host moves pixels,
// events, time and samples; it knows nothing of windows, messages or handles. Everything
// Windows-like (z-order, clipping, focus, timers, dialogs) lives in the platform.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace host {

struct Point {
  int x = 0;
  int y = 0;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const Rect&) const = default;
};

// The screen as the platform draws it: 0x00RRGGBB pixels, top row first, `width` a row.
struct SurfaceView {
  const uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
};

enum class Button { left, right, middle };

// The shapes the cursor takes: the system's stock cursors.
enum class StockCursor { arrow, ibeam, wait, cross, up_arrow };

// Keys by the numbers that the keyboards of the era gave them (0x0D Return, 0x1B Escape,
// 0x41 'A', 0x70 F1, 0x10 Shift, 0x11 Ctrl, 0x12 Alt, ...).
using KeyCode = uint16_t;

struct InputEvent {
  enum class Kind {
    mouse_move,   // x, y: the new screen position
    button_down,  // button, at the current position
    button_up,
    key_down,  // key
    key_up,
    character,   // text: one character typed, UTF-8
    deactivate,  // the program lost the activation to another program
    activate,    // the program has it back: the keyboard is its own again
    terminate,   // the user or the system asks the program to end (SIGTERM, window closed); text: why
    resize,      // the screen is now x by y pixels (a window handed to the host changed its size)
    // For a host that shows each top-level window in a window of its own (arrange_windows):
    window_moved,      // the desktop moved `window`: its top left is now at x, y on the screen
    window_activated,  // the desktop gave `window` the keyboard
    window_close,      // the desktop asks `window` to close (its window manager's close)
  };
  Kind kind = Kind::mouse_move;
  int x = 0;
  int y = 0;
  uint32_t window = 0;  // a TopLevelWindow's id
  Button button = Button::left;
  KeyCode key = 0;
  std::string text;
};

struct WaitResult {
  enum class Kind {
    event,    // `event` arrived
    timeout,  // the deadline came first
    end,      // the run is over (a time limit, or nothing left that could ever happen)
  };
  Kind kind = Kind::timeout;
  InputEvent event;
  int exit_code = 0;  // for `end`: the status the program ends with
};

// PCM samples that the host plays in the background.
struct Sound {
  std::span<const uint8_t> samples;
  int sample_rate = 22050;
  int channels = 1;
  int bits_per_sample = 8;
};

// A top-level window of the platform, for a host that shows each one in a window of its own
// on the desktop, in the desktop's coordinates.
struct TopLevelWindow {
  uint32_t id = 0;     // the platform's; never 0, and the same for as long as the window lives
  uint32_t owner = 0;  // the window it belongs to: it stays above that one; 0 for none
  Rect rect;           // where it lies on the screen
  // The part, relative to `rect`'s top left, by which a drag moves the window; empty for none.
  // A window without one is a pop-up that the desktop places nowhere but at `rect`.
  Rect caption;
  bool active = false;  // the one that has the keyboard
  std::string title;    // UTF-8
  bool operator==(const TopLevelWindow&) const = default;
};

struct MessageBoxRequest {
  std::string owner;    // class name of the owner window, empty for none
  std::string text;     // UTF-8
  std::string caption;  // UTF-8
  uint32_t style = 0;
};

class Host {
 public:
  virtual ~Host() = default;

  // Milliseconds since the program started: virtual time headless, the real clock under SDL.
  virtual uint64_t now_ms() = 0;

  // Called when the platform has nothing to do. Returns the next input event, or `timeout`
  // once the clock reaches `deadline_ms` (no deadline: wait for input only), or `end`.
  // Never busy-waits. The headless host moves its clock straight to what comes next.
  virtual WaitResult wait(std::optional<uint64_t> deadline_ms) = 0;

  // Called after drawing with the parts of the screen that changed since the last call. The
  // host may read `screen` again until the next call (to show an uncovered window anew).
  virtual void present(const SurfaceView& screen, std::span<const Rect> damaged) = 0;

  // The top-level windows that can be seen, topmost first. Called before present() whenever
  // the list changed, and after each window_activated event. A host that shows each of them
  // in a window of its own makes, moves, stacks and closes those windows to match, gives the
  // keyboard to the active one, and shows each window's rectangle of the screen in it; one
  // that shows the whole screen ignores the list.
  virtual void arrange_windows(std::span<const TopLevelWindow> /*windows*/) {}

  // Memory for a `width` x `height` screen (0x00RRGGBB, `width` pixels a row) that present()
  // shows without copying it, such as the window's own pixels; nullptr where the host has
  // none for that size, and the platform keeps the screen in memory of its own. The memory
  // keeps what is drawn into it but may move while the host waits: the platform asks again
  // (for the same size) each time it reaches for the pixels, and gets them where they are.
  virtual uint32_t* screen_memory(int /*width*/, int /*height*/) { return nullptr; }

  // Starts `sound`, cutting off whatever plays; the samples stay valid until stop_sound()
  // or the next play_sound(). stop_sound() returns once nothing plays any more.
  virtual void play_sound(const Sound& sound) = 0;
  virtual void stop_sound() = 0;

  // Where the real pointer is on the screen, where the host can tell. Asked when the platform
  // first needs its cursor, which starts there (else at the centre of the screen), so that
  // the host's first report of the pointer is no move.
  virtual std::optional<Point> pointer_position() = 0;
  // A host that cannot tell where the pointer is before it enters the program's windows
  // (Wayland) says so: its first report of the pointer is then where the cursor starts, not a
  // move, and the platform sends no mouse message before it. A host that says no has the
  // cursor start at the centre when it knows no pointer.
  virtual bool finds_pointer_on_entry() { return false; }

  // The platform moved the cursor (SetCursorPos) or hid or showed it.
  virtual void warp_cursor(int x, int y) = 0;
  virtual void show_cursor(bool visible) = 0;
  // The cursor's shape from now on, whether shown or hidden at the moment; the host starts
  // with the arrow. Called only when the shape changes.
  virtual void set_cursor_shape(StockCursor shape) = 0;

  // A message box opens. A host that answers it here (with the number of a button, 1 = OK)
  // closes it unseen: a command-line tool writes its boxes out and waits for nobody. Nothing:
  // the platform shows the box on the screen and the user answers it.
  virtual std::optional<int> answer_message_box(const MessageBoxRequest& request) = 0;

  // The desktop's clipboard, UTF-8 text. put_clipboard_text() is called when a program copies
  // text; clipboard_text() when it pastes, with nothing where the desktop's clipboard holds
  // no text. A host without a clipboard of the desktop keeps nothing and has nothing.
  virtual void put_clipboard_text(const std::string& utf8) { (void)utf8; }
  virtual std::optional<std::string> clipboard_text() { return std::nullopt; }
};

// The host that the platform talks to. The start-up code installs the host it chose before
// anything else runs; asking for one before that is a programming error, and the program
// ends saying so.
Host& Current();
// Installs `host` (nullptr: none) and gives back the one installed until now, or nullptr.
Host* Install(Host* host);
// The host installed now, or nullptr; for what works without one too.
Host* Installed();

}  // namespace host
