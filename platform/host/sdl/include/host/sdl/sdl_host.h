// The host of the real screen: one SDL window (full-screen or not) that shows the screen
// surface, or a window on the desktop for each top-level window; the real clock, the
// keyboard and mouse, and sound. The saver over the desktop shows the screen on every other
// monitor too.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sdl/library_messages.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_cursors.h"

namespace host {

class SdlPresenter;
class ScreenPlacement;

// A window of another program to draw into (X11 only), as a screen-saver daemon hands it
// over: the host then owns neither the window, nor its input, nor its cursor.
struct HostedWindow {
  std::optional<uint64_t> window_id;  // none: the root window
};

class SdlMirrorWindows;
class SdlDesktopWindows;
class SdlSignalWakeup;
class SdlKeyboardGrab;

struct SdlWindowOptions {
  std::optional<HostedWindow> hosted;  // instead of a window of our own
  bool full_screen = false;
  // Each top-level window in a window of its own on the desktop, on a screen laid out in the
  // desktop's coordinates, instead of the screen in one window. X11 only: elsewhere no
  // program may place its windows, and the screen is shown in one window as without it.
  bool desktop_windows = false;
  // With desktop_windows: the screen is `width` x `height` as asked, instead of the desktop's
  // size. Where desktop windows cannot be (off X11), the one window shows width x height.
  bool screen_size_asked = false;
  std::optional<int> width;  // both or neither: none means the size of the desktop (over the scale)
  std::optional<int> height;
  // A window that is not full-screen shows each pixel of the screen as `scale` x `scale`
  // pixels; none: as the display's density asks, at most what fits on the display.
  std::optional<int> scale;
  std::string title = "Quarle";
  std::ostream* notices = &std::cerr;   // a hosted run's message boxes are written here
  LibraryMessageSink library_messages;  // what libasound and libwayland-client would print
};

class SdlHost : public Host {
 public:
  // The display that a full-screen window covers; the saver's mirrors cover the others.
  static constexpr int kFullScreenDisplay = 0;

  // Opens the window, or the host of a window handed over where options.hosted names one
  // (sdl_hosted_host.h); nullptr (and a sentence for the user in *error) when there is no
  // screen to open, also when SDL offers only a driver that shows nothing and
  // SDL_VIDEODRIVER did not ask for it by name.
  static std::unique_ptr<SdlHost> Open(const SdlWindowOptions& options, std::string* error);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  // The screen's size in pixels, which the platform's screen surface must have.
  int width() const { return width_; }
  int height() const { return height_; }
  // How many pixels of the display a pixel of the screen takes each way.
  int scale() const { return scale_; }
  // Told when the host ends the run of its own accord (a signal), with the status and why.
  void set_end_observer(std::function<void(int exit_status, const char* reason)> ended) { ended_ = std::move(ended); }
  // The window's icon: `width` x `height` pixels 0xAARRGGBB, top row first.
  void set_icon(int width, int height, const uint32_t* argb);

  uint64_t now_ms() override;
  WaitResult wait(std::optional<uint64_t> deadline_ms) override;
  void present(const SurfaceView& screen, std::span<const Rect> damaged) override;
  uint32_t* screen_memory(int width, int height) override;
  void play_sound(const Sound& sound) override { audio_.play(sound); }
  void stop_sound() override { audio_.stop(); }
  std::optional<Point> pointer_position() override;
  bool finds_pointer_on_entry() override { return pointer_found_on_entry_; }
  void warp_cursor(int x, int y) override;
  void show_cursor(bool visible) override;
  void set_cursor_shape(StockCursor shape) override { cursors_.show(shape); }
  void arrange_windows(std::span<const TopLevelWindow> windows) override;
  std::optional<int> answer_message_box(const MessageBoxRequest& request) override;
  void put_clipboard_text(const std::string& utf8) override;
  std::optional<std::string> clipboard_text() override;

 protected:
  SdlHost() = default;
  // Opens the window (or the windows) that `options` ask for; false with the reason in *error.
  virtual bool open(const SdlWindowOptions& options, std::string* error);
  virtual void translate(const SDL_Event& event);
  // Before each wait: pushes what ends the run besides a signal.
  virtual void check_run_ends() {}
  void push(InputEvent event) { pending_.push_back(std::move(event)); }
  void redraw();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<SdlPresenter> presenter_;
  int width_ = 0;
  int height_ = 0;

 private:
  // Where the screen (or one of another size) shows in the window as it is now.
  ScreenPlacement placement() const;
  ScreenPlacement placement_of(int screen_width, int screen_height) const;
  void read_pointer();
  std::optional<Point> pointer_now() const;
  Point event_point(const SDL_Event& event) const;
  bool open_desktop_windows(const SdlWindowOptions& options, std::string* error);
  std::optional<Point> desktop_pointer() const;
  void note_system_event(const SDL_SysWMmsg* message);
  void translate_window_event(const SDL_WindowEvent& event);
  bool owns(SDL_Window* window) const;

  struct ScreenSize {
    int width;
    int height;
  };
  std::optional<ScreenSize> presented_;  // the size of the screen last presented
  bool whole_scale_ = true;
  int scale_ = 1;
  uint64_t start_ticks_ = 0;
  std::deque<InputEvent> pending_;
  int mouse_x_ = -1;
  int mouse_y_ = -1;
  bool pointer_known_ = false;
  bool pointer_found_on_entry_ = false;  // no place before the first report
  bool full_screen_ = false;
  bool focused_ = false;
  bool deactivated_ = false;  // a deactivate was reported, and no activate since
  std::function<void(int, const char*)> ended_;
  SdlAudio audio_;
  SdlCursors cursors_;
  std::unique_ptr<SdlMirrorWindows> mirrors_;   // the other monitors, in the saver over the desktop
  std::unique_ptr<SdlDesktopWindows> desktop_;  // each top-level window apart, instead of window_
  std::optional<Point> event_root_;             // the root position of the latest X pointer event
  std::unique_ptr<SdlSignalWakeup> signal_wakeup_;
  std::unique_ptr<SdlKeyboardGrab> keyboard_grab_;  // the saver over the desktop holds the keyboard
};

}  // namespace host
