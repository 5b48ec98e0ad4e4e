// The saver over every output on Wayland. Besides the host's own window, full-screen on the
// first output, a full-screen window on each other output shows the same screen, fitted to
// it with black borders (as SdlMirrorWindows does on X). Each draws in shared-memory buffers
// of its own and damages only what changed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/host.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_screen_placement.h"
#include "host/sdl/wayland_outputs.h"

struct wl_compositor;
struct wl_display;
struct wl_surface;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;

namespace host {

class WaylandMirrorWindows {
 public:
  // `closed` runs when the compositor asks one of them to close.
  WaylandMirrorWindows(wl_display* display, wl_compositor* compositor, xdg_wm_base* wm_base, std::string title,
                       std::function<void()> closed);
  WaylandMirrorWindows(const WaylandMirrorWindows&) = delete;
  WaylandMirrorWindows& operator=(const WaylandMirrorWindows&) = delete;
  ~WaylandMirrorWindows();

  // A window on every output but the one of registry name `primary`, none on an output
  // that went. An output whose window cannot be made stays as it is.
  void follow(const WaylandOutputs& outputs, uint32_t primary);
  // Shows the parts of the screen that changed on every other output.
  void present(const SurfaceView& screen, std::span<const Rect> damaged);
  // What was last presented is no longer readable: a window that changes its size waits
  // for the next present to show the screen anew.
  void forget_screen() { screen_readable_ = false; }
  // The screen pixel that pixel `x`, `y` of `surface` shows; nothing for no mirror's.
  std::optional<Point> screen_point(const wl_surface* surface, int x, int y) const;
  bool owns(const wl_surface* surface) const;
  bool empty() const { return mirrors_.empty(); }

  struct Mirror;
  // The compositor's events for one of them.
  void configured(Mirror& mirror, uint32_t serial);
  void closed() { closed_(); }

 private:
  std::unique_ptr<Mirror> open(const WaylandOutput& output);
  void present(Mirror& mirror, const SurfaceView& screen, std::span<const Rect> damaged);

  wl_display* display_;
  wl_compositor* compositor_;
  xdg_wm_base* wm_base_;
  std::string title_;
  std::function<void()> closed_;
  std::vector<std::unique_ptr<Mirror>> mirrors_;
  int width_ = 0;  // the screen's, as last presented
  int height_ = 0;
  bool screen_readable_ = false;  // what was last presented may be shown again
};

}  // namespace host
