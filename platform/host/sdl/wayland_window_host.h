// The Wayland host (wayland_host.h): its connection, window and seat.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>

#include "host/sdl/sdl_audio.h"
#include "host/sdl/sdl_host.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_screen_placement.h"
#include "host/sdl/wayland_clipboard.h"
#include "host/sdl/wayland_cursors.h"
#include "host/sdl/wayland_keyboard.h"
#include "host/sdl/wayland_mirror_windows.h"
#include "host/sdl/wayland_outputs.h"

struct wl_compositor;
struct wl_data_device_manager;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct xdg_surface;
struct zwp_keyboard_shortcuts_inhibit_manager_v1;
struct zwp_keyboard_shortcuts_inhibitor_v1;
struct xdg_toplevel;
struct xdg_wm_base;

namespace host {

class WaylandWindowHost : public ScreenHost {
 public:
  WaylandWindowHost();
  ~WaylandWindowHost() override;
  WaylandWindowHost(const WaylandWindowHost&) = delete;
  WaylandWindowHost& operator=(const WaylandWindowHost&) = delete;

  bool open(const SdlWindowOptions& options, std::string* error);

  int width() const override { return width_; }
  int height() const override { return height_; }
  void set_end_observer(std::function<void(int, const char*)> ended) override { ended_ = std::move(ended); }
  void set_icon(int, int, const uint32_t*) override {}  // xdg-shell has none: the desktop file names it

  uint64_t now_ms() override;
  WaitResult wait(std::optional<uint64_t> deadline_ms) override;
  void present(const SurfaceView& screen, std::span<const Rect> damaged) override;
  uint32_t* screen_memory(int width, int height) override;
  void play_sound(const Sound& sound) override { audio_.play(sound); }
  void stop_sound() override { audio_.stop(); }
  std::optional<Point> pointer_position() override;
  bool finds_pointer_on_entry() override { return true; }
  void warp_cursor(int x, int y) override;
  void show_cursor(bool visible) override;
  void set_cursor_shape(StockCursor shape) override;
  std::optional<int> answer_message_box(const MessageBoxRequest&) override { return std::nullopt; }
  void put_clipboard_text(const std::string& utf8) override;
  std::optional<std::string> clipboard_text() override;

  // The compositor's events, from the listeners.
  void global(wl_registry* registry, uint32_t name, const char* interface, uint32_t version);
  void global_removed(uint32_t name);
  void toplevel_configured(int32_t width, int32_t height) { asked_size_ = {width, height}; }
  void surface_configured(uint32_t serial);
  void toplevel_closed();
  void seat_capabilities(uint32_t capabilities);
  void pointer_entered(uint32_t serial, wl_surface* surface, int32_t x, int32_t y);
  void pointer_left();
  void pointer_moved(int32_t x, int32_t y);
  void pointer_button(uint32_t button, bool pressed);
  // The serial of an input event: the compositor takes the clipboard only with a recent one.
  void note_input_serial(uint32_t serial) { input_serial_ = serial; }
  void keyboard_entered();
  void keyboard_left();
  WaylandKeyboard& keyboard() { return keyboard_; }

 private:
  struct Size {
    int width = 0;
    int height = 0;
  };
  bool bind_globals(std::string* error);
  bool open_window(const SdlWindowOptions& options, std::string* error);
  void push(InputEvent event) { pending_.push_back(std::move(event)); }
  // Reads and dispatches what the compositor sent, waiting at most `timeout_ms` (-1: no
  // limit) for it or for an end signal; false when the connection is gone.
  bool dispatch(int timeout_ms);
  std::optional<WaitResult> end_of_run();
  ScreenPlacement placement_of(int screen_width, int screen_height) const;
  void report_pointer_at(int32_t window_x, int32_t window_y);
  // After the compositor's events: a window on every output, and the keyboard's leaving
  // reported where it went to none of ours.
  void settle();
  void follow_outputs();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;  // for the cursors; the screen's buffers have one of their own
  WaylandOutputs outputs_;
  uint32_t primary_output_ = 0;  // the registry name of the output that the window fills; 0: the compositor's choice
  bool outputs_changed_ = false;
  std::unique_ptr<WaylandMirrorWindows> mirrors_;  // for the saver over the desktop
  wl_surface* pointer_surface_ = nullptr;          // the one of ours that the pointer is over
  wl_seat* seat_ = nullptr;
  wl_data_device_manager* data_device_manager_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  zwp_keyboard_shortcuts_inhibit_manager_v1* shortcuts_manager_ = nullptr;
  // The saver holds the keyboard: the compositor's own shortcuts stay off while it shows.
  zwp_keyboard_shortcuts_inhibitor_v1* shortcuts_inhibitor_ = nullptr;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_device_ = nullptr;
  uint32_t seat_version_ = 1;
  int wake_read_fd_ = -1;
  int wake_write_fd_ = -1;

  std::unique_ptr<SdlPresenter> presenter_;
  std::unique_ptr<WaylandCursors> cursors_;
  std::unique_ptr<WaylandClipboard> clipboard_;  // where the compositor has one
  uint32_t input_serial_ = 0;
  WaylandKeyboard keyboard_;
  SdlAudio audio_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::function<void(int, const char*)> ended_;
  std::deque<InputEvent> pending_;

  int width_ = 0;  // the screen's
  int height_ = 0;
  int scale_ = 1;
  bool whole_scale_ = true;
  Size asked_size_;    // by the last toplevel configure; 0 x 0: ours to choose
  Size natural_size_;  // what we choose
  Size window_;        // as last configured
  bool configured_ = false;
  bool closed_ = false;  // the compositor asked the window to close
  std::optional<Size> presented_;
  Point pointer_last_{-1, -1};  // as last reported, or where the platform put it
  bool pointer_known_ = false;  // the pointer entered the window once
  bool connection_lost_ = false;
  bool focused_ = false;
  bool deactivated_ = false;
  bool keyboard_leaving_ = false;  // it left a window of ours, and entered none since
};

}  // namespace host
