// How the screen reaches an SDL window. With the CPU drawing, through the window's own pixels:
// the platform draws straight into them where they have the screen's size and format, else
// only the parts that changed are copied there; only those are handed to the display. Where the
// environment chose another renderer (OpenGL, ...), through a texture: only the parts that
// changed are uploaded, and the renderer composes the whole window.
#pragma once

#include <SDL.h>

#include <memory>
#include <span>
#include <string>

#include "host/host.h"
#include "host/sdl/sdl_screen_placement.h"

namespace host {

class SdlPresenter {
 public:
  virtual ~SdlPresenter() = default;

  // Shows the `damaged` parts of `screen` where `placement` puts them; all of it the first
  // time and after the window changed. `screen` stays readable until the next call.
  virtual void present(const SurfaceView& screen, std::span<const Rect> damaged, const ScreenPlacement& placement) = 0;
  // Shows the whole of what was last presented again (the window was uncovered).
  virtual void redraw(const ScreenPlacement& placement) = 0;
  // The window changed its size: the next present or redraw shows everything anew.
  virtual void window_resized() = 0;
  // Memory for the screen that present() shows as it is (Host::screen_memory), or nullptr.
  virtual uint32_t* screen_memory(int /*width*/, int /*height*/, const ScreenPlacement& /*placement*/) {
    return nullptr;
  }
};

// The presenter for `window`: the window's pixels when the render driver asked for is SDL's
// software one (the default of this host) and SDL has them (on Wayland buffers of our own
// instead), else a renderer's texture.
// nullptr, and a sentence in *error, when SDL offers neither.
std::unique_ptr<SdlPresenter> OpenPresenter(SDL_Window* window, std::string* error);

// The two ways, for OpenPresenter: nullptr (and SDL's error) when SDL cannot give the window
// that way.
std::unique_ptr<SdlPresenter> OpenSurfacePresenter(SDL_Window* window);
std::unique_ptr<SdlPresenter> OpenTexturePresenter(SDL_Window* window);
// On Wayland, where SDL has no window pixels: shared-memory buffers of our own.
std::unique_ptr<SdlPresenter> OpenWaylandPresenter(SDL_Window* window);

}  // namespace host
