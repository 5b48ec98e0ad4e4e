/*
 * Keeps one full-screen window per secondary output and shows the host's screen in each. follow()
 * matches the windows to the outputs; open() builds one and commits it empty, and the compositor's
 * answer reaches configured(), which settles its size. Only from then on does present() draw
 * there. The size of the last presented screen is shared by all of them, to place the picture and
 * to turn window pixels back into screen pixels.
 */
#include "host/sdl/wayland_mirror_windows.h"

#include <wayland-client.h>

#include <algorithm>
#include <utility>

#include "host/sdl/wayland_presenter.h"
#include "host/sdl/wayland_shm_buffers.h"
#include "xdg-shell-client-protocol.h"

namespace host {

struct WaylandMirrorWindows::Mirror {
  WaylandMirrorWindows* owner = nullptr;
  uint32_t output_name = 0;
  int output_width = 0;  // the output's mode when the window was made
  int output_height = 0;
  wl_surface* surface = nullptr;
  xdg_surface* xdg = nullptr;
  xdg_toplevel* toplevel = nullptr;
  std::unique_ptr<SdlPresenter> presenter;
  int asked_width = 0;  // by the last toplevel configure; 0: ours to choose
  int asked_height = 0;
  int width = 0;  // as last configured
  int height = 0;
  bool configured = false;

  ~Mirror() {
    presenter.reset();  // its buffers before the surface that shows them
    // xdg-shell wants a role object gone before the one it was made from, so the order is
    // toplevel, xdg surface, surface.
    if (toplevel != nullptr) xdg_toplevel_destroy(toplevel);
    if (xdg != nullptr) xdg_surface_destroy(xdg);
    if (surface != nullptr) wl_surface_destroy(surface);
  }
};

namespace {

using Mirror = WaylandMirrorWindows::Mirror;
Mirror& MirrorOf(void* data) { return *static_cast<Mirror*>(data); }

void SurfaceConfigure(void* mirror, xdg_surface*, uint32_t serial) {
  MirrorOf(mirror).owner->configured(MirrorOf(mirror), serial);
}
constexpr xdg_surface_listener kSurfaceListener{&SurfaceConfigure};

// The size is only stored here; it takes effect with the xdg_surface configure that ends the
// sequence, in configured().
void ToplevelConfigure(void* mirror, xdg_toplevel*, int32_t width, int32_t height, wl_array*) {
  MirrorOf(mirror).asked_width = width;
  MirrorOf(mirror).asked_height = height;
}
// Closing destroys no window here: the owner's callback decides, and the mirror lives on until
// follow() drops it or the owner goes.
void ToplevelClose(void* mirror, xdg_toplevel*) { MirrorOf(mirror).owner->closed(); }
// libwayland aborts when an event meets an empty listener slot, so ignored events need a function
// too.
void ToplevelBounds(void*, xdg_toplevel*, int32_t, int32_t) {}
void ToplevelCapabilities(void*, xdg_toplevel*, wl_array*) {}
constexpr xdg_toplevel_listener kToplevelListener{&ToplevelConfigure, &ToplevelClose, &ToplevelBounds,
                                                  &ToplevelCapabilities};

}  // namespace

WaylandMirrorWindows::WaylandMirrorWindows(wl_display* display, wl_compositor* compositor, xdg_wm_base* wm_base,
                                           std::string title, std::function<void()> closed)
    : display_(display),
      compositor_(compositor),
      wm_base_(wm_base),
      title_(std::move(title)),
      closed_(std::move(closed)) {}

// Defaulted here because destroying the vector needs the complete Mirror, which the header only
// declares.
WaylandMirrorWindows::~WaylandMirrorWindows() = default;

// Drops windows first, then adds the lacking ones; windows that still fit are left alone. With
// outputs 3, 5 and 8 and primary 3, windows stand on 5 and 8. Should the primary become 8, its
// window goes, 5 keeps its own and 3 gets a new one.
void WaylandMirrorWindows::follow(const WaylandOutputs& outputs, uint32_t primary) {
  std::erase_if(mirrors_, [&](const std::unique_ptr<Mirror>& mirror) {
    return mirror->output_name == primary ||
           std::ranges::none_of(outputs.all(), [&](const std::unique_ptr<WaylandOutput>& output) {
             return output->name == mirror->output_name;
           });
  });
  for (const std::unique_ptr<WaylandOutput>& output : outputs.all()) {
    if (output->name == primary || std::ranges::any_of(mirrors_, [&](const std::unique_ptr<Mirror>& mirror) {
          return mirror->output_name == output->name;
        }))
      continue;
    // An output whose window failed has no entry in mirrors_, so the next follow() tries it again.
    if (std::unique_ptr<Mirror> mirror = open(*output)) mirrors_.push_back(std::move(mirror));
  }
}

std::unique_ptr<Mirror> WaylandMirrorWindows::open(const WaylandOutput& output) {
  // The buffers come first because they can fail: at this point there is no surface to undo.
  std::unique_ptr<ShmBuffers> buffers = ShmBuffers::Open(display_);
  if (buffers == nullptr) return nullptr;
  auto mirror = std::make_unique<Mirror>();
  mirror->owner = this;
  mirror->output_name = output.name;
  mirror->output_width = output.width;
  mirror->output_height = output.height;
  mirror->surface = wl_compositor_create_surface(compositor_);
  // The listeners and the size function keep this raw pointer. It stays good while mirrors_ grows,
  // since the vector moves the owning pointers and not the Mirror itself.
  Mirror* const shown = mirror.get();
  mirror->presenter = MakeWaylandPresenter(mirror->surface, std::move(buffers), [shown](int* width, int* height) {
    *width = shown->width;
    *height = shown->height;
  });
  // Role, listeners and the full-screen request all go before the commit, so that the first
  // configure already answers them and finds its handlers.
  mirror->xdg = xdg_wm_base_get_xdg_surface(wm_base_, mirror->surface);
  xdg_surface_add_listener(mirror->xdg, &kSurfaceListener, shown);
  mirror->toplevel = xdg_surface_get_toplevel(mirror->xdg);
  xdg_toplevel_add_listener(mirror->toplevel, &kToplevelListener, shown);
  xdg_toplevel_set_title(mirror->toplevel, title_.c_str());
  xdg_toplevel_set_app_id(mirror->toplevel, "quarle");
  xdg_toplevel_set_fullscreen(mirror->toplevel, output.output);
  wl_surface_commit(mirror->surface);  // no buffer yet: the compositor answers with the first configure
  return mirror;
}

void WaylandMirrorWindows::configured(Mirror& mirror, uint32_t serial) {
  // Acknowledged even when the size turns out unchanged, and before redraw() can show anything for
  // it, as xdg-shell asks.
  xdg_surface_ack_configure(mirror.xdg, serial);
  int width = mirror.asked_width;
  int height = mirror.asked_height;
  // A zero in either direction leaves the size to us: asked 0 x 0 on an output of 1920 x 1080
  // gives 1920 x 1080.
  if (width <= 0 || height <= 0) {
    width = mirror.output_width;
    height = mirror.output_height;
  }
  // The output's mode may not have been known when the window was made. Then the screen's own size
  // serves, at least 1 x 1 as nothing may have been presented yet.
  if (width <= 0 || height <= 0) {
    width = std::max(width_, 1);
    height = std::max(height_, 1);
  }
  const bool first = !std::exchange(mirror.configured, true);
  if (!first && width == mirror.width && height == mirror.height) return;
  // Set before the presenter is told, because it reads the window's size back through the function
  // given in open().
  mirror.width = width;
  mirror.height = height;
  // Has to precede redraw(), which does nothing as long as the presenter believes its picture is
  // shown at the present size.
  mirror.presenter->window_resized();
  if (screen_readable_) mirror.presenter->redraw(ScreenPlacement(width_, height_, width, height, false));
}

void WaylandMirrorWindows::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  width_ = screen.width;
  height_ = screen.height;
  screen_readable_ = true;
  for (const std::unique_ptr<Mirror>& mirror : mirrors_)
    // Nothing may show before the first configure; that one brings the whole screen.
    if (mirror->configured)
      mirror->presenter->present(screen, damaged,
                                 ScreenPlacement(width_, height_, mirror->width, mirror->height, false));
}

// The surface is only compared, never used, and the point is undone with the same placement that
// present() draws by.
std::optional<Point> WaylandMirrorWindows::screen_point(const wl_surface* surface, int x, int y) const {
  for (const std::unique_ptr<Mirror>& mirror : mirrors_)
    if (mirror->surface == surface)
      return ScreenPlacement(width_, height_, mirror->width, mirror->height, false).to_screen(x, y);
  return std::nullopt;
}

bool WaylandMirrorWindows::owns(const wl_surface* surface) const {
  return std::ranges::any_of(mirrors_,
                             [surface](const std::unique_ptr<Mirror>& mirror) { return mirror->surface == surface; });
}

}  // namespace host
