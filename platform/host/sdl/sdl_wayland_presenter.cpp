// The screen on Wayland through shared-memory buffers of our own on SDL's surface. SDL 2.26
// has no window pixels there: it would compose the whole window with OpenGL (on the CPU,
// where the GPU is virtual) at every step. Here only the parts that changed are damaged for
// the compositor.
#include <SDL_syswm.h>

#include "host/sdl/sdl_presenter.h"
#include "host/sdl/wayland_presenter.h"
#include "host/sdl/wayland_shm_buffers.h"

namespace host {

std::unique_ptr<SdlPresenter> OpenWaylandPresenter(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_WAYLAND) return nullptr;
  std::unique_ptr<ShmBuffers> buffers = ShmBuffers::Open(info.info.wl.display);
  if (buffers == nullptr) {
    SDL_SetError("the compositor offers no shared memory");
    return nullptr;
  }
  // SDL 2.26 makes every Wayland window an OpenGL one and loads EGL for it, which brings
  // Mesa and LLVM (some 50 MB resident) into a program that never draws with OpenGL. EGL
  // and Mesa go again here; LLVM, once loaded, stays mapped (some 43 MB of it resident).
  if ((SDL_GetWindowFlags(window) & SDL_WINDOW_OPENGL) != 0) SDL_GL_UnloadLibrary();
  return MakeWaylandPresenter(info.info.wl.surface, std::move(buffers),
                              [window](int* width, int* height) { SDL_GetWindowSize(window, width, height); });
}

}  // namespace host
