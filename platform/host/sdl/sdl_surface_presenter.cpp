// The screen through the window's own pixels (on X11 a shared-memory image). Where they have
// the screen's size and format, the platform draws straight into them; else the parts that
// changed are copied there, scaled where the window shows the screen larger. Either way only
// those parts go to the display.
//
// SDL makes the window's pixels anew after the window changed its size, and frees the old
// ones only then: pixels lent to the platform move with their contents at that moment, into
// the new window pixels where those still fit, else into memory of this presenter's own.
#include <cstring>
#include <vector>

#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_screen_copy.h"

namespace host {
namespace {

class SurfacePresenter : public SdlPresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  void present(const SurfaceView& screen, std::span<const Rect> damaged, const ScreenPlacement& placement) override {
    last_ = screen;
    if (!refresh(placement)) return;
    if (fresh_) {
      show_all(placement);
      return;
    }
    const std::vector<SDL_Rect> shown = copy_.copy_parts(screen, damaged, placement, surface_);
    if (shown.empty()) return;
    if (SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size())) != 0) retry(placement);
  }

  void redraw(const ScreenPlacement& placement) override {
    if (!refresh(placement)) return;
    if (fresh_)
      show_all(placement);
    else if (SDL_UpdateWindowSurface(window_) != 0)
      retry(placement);
  }

  void window_resized() override { valid_ = false; }

  uint32_t* screen_memory(int width, int height, const ScreenPlacement& placement) override {
    if (lent_ && (width != lent_width_ || height != lent_height_)) stop_lending();  // a new screen
    if (!lent_) {
      if (width <= 0 || height <= 0 || !refresh(placement) || !fits(width, height, placement)) return nullptr;
      lent_ = true;
      lent_width_ = width;
      lent_height_ = height;
      return window_pixels();
    }
    if (!valid_) refresh(placement);  // moves them
    return lent_pixels();
  }

 private:
  uint32_t* window_pixels() const { return static_cast<uint32_t*>(surface_->pixels); }
  std::size_t lent_count() const { return static_cast<std::size_t>(lent_width_) * lent_height_; }
  uint32_t* lent_pixels() { return kept_.empty() ? window_pixels() : kept_.data(); }

  void stop_lending() {
    lent_ = false;
    std::vector<uint32_t>().swap(kept_);
    last_ = {};  // whatever lay there goes; the platform presents its new screen next
  }

  // The window's pixels are the screen's own: its size, its format, its rows.
  bool fits(int width, int height, const ScreenPlacement& placement) const {
    return placement.one_to_one() && surface_->w == width && surface_->h == height &&
           surface_->format->format == SDL_PIXELFORMAT_RGB888 && surface_->pitch == width * 4 &&
           !SDL_MUSTLOCK(surface_);
  }

  // Takes the window's pixels anew where they went stale. A lent screen moves with them:
  // into the new pixels where it fits them (back from kept_ too, once the window has its
  // size again), else into kept_. False while SDL has none.
  bool refresh(const ScreenPlacement& placement) {
    if (valid_) return true;
    if (!lent_) return take_window_pixels();
    const uint32_t* const old_place = lent_pixels();
    std::vector<uint32_t> moving = std::move(kept_);
    kept_.clear();
    if (moving.empty()) moving.assign(old_place, old_place + lent_count());
    take_window_pixels();  // frees the old pixels
    if (valid_ && fits(lent_width_, lent_height_, placement))
      std::memcpy(window_pixels(), moving.data(), lent_count() * 4);
    else
      kept_ = std::move(moving);
    if (last_.pixels == old_place) last_.pixels = lent_pixels();
    return valid_;
  }

  bool take_window_pixels() {
    surface_ = SDL_GetWindowSurface(window_);
    valid_ = surface_ != nullptr;
    fresh_ = true;
    return valid_;
  }

  // SDL refused the window's pixels as they were: take them anew and show everything.
  void retry(const ScreenPlacement& placement) {
    valid_ = false;
    if (refresh(placement)) show_all(placement);
  }

  // Shows the whole screen on the window's pixels, black around it.
  void show_all(const ScreenPlacement& placement) {
    if (last_.pixels == nullptr) return;
    fresh_ = false;
    copy_.copy_all(last_, placement, surface_);
    SDL_UpdateWindowSurface(window_);
  }

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the window's pixels, stale unless valid_
  bool valid_ = false;
  bool fresh_ = true;  // the window's pixels show nothing yet
  SurfaceView last_{};
  // The platform keeps a lent_width_ x lent_height_ screen here: in the window's pixels, or
  // in kept_ once those no longer fit it.
  bool lent_ = false;
  int lent_width_ = 0;
  int lent_height_ = 0;
  std::vector<uint32_t> kept_;
  SdlScreenCopy copy_;
};

}  // namespace

std::unique_ptr<SdlPresenter> OpenSurfacePresenter(SDL_Window* window) {
  if (SDL_GetWindowSurface(window) == nullptr) return nullptr;
  return std::make_unique<SurfacePresenter>(window);
}

}  // namespace host
