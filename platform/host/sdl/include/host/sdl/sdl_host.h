// The hosts of the real screen: the real clock, the keyboard and mouse, cursors and sound,
// shared by the three ways of showing the screen, each a host of its own: one SDL window
// (full-screen or not; the saver over the desktop shows the screen on every other monitor
// too), a window on the desktop for each top-level window, or a window of another program.
#pragma once

#include <SDL.h>

#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "host/host.h"
#include "host/sdl/library_messages.h"
#include "host/sdl/screen_host.h"
#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_cursors.h"

namespace host {

class SdlSignalWakeup;

// A window of another program to draw into (X11 only), as a screen-saver daemon hands it
// over: the host then owns neither the window, nor its input, nor its cursor.
struct HostedWindow {
  std::optional<uint64_t> window_id;  // none: the root window
};

struct SdlWindowOptions {
  bool full_screen = false;  // the one window (OpenWindow)
  // Own windows (OpenOwnWindows): the screen is `width` x `height` as asked, instead of the
  // desktop's size. Where own windows cannot be (off X11), the one window shows width x height.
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

class SdlHost : public ScreenHost {
 public:
  // The display that a full-screen window covers; the saver's mirrors cover the others.
  static constexpr int kFullScreenDisplay = 0;

  // Each opener gives nullptr (and a sentence for the user in *error) when there is no screen
  // to open, also when SDL offers only a driver that shows nothing and SDL_VIDEODRIVER did not
  // ask for it by name.
  // The screen in one window of ours, full-screen or not.
  static std::unique_ptr<SdlHost> OpenWindow(const SdlWindowOptions& options, std::string* error);
  // Each top-level window in a window of its own on the desktop, on a screen laid out in the
  // desktop's coordinates. X11 only: elsewhere no program may place its windows, and this
  // opens the one window that OpenWindow would.
  static std::unique_ptr<SdlHost> OpenOwnWindows(const SdlWindowOptions& options, std::string* error);
  // The screen in a window that another program hands over (sdl_hosted_host.h).
  static std::unique_ptr<SdlHost> OpenHosted(const HostedWindow& window, const SdlWindowOptions& options,
                                             std::string* error);
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;
  ~SdlHost() override;

  int width() const override { return width_; }
  int height() const override { return height_; }
  // How many pixels of the display a pixel of the screen takes each way.
  int scale() const { return scale_; }
  void set_end_observer(std::function<void(int exit_status, const char* reason)> ended) override {
    ended_ = std::move(ended);
  }

  uint64_t now_ms() override;
  WaitResult wait(std::optional<uint64_t> deadline_ms) override;
  void play_sound(const Sound& sound) override { audio_.play(sound); }
  void stop_sound() override { audio_.stop(); }
  std::optional<Point> pointer_position() override;
  bool finds_pointer_on_entry() override { return pointer_found_on_entry_; }
  void show_cursor(bool visible) override;
  void set_cursor_shape(StockCursor shape) override { cursors_.show(shape); }
  std::optional<int> answer_message_box(const MessageBoxRequest& request) override;
  void put_clipboard_text(const std::string& utf8) override;
  std::optional<std::string> clipboard_text() override;

 protected:
  SdlHost();
  // Opens the window (or the windows) that `options` ask for; false with the reason in *error.
  virtual bool open(const SdlWindowOptions& options, std::string* error) = 0;
  // Turns an SDL event into the platform's input. The keyboard, the mouse's buttons and the
  // activation are the same for every host; where a mouse event happened and what becomes of
  // the other window events is each host's own.
  virtual void translate(const SDL_Event& event);
  // The screen pixel at which a mouse event happened.
  virtual Point pointer_at(const SDL_Event& mouse_event) = 0;
  // A window event other than the activation's: the window's own.
  virtual void translate_window_event(const SDL_WindowEvent& event) = 0;
  virtual void note_system_event(const SDL_SysWMmsg*) {}
  virtual bool owns(SDL_Window* window) const = 0;
  // At the start of each wait.
  virtual void prepare_wait() {}
  // Before each wait for an event: pushes what ends the run besides a signal.
  virtual void check_run_ends() {}
  void push(InputEvent event) { pending_.push_back(std::move(event)); }
  // The platform's cursor starts as the arrow, and characters are typed from now on.
  void start_input();

  // Where the pointer is when the host opens (none: not known before it enters a window).
  void start_pointer_at(std::optional<Point> at, bool found_on_entry);
  // The platform has moved the pointer there itself: that is no move to report.
  void pointer_warped_to(int x, int y);
  Point last_pointer() const { return {mouse_x_, mouse_y_}; }

  int width_ = 0;
  int height_ = 0;
  int scale_ = 1;

 private:
  template <typename MakeHost>
  static std::unique_ptr<SdlHost> Start(const SdlWindowOptions& options, bool hosted, MakeHost make_host,
                                        std::string* error);
  void translate_mouse(const SDL_Event& event);
  void track_activation(const SDL_WindowEvent& event);

  uint64_t start_ticks_ = 0;
  std::deque<InputEvent> pending_;
  int mouse_x_ = -1;
  int mouse_y_ = -1;
  bool pointer_known_ = false;
  bool pointer_found_on_entry_ = false;  // no place before the first report
  bool focused_ = false;
  bool deactivated_ = false;  // a deactivate was reported, and no activate since
  std::function<void(int, const char*)> ended_;
  SdlAudio audio_;
  SdlCursors cursors_;
  std::unique_ptr<SdlSignalWakeup> signal_wakeup_;
};

}  // namespace host
