// The screen through the window's own pixels (on X11 a shared-memory image): the parts that
// changed are copied there, scaled where the window shows the screen larger, and only those
// go to the display.
#include <cstring>
#include <vector>

#include "host/sdl/sdl_presenter.h"

namespace host {
namespace {

class SurfacePresenter : public SdlPresenter {
 public:
  explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

  void present(const SurfaceView& screen, std::span<const Rect> damaged, const ScreenPlacement& placement) override {
    last_ = screen;
    if (surface_ == nullptr) {
      show_all(placement);
      return;
    }
    std::vector<SDL_Rect> shown;
    for (const Rect& rect : damaged) {
      const Rect window_rect = copy(screen, rect, placement);
      if (!IsEmpty(window_rect)) shown.push_back({window_rect.x, window_rect.y, window_rect.width, window_rect.height});
    }
    if (shown.empty()) return;
    if (SDL_UpdateWindowSurfaceRects(window_, shown.data(), static_cast<int>(shown.size())) != 0) show_all(placement);
  }

  void redraw(const ScreenPlacement& placement) override {
    if (surface_ == nullptr || SDL_UpdateWindowSurface(window_) != 0) show_all(placement);
  }

  void window_resized() override { surface_ = nullptr; }  // SDL makes the window's pixels anew

 private:
  // Takes the window's pixels anew, black, and shows the whole screen on them.
  void show_all(const ScreenPlacement& placement) {
    surface_ = SDL_GetWindowSurface(window_);
    if (surface_ == nullptr || last_.pixels == nullptr) return;
    SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));
    copy(last_, {0, 0, last_.width, last_.height}, placement);
    SDL_UpdateWindowSurface(window_);
  }

  // Copies `rect` of `screen` into the window's pixels; gives the window pixels it covered.
  Rect copy(const SurfaceView& screen, const Rect& rect, const ScreenPlacement& placement) {
    const Rect on_screen = Intersect(rect, {0, 0, screen.width, screen.height});
    if (IsEmpty(on_screen)) return {};
    const Rect target = Intersect(placement.to_window(on_screen), {0, 0, surface_->w, surface_->h});
    if (IsEmpty(target)) return {};
    const bool same_format = surface_->format->format == SDL_PIXELFORMAT_RGB888;
    const bool one_to_one = placement.one_to_one();
    if (!one_to_one) {
      columns_.resize(target.width);
      for (int i = 0; i < target.width; ++i) columns_[i] = placement.column_of(target.x + i);
    }
    row_.resize(target.width);
    auto* destination = static_cast<uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(target.y) * surface_->pitch;
    for (int y = target.y; y < target.y + target.height; ++y, destination += surface_->pitch) {
      const uint32_t* source = screen.pixels + static_cast<std::size_t>(placement.row_of(y)) * screen.width;
      uint32_t* row = same_format ? reinterpret_cast<uint32_t*>(destination) + target.x : row_.data();
      if (one_to_one)
        std::memcpy(row, source + target.x, static_cast<std::size_t>(target.width) * 4);
      else
        for (int i = 0; i < target.width; ++i) row[i] = source[columns_[i]];
      if (!same_format)
        SDL_ConvertPixels(target.width, 1, SDL_PIXELFORMAT_RGB888, row, target.width * 4, surface_->format->format,
                          destination + target.x * surface_->format->BytesPerPixel, surface_->pitch);
    }
    return target;
  }

  SDL_Window* window_;
  SDL_Surface* surface_ = nullptr;  // the window's pixels; nullptr until taken and after a resize
  SurfaceView last_{};
  std::vector<int> columns_;   // the screen column under each window column of a copy
  std::vector<uint32_t> row_;  // a row of a copy before it takes the window's pixel format
};

}  // namespace

std::unique_ptr<SdlPresenter> OpenSurfacePresenter(SDL_Window* window) {
  if (SDL_GetWindowSurface(window) == nullptr) return nullptr;
  return std::make_unique<SurfacePresenter>(window);
}

}  // namespace host
