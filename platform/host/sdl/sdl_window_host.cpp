#include "host/sdl/sdl_window_host.h"

#include <utility>

#include "host/input_events.h"
#include "host/sdl/sdl_display_density.h"
#include "host/sdl/sdl_full_screen_window.h"
#include "host/sdl/sdl_keyboard_grab.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/x11_event_root.h"
#include "host/sdl/x11_pointer.h"

namespace host {
namespace {

// The scale of a window: the one asked for, else the display's density's, made smaller until
// the window fits on the display.
int WindowScale(const SdlWindowOptions& options, int width, int height) {
  if (options.scale) return *options.scale;
  const std::optional<float> dpi = DesktopDpi();
  int scale = dpi ? ScaleForDpi(*dpi) : 1;
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return scale;
  while (scale > 1 && (width * scale > usable.w || height * scale > usable.h)) --scale;
  return scale;
}

}  // namespace

SdlWindowHost::SdlWindowHost() = default;

SdlWindowHost::~SdlWindowHost() {
  mirrors_.close();
  presenter_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
}

bool SdlWindowHost::open(const SdlWindowOptions& options, std::string* error) {
  SDL_DisplayMode desktop{};
  if ((options.full_screen || !options.width || !options.height) && SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    *error = std::string("cannot open the screen: ") + SDL_GetError();
    return false;
  }
  width_ = options.width && options.height ? *options.width : desktop.w;
  height_ = options.width && options.height ? *options.height : desktop.h;
  // The saver over the desktop covers every monitor; the screen is the first one's.
  if (options.full_screen && !options.width) mirrors_.open(width_, height_, options.title);
  if (!options.full_screen) scale_ = WindowScale(options, width_, height_);
  // A window shows the screen at its whole scale; a full-screen window of another size
  // shows it as large as it fits. Either way each pixel stays a crisp block. A full-screen
  // window has the display's size from the start: the pointer's first place in it is then
  // where it stays.
  whole_scale_ = !options.full_screen;
  full_screen_ = options.full_screen;
  SDL_Rect display{};
  if (options.full_screen && SDL_GetDisplayBounds(kFullScreenDisplay, &display) != 0) {
    *error = std::string("cannot open the screen: ") + SDL_GetError();
    return false;
  }
  window_ = options.full_screen
                ? CreateFullScreenWindow(options.title, display)
                : SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width_ * scale_, height_ * scale_, SDL_WINDOW_SHOWN);
  // The keyboard is the saver's before its first picture can show.
  if (options.full_screen && window_ != nullptr) keyboard_grab_ = std::make_unique<SdlKeyboardGrab>(window_);
  if (window_ != nullptr) presenter_ = OpenPresenter(window_, error);
  if (presenter_ == nullptr) {
    *error = std::string("cannot open the screen: ") + (window_ == nullptr ? SDL_GetError() : error->c_str());
    return false;
  }
  // The saver over the desktop places the pointer by the raw X events (pointer_at).
  x11_events_ = options.full_screen && NamesDriver("x11", SDL_GetCurrentVideoDriver());
  if (x11_events_) WatchX11Events();
  SDL_GetWindowPosition(window_, &window_origin_.x, &window_origin_.y);
  // Where the pointer is before any event has reached the window: its first report is then
  // no move. Where the window system cannot tell (Wayland), that first report is where it starts.
  const std::optional<Point> pointer = pointer_at_start();
  start_pointer_at(pointer, !pointer.has_value());
  start_input();
  return true;
}

// The screen pixel under the pointer as the X server tells it when the window opens.
std::optional<Point> SdlWindowHost::pointer_at_start() const {
  const std::optional<X11Pointer> pointer = QueryX11Pointer(window_);
  if (!pointer) return std::nullopt;
  if (!full_screen_) return placement().to_screen(pointer->in_window.x, pointer->in_window.y);
  return display_point(pointer->desktop);
}

// The screen pixel that the saver over the desktop shows at a place on the display, which
// its window covers once full-screen: until then (openbox first maps it inside a frame) the
// window's own coordinates are off by the frame.
std::optional<Point> SdlWindowHost::display_point(Point desktop) const {
  if (const std::optional<Point> shown = mirrors_.screen_point_at_desktop(desktop.x, desktop.y)) return shown;
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(kFullScreenDisplay, &display) != 0) return std::nullopt;
  return ScreenPlacement(width_, height_, display.w, display.h, whole_scale_)
      .to_screen(desktop.x - display.x, desktop.y - display.y);
}

void SdlWindowHost::note_system_event(const SDL_SysWMmsg* message) {
  if (const std::optional<Point> root = MouseEventRootOf(message)) event_root_ = root;
}

// Full-screen, where the pointer was on the display when the event happened, however the
// window manager had placed the window then: the root position of the raw X event that the
// mouse event was made of (an entry, a button), or for a motion that came through XInput 2
// (whose raw event SDL frees before handing it on) its place in the window from where the
// window events before it placed the window. A window shows the screen where its events
// say, relative to the window as it was.
Point SdlWindowHost::pointer_at(const SDL_Event& mouse_event) {
  std::optional<Point> desktop = std::exchange(event_root_, std::nullopt);
  if (!x11_events_) return event_point(mouse_event);
  const SDL_MouseMotionEvent& motion = mouse_event.motion;
  if (!desktop && mouse_event.type == SDL_MOUSEMOTION && motion.windowID == SDL_GetWindowID(window_))
    desktop = Point{window_origin_.x + motion.x, window_origin_.y + motion.y};
  if (desktop)
    if (const std::optional<Point> shown = display_point(*desktop)) return *shown;
  return event_point(mouse_event);
}

// Where a mouse event of one of our windows happened, by the event's own coordinates.
Point SdlWindowHost::event_point(const SDL_Event& event) const {
  const int window_x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
  const int window_y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
  const Uint32 window = event.type == SDL_MOUSEMOTION ? event.motion.windowID : event.button.windowID;
  return mirrors_.screen_point(window, window_x, window_y).value_or(placement().to_screen(window_x, window_y));
}

void SdlWindowHost::set_icon(int width, int height, const uint32_t* argb) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void SdlWindowHost::prepare_wait() {
  if (keyboard_grab_) keyboard_grab_->keep();
}

void SdlWindowHost::translate_window_event(const SDL_WindowEvent& event) {
  const bool focus_change = event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST;
  if (keyboard_grab_ && focus_change) keyboard_grab_->focus_changed();
  if (event.event == SDL_WINDOWEVENT_MOVED && event.windowID == SDL_GetWindowID(window_))
    window_origin_ = {event.data1, event.data2};
  // With more windows than one SDL sends no SDL_QUIT when one of them is closed.
  if (event.event == SDL_WINDOWEVENT_CLOSE && !mirrors_.empty()) push(TerminateEvent("window closed"));
  if (mirrors_.owns(event.windowID)) {
    mirrors_.handle(event);
    return;
  }
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) presenter_->window_resized();
  if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw();
}

bool SdlWindowHost::owns(SDL_Window* window) const {
  return window == window_ || mirrors_.owns(SDL_GetWindowID(window));
}

ScreenPlacement SdlWindowHost::placement() const { return placement_of(width_, height_); }

ScreenPlacement SdlWindowHost::placement_of(int screen_width, int screen_height) const {
  int window_width = 0;
  int window_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  return {screen_width, screen_height, window_width, window_height, whole_scale_};
}

void SdlWindowHost::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  // The screen's own size: while a resize is on its way to the platform, the host's
  // differs from that of the screen being shown.
  presented_ = {screen.width, screen.height};
  presenter_->present(screen, damaged, placement_of(screen.width, screen.height));
  mirrors_.present(screen, damaged);
}

uint32_t* SdlWindowHost::screen_memory(int width, int height) {
  return presenter_->screen_memory(width, height, placement_of(width, height));
}

void SdlWindowHost::redraw() {
  if (presented_ && presenter_) presenter_->redraw(placement_of(presented_->width, presented_->height));
}

void SdlWindowHost::warp_cursor(int x, int y) {
  pointer_warped_to(x, y);  // the platform knows of this move already
  SDL_Rect display{};
  if (full_screen_ && SDL_GetDisplayBounds(kFullScreenDisplay, &display) == 0) {
    // On the display, as the pointer is read: the window may not cover it yet.
    const Rect block = ScreenPlacement(width_, height_, display.w, display.h, whole_scale_).to_window({x, y, 1, 1});
    SDL_WarpMouseGlobal(display.x + block.x, display.y + block.y);
    return;
  }
  const Rect block = placement().to_window({x, y, 1, 1});
  SDL_WarpMouseInWindow(window_, block.x, block.y);
}

}  // namespace host
