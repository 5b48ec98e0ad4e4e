// The compositor reads a buffer until it releases it, so the screen goes to whichever
// buffer it does not hold; each buffer remembers what changed on the screen since it last
// showed it, and takes that along. Where a buffer has the screen's size, the platform draws
// straight into it: once the compositor holds that one, the drawing moves on to the other,
// brought up to date from it first. Otherwise the parts that changed are copied from the
// platform's own memory.
#include "host/sdl/wayland_presenter.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/sdl/sdl_screen_copy.h"

namespace host {
namespace {

// More parts than this waiting for a buffer, and it takes the whole screen instead.
constexpr std::size_t kMostStaleParts = 32;

// Copies `parts` (all of it where `whole`) between two buffers of one size.
void CopyBetween(const ShmBuffer& from, ShmBuffer& to, std::span<const Rect> parts, bool whole) {
  const std::size_t row = static_cast<std::size_t>(to.width);
  if (whole) {
    std::memcpy(to.pixels, from.pixels, row * to.height * 4);
    return;
  }
  for (const Rect& part : parts) {
    const int left = std::clamp(part.x, 0, to.width);
    const int right = std::clamp(part.x + part.width, left, to.width);
    const int top = std::clamp(part.y, 0, to.height);
    const int bottom = std::clamp(part.y + part.height, top, to.height);
    for (int y = top; y < bottom; ++y)
      std::memcpy(to.pixels + y * row + left, from.pixels + y * row + left, static_cast<std::size_t>(right - left) * 4);
  }
}

class WaylandPresenter : public SdlPresenter {
 public:
  WaylandPresenter(wl_surface* surface, std::unique_ptr<ShmBuffers> buffers, WindowSize window_size)
      : surface_(surface), buffers_(std::move(buffers)), window_size_(std::move(window_size)) {}

  void present(const SurfaceView& screen, std::span<const Rect> damaged, const ScreenPlacement& placement) override {
    last_ = screen;
    for (const std::unique_ptr<ShmBuffer>& buffer : buffers_->all()) mark_stale(*buffer, damaged);
    if (drawing_ != nullptr && screen.pixels == drawing_->pixels)
      show_drawn();
    else
      show_copied(placement);
  }

  void redraw(const ScreenPlacement& placement) override {
    if (shown_once_) return;  // the compositor keeps what it was given
    if (drawing_ != nullptr)
      show_drawn();
    else
      show_copied(placement);
  }

  void window_resized() override {
    shown_once_ = false;  // buffers of the new size follow
    if (drawing_ != nullptr && !window_has_size(lent_width_, lent_height_)) keep_lent_screen();
  }

  uint32_t* screen_memory(int width, int height, const ScreenPlacement& placement) override {
    if (lent_ && (width != lent_width_ || height != lent_height_)) stop_lending();  // a new screen
    if (!lent_) {
      if (!placement.one_to_one() || !window_has_size(width, height)) return nullptr;
      drawing_ = buffers_->free_buffer(width, height);
      if (drawing_ == nullptr) return nullptr;
      lent_ = true;
      lent_width_ = width;
      lent_height_ = height;
      return drawing_->pixels;
    }
    if (drawing_ != nullptr && drawing_->held) move_to_free_buffer();
    return drawing_ != nullptr ? drawing_->pixels : kept_.data();
  }

 private:
  static void mark_stale(ShmBuffer& buffer, std::span<const Rect> damaged) {
    if (buffer.blank) return;
    buffer.stale.insert(buffer.stale.end(), damaged.begin(), damaged.end());
    if (buffer.stale.size() > kMostStaleParts) {
      buffer.stale.clear();
      buffer.blank = true;
    }
  }

  bool window_has_size(int width, int height) const {
    int window_width = 0;
    int window_height = 0;
    window_size_(&window_width, &window_height);
    return window_width == width && window_height == height;
  }

  // The compositor reads the buffer that the platform draws in: the drawing goes on in one
  // that it does not hold (the same one, should it have let go of it meanwhile).
  void move_to_free_buffer() {
    ShmBuffer* const shown = drawing_;
    ShmBuffer* const next = buffers_->free_buffer(lent_width_, lent_height_);
    if (next == nullptr) {
      keep_lent_screen();
      return;
    }
    if (next != shown) {
      CopyBetween(*shown, *next, next->stale, next->blank);
      // What the compositor gets next differs from what it shows by the drawing to come.
      next->stale.clear();
      next->blank = false;
      if (last_.pixels == shown->pixels) last_.pixels = next->pixels;
    }
    drawing_ = next;
  }

  // The lent screen no longer fits a buffer: it goes on in memory of this presenter's own.
  void keep_lent_screen() {
    kept_.assign(drawing_->pixels, drawing_->pixels + static_cast<std::size_t>(lent_width_) * lent_height_);
    if (last_.pixels == drawing_->pixels) last_.pixels = kept_.data();
    drawing_ = nullptr;
    for (const std::unique_ptr<ShmBuffer>& buffer : buffers_->all()) buffer->blank = true;
  }

  void stop_lending() {
    lent_ = false;
    drawing_ = nullptr;
    std::vector<uint32_t>().swap(kept_);
    last_ = {};  // whatever lay there goes; the platform presents its new screen next
    for (const std::unique_ptr<ShmBuffer>& buffer : buffers_->all()) buffer->blank = true;
  }

  // Shows the buffer that the platform draws in, damaged where it drew since it last went.
  void show_drawn() {
    ShmBuffer& buffer = *drawing_;
    std::vector<Rect> damage = buffer.stale;
    if (buffer.blank || !shown_once_) damage.assign(1, {0, 0, buffer.width, buffer.height});
    buffer.stale.clear();
    buffer.blank = false;
    if (damage.empty()) return;  // nothing drawn since
    buffers_->show(surface_, buffer, damage);
    shown_once_ = true;
  }

  // Brings a buffer that the compositor does not hold up to date from the platform's own
  // memory and shows it.
  void show_copied(const ScreenPlacement& placement) {
    if (last_.pixels == nullptr) return;
    int width = 0;
    int height = 0;
    window_size_(&width, &height);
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

  wl_surface* surface_;
  std::unique_ptr<ShmBuffers> buffers_;
  WindowSize window_size_;
  SurfaceView last_{};
  bool shown_once_ = false;  // at the window's present size
  // The platform keeps a lent_width_ x lent_height_ screen in drawing_, else in kept_.
  bool lent_ = false;
  int lent_width_ = 0;
  int lent_height_ = 0;
  ShmBuffer* drawing_ = nullptr;
  std::vector<uint32_t> kept_;
  SdlScreenCopy copy_;
};

}  // namespace

std::unique_ptr<SdlPresenter> MakeWaylandPresenter(wl_surface* surface, std::unique_ptr<ShmBuffers> buffers,
                                                   WindowSize window_size) {
  return std::make_unique<WaylandPresenter>(surface, std::move(buffers), std::move(window_size));
}

}  // namespace host
