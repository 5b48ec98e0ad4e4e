// The screen through a renderer of the environment's choosing: the changed parts go into a
// streaming texture, and the renderer composes the whole window from it, as renderers do.
#include "host/sdl/sdl_presenter.h"

namespace host {
namespace {

class TexturePresenter : public SdlPresenter {
 public:
  explicit TexturePresenter(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~TexturePresenter() override {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  void present(const SurfaceView& screen, std::span<const Rect> damaged, const ScreenPlacement& placement) override {
    if (!update_texture(screen, damaged)) return;
    redraw(placement);
  }

  void redraw(const ScreenPlacement& placement) override {
    if (texture_ == nullptr) return;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the black around the picture
    const Rect shown = placement.shown();
    const SDL_Rect target{shown.x, shown.y, shown.width, shown.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
    SDL_RenderPresent(renderer_);
  }

  void window_resized() override {}  // the renderer follows the window's size by itself

 private:
  // Uploads what changed, or all of the screen into a texture of a new size; false when
  // nothing changed or no texture could be made.
  bool update_texture(const SurfaceView& screen, std::span<const Rect> damaged) {
    int width = 0;
    int height = 0;
    if (texture_ != nullptr) SDL_QueryTexture(texture_, nullptr, nullptr, &width, &height);
    if (texture_ != nullptr && width == screen.width && height == screen.height) {
      if (damaged.empty()) return false;
      for (const Rect& rect : damaged) upload(screen, rect);
      return true;
    }
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height);
    if (texture_ == nullptr) return false;
    upload(screen, {0, 0, screen.width, screen.height});
    return true;
  }

  void upload(const SurfaceView& screen, const Rect& rect) {
    const Rect clipped = Intersect(rect, {0, 0, screen.width, screen.height});
    if (IsEmpty(clipped)) return;
    const SDL_Rect area{clipped.x, clipped.y, clipped.width, clipped.height};
    const uint32_t* first = screen.pixels + static_cast<std::size_t>(clipped.y) * screen.width + clipped.x;
    SDL_UpdateTexture(texture_, &area, first, screen.width * 4);
  }

  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
};

}  // namespace

std::unique_ptr<SdlPresenter> OpenTexturePresenter(SDL_Window* window) {
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (renderer == nullptr) return nullptr;
  // Each pixel of the screen stays a crisp block, at any scale.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  return std::make_unique<TexturePresenter>(renderer);
}

}  // namespace host
