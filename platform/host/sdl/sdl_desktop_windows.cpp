#include "host/sdl/sdl_desktop_windows.h"

#include <algorithm>
#include <cstring>

#include "host/input_events.h"
#include "host/sdl/sdl_screen_placement.h"
#include "host/sdl/x11_keyboard_focus.h"

namespace host {
namespace {

bool Contains(const Rect& rect, int x, int y) {
  return x >= rect.x && x < rect.x + rect.width && y >= rect.y && y < rect.y + rect.height;
}

// A window without a caption that belongs to another: a menu.
bool IsPopUp(const TopLevelWindow& window) { return window.owner != 0 && IsEmpty(window.caption); }

int FloorDivide(int value, int by) { return value >= 0 ? value / by : -((-value + by - 1) / by); }

}  // namespace

void SdlDesktopWindows::close() {
  for (const auto& shown : shown_) SDL_DestroyWindow(shown->window);
  shown_.clear();
  if (icon_ != nullptr) SDL_FreeSurface(icon_);
  icon_ = nullptr;
}

void SdlDesktopWindows::set_icon(int width, int height, const uint32_t* argb) {
  SDL_Surface* lent = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (lent == nullptr) return;
  if (icon_ != nullptr) SDL_FreeSurface(icon_);
  icon_ = SDL_DuplicateSurface(lent);  // the pixels are the caller's only for this call
  SDL_FreeSurface(lent);
  for (const auto& shown : shown_)
    if (icon_ != nullptr) SDL_SetWindowIcon(shown->window, icon_);
}

void SdlDesktopWindows::arrange(std::span<const TopLevelWindow> windows) {
  bool keyboard_lost = false;
  std::erase_if(shown_, [&](const std::unique_ptr<Shown>& shown) {
    const bool listed =
        std::ranges::any_of(windows, [&](const TopLevelWindow& window) { return window.id == shown->placed.id; });
    if (listed) return false;
    if (focused_ == shown->placed.id) focused_ = 0;
    keyboard_lost |= IsPopUp(shown->placed) && X11HasKeyboardFocus(shown->window);
    SDL_DestroyWindow(shown->window);
    return true;
  });
  // A menu closed before its focus event came back to us (handle()) had the keyboard: with
  // the window gone the X server gives it to no window, and the next key would be lost.
  if (const Shown* keeper = keyboard_lost ? find_id(focused_) : nullptr) SDL_SetWindowInputFocus(keeper->window);
  // The lowest first: an owner has its window before what it owns asks to stay above it.
  for (auto window = windows.rbegin(); window != windows.rend(); ++window) {
    if (Shown* shown = find_id(window->id))
      place(*shown, *window);
    else
      open(*window);
  }
  for (const TopLevelWindow& window : windows)
    if (window.active) activate(window);
}

void SdlDesktopWindows::open(const TopLevelWindow& window) {
  auto shown = std::make_unique<Shown>();
  shown->placed = window;
  shown->scale = scale_;
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  if (window.owner != 0) flags |= SDL_WINDOW_SKIP_TASKBAR;
  // A menu goes where the platform puts it, over everything, and never takes the keyboard.
  if (IsPopUp(window)) flags |= SDL_WINDOW_POPUP_MENU;
  const Point at = desktop_point(window.rect.x, window.rect.y);
  shown->window = SDL_CreateWindow(window.title.c_str(), at.x, at.y, std::max(window.rect.width, 1) * scale_,
                                   std::max(window.rect.height, 1) * scale_, flags);
  if (shown->window == nullptr) return;  // the platform's window goes unseen, rather than the program failing
  if (window_manager_ && !IsEmpty(window.caption)) SDL_SetWindowHitTest(shown->window, HitTest, shown.get());
  if (icon_ != nullptr) SDL_SetWindowIcon(shown->window, icon_);
  if (const Shown* owner = find_id(window.owner)) SDL_SetWindowModalFor(shown->window, owner->window);
  SDL_ShowWindow(shown->window);
  shown_.push_back(std::move(shown));
}

void SdlDesktopWindows::place(Shown& shown, const TopLevelWindow& window) {
  const Rect was = shown.placed.rect;
  if (window.title != shown.placed.title) SDL_SetWindowTitle(shown.window, window.title.c_str());
  shown.placed = window;  // the hit test reads the caption from here
  if (window.rect.x != was.x || window.rect.y != was.y) {
    const Point at = desktop_point(window.rect.x, window.rect.y);
    SDL_SetWindowPosition(shown.window, at.x, at.y);
  }
  if (window.rect.width != was.width || window.rect.height != was.height) {
    SDL_SetWindowSize(shown.window, std::max(window.rect.width, 1) * scale_, std::max(window.rect.height, 1) * scale_);
    shown.redraw_all = true;
  }
}

// The keyboard goes where the platform's activation is; the desktop's own moves of it come
// back through handle() and leave focused_ where it went.
void SdlDesktopWindows::activate(const TopLevelWindow& window) {
  if (focused_ == window.id) return;
  const Shown* shown = find_id(window.id);
  if (shown == nullptr) return;
  focused_ = window.id;
  SDL_RaiseWindow(shown->window);
  SDL_SetWindowInputFocus(shown->window);
}

void SdlDesktopWindows::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  last_ = screen;
  for (const auto& shown : shown_) {
    SDL_Surface* surface = SDL_GetWindowSurface(shown->window);
    if (surface == nullptr) continue;
    if (shown->redraw_all || surface->w != shown->placed.rect.width * scale_) {
      show_all(*shown);
      continue;
    }
    std::vector<SDL_Rect> areas;
    const Rect& rect = shown->placed.rect;
    for (const Rect& part : damaged) {
      const Rect inside = Intersect(Intersect(part, rect), {0, 0, screen.width, screen.height});
      if (IsEmpty(inside)) continue;
      copy(*shown, inside, surface);
      areas.push_back(
          {(inside.x - rect.x) * scale_, (inside.y - rect.y) * scale_, inside.width * scale_, inside.height * scale_});
    }
    if (!areas.empty()) SDL_UpdateWindowSurfaceRects(shown->window, areas.data(), static_cast<int>(areas.size()));
  }
}

void SdlDesktopWindows::show_all(Shown& shown) {
  SDL_Surface* surface = SDL_GetWindowSurface(shown.window);
  if (surface == nullptr || last_.pixels == nullptr) return;
  // What lies off the screen shows black.
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  const Rect inside = Intersect(shown.placed.rect, {0, 0, last_.width, last_.height});
  if (!IsEmpty(inside)) copy(shown, inside, surface);
  SDL_UpdateWindowSurface(shown.window);
  shown.redraw_all = false;
}

// Copies `screen_rect` (within the screen and the window) into the window's pixels, each
// screen pixel as a block of scale x scale.
void SdlDesktopWindows::copy(Shown& shown, const Rect& screen_rect, SDL_Surface* surface) {
  const Rect& rect = shown.placed.rect;
  const int columns = std::min(screen_rect.width, surface->w / scale_ - (screen_rect.x - rect.x));
  const int rows = std::min(screen_rect.height, surface->h / scale_ - (screen_rect.y - rect.y));
  if (columns <= 0 || rows <= 0) return;
  row_.resize(static_cast<std::size_t>(columns) * scale_);
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
  auto* target =
      static_cast<uint8_t*>(surface->pixels) + (screen_rect.x - rect.x) * scale_ * surface->format->BytesPerPixel;
  for (int y = 0; y < rows; ++y) {
    const uint32_t* source = last_.pixels + static_cast<std::size_t>(screen_rect.y + y) * last_.width + screen_rect.x;
    for (int x = 0; x < columns; ++x) std::fill_n(row_.begin() + x * scale_, scale_, source[x]);
    // The row is converted once into the window; its repeats are copies of that.
    uint8_t* first = target + static_cast<std::ptrdiff_t>((screen_rect.y - rect.y + y) * scale_) * surface->pitch;
    SDL_ConvertPixels(columns * scale_, 1, SDL_PIXELFORMAT_RGB888, row_.data(), columns * scale_ * 4,
                      surface->format->format, first, surface->pitch);
    const std::size_t row_bytes = static_cast<std::size_t>(columns) * scale_ * surface->format->BytesPerPixel;
    for (int repeat = 1; repeat < scale_; ++repeat)
      std::memcpy(first + static_cast<std::ptrdiff_t>(repeat) * surface->pitch, first, row_bytes);
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

std::optional<InputEvent> SdlDesktopWindows::handle(const SDL_WindowEvent& event) {
  Shown* shown = find(event.windowID);
  if (shown == nullptr) return std::nullopt;
  const uint32_t id = shown->placed.id;
  switch (event.event) {
    case SDL_WINDOWEVENT_MOVED: {
      const Point at = screen_point(event.data1, event.data2);
      if (at.x == shown->placed.rect.x && at.y == shown->placed.rect.y) return std::nullopt;  // where it was put
      shown->placed.rect.x = at.x;
      shown->placed.rect.y = at.y;
      return WindowEvent(InputEvent::Kind::window_moved, id, at.x, at.y);
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (IsPopUp(shown->placed)) {
        // Without a window manager SDL gives each window it shows the keyboard, a menu too:
        // it goes back to the window that the menu belongs to.
        if (const Shown* keeper = find_id(focused_)) SDL_SetWindowInputFocus(keeper->window);
        return std::nullopt;
      }
      focused_ = id;
      return WindowEvent(InputEvent::Kind::window_activated, id);
    case SDL_WINDOWEVENT_CLOSE: return WindowEvent(InputEvent::Kind::window_close, id);
    case SDL_WINDOWEVENT_SIZE_CHANGED: shown->redraw_all = true; [[fallthrough]];
    case SDL_WINDOWEVENT_EXPOSED:
      if (shown->redraw_all)
        show_all(*shown);
      else
        SDL_UpdateWindowSurface(shown->window);  // its pixels still hold what it showed
      return std::nullopt;
    default: return std::nullopt;
  }
}

Point SdlDesktopWindows::screen_point(int x, int y) const {
  return {FloorDivide(x - origin_.x, scale_), FloorDivide(y - origin_.y, scale_)};
}

SDL_HitTestResult SdlDesktopWindows::HitTest(SDL_Window*, const SDL_Point* point, void* data) {
  const auto* shown = static_cast<const Shown*>(data);
  const bool on_caption = Contains(shown->placed.caption, point->x / shown->scale, point->y / shown->scale);
  return on_caption ? SDL_HITTEST_DRAGGABLE : SDL_HITTEST_NORMAL;
}

SdlDesktopWindows::Shown* SdlDesktopWindows::find(Uint32 window_id) const {
  for (const auto& shown : shown_)
    if (SDL_GetWindowID(shown->window) == window_id) return shown.get();
  return nullptr;
}

SdlDesktopWindows::Shown* SdlDesktopWindows::find_id(uint32_t id) const {
  if (id == 0) return nullptr;
  for (const auto& shown : shown_)
    if (shown->placed.id == id) return shown.get();
  return nullptr;
}

}  // namespace host
