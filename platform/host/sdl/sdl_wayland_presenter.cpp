// The screen on Wayland through shared-memory buffers of our own on SDL's surface. SDL 2.26
// has no window pixels there: it would compose the whole window with OpenGL (on the CPU,
// where the GPU is virtual) at every step. Here only the parts that changed are copied,
// and only they are damaged for the compositor.
//
// The compositor reads a buffer until it releases it, so the screen goes to whichever
// buffer it does not hold; each buffer remembers what changed on the screen since it last
// showed it, and takes that along with the new parts.
#include <SDL_syswm.h>

#include <vector>

#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_screen_copy.h"
#include "host/sdl/wayland_shm_buffers.h"

namespace host {
namespace {

// More parts than this waiting for a buffer, and it takes the whole screen instead.
constexpr std::size_t kMostStaleParts = 32;

class WaylandPresenter : public SdlPresenter {
 public:
  WaylandPresenter(SDL_Window* window, wl_surface* surface, std::unique_ptr<ShmBuffers> buffers)
      : window_(window), surface_(surface), buffers_(std::move(buffers)) {}

  void present(const SurfaceView& screen, std::span<const Rect> damaged, const ScreenPlacement& placement) override {
    last_ = screen;
    for (const std::unique_ptr<ShmBuffer>& buffer : buffers_->all()) mark_stale(*buffer, damaged);
    show(placement);
  }

  void redraw(const ScreenPlacement& placement) override {
    if (!shown_once_) show(placement);  // the compositor keeps what it was given
  }

  void window_resized() override { shown_once_ = false; }  // buffers of the new size follow

 private:
  static void mark_stale(ShmBuffer& buffer, std::span<const Rect> damaged) {
    if (buffer.blank) return;
    buffer.stale.insert(buffer.stale.end(), damaged.begin(), damaged.end());
    if (buffer.stale.size() > kMostStaleParts) {
      buffer.stale.clear();
      buffer.blank = true;
    }
  }

  // Brings a buffer that the compositor does not hold up to date and shows it.
  void show(const ScreenPlacement& placement) {
    if (last_.pixels == nullptr) return;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    ShmBuffer* buffer = buffers_->free_buffer(width, height);
    if (buffer == nullptr) return;
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormatFrom(buffer->pixels, buffer->width, buffer->height, 32,
                                                             buffer->width * 4, SDL_PIXELFORMAT_RGB888);
    if (pixels == nullptr) return;
    std::vector<Rect> damage;
    if (buffer->blank) {
      copy_.copy_all(last_, placement, pixels);
      damage.push_back({0, 0, buffer->width, buffer->height});
    } else {
      for (const SDL_Rect& part : copy_.copy_parts(last_, buffer->stale, placement, pixels))
        damage.push_back({part.x, part.y, part.w, part.h});
    }
    SDL_FreeSurface(pixels);
    buffer->stale.clear();
    buffer->blank = false;
    if (damage.empty() && shown_once_) return;  // nothing this buffer lacked
    buffers_->show(surface_, *buffer, damage);
    shown_once_ = true;
  }

  SDL_Window* window_;
  wl_surface* surface_;
  std::unique_ptr<ShmBuffers> buffers_;
  SurfaceView last_{};
  bool shown_once_ = false;  // at the window's present size
  SdlScreenCopy copy_;
};

}  // namespace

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
  return std::make_unique<WaylandPresenter>(window, info.info.wl.surface, std::move(buffers));
}

}  // namespace host
