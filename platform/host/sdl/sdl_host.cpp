#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "host/input_events.h"
#include "host/sdl/sdl_display_density.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_mirror_windows.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/sdl_x11_shutdown.h"
#include "host/sdl/x11_hosted_window.h"
#include "host/utf8_characters.h"

namespace host {
namespace {

using Kind = InputEvent::Kind;

std::optional<Button> TranslateButton(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return Button::left;
    case SDL_BUTTON_RIGHT: return Button::right;
    case SDL_BUTTON_MIDDLE: return Button::middle;
    default: return std::nullopt;
  }
}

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

std::unique_ptr<SdlHost> SdlHost::Open(const SdlWindowOptions& options, std::string* error) {
  // Our window does not keep the desktop's own screen saver away.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // Draw with the CPU straight into the window's shared-memory image. Where OpenGL itself
  // runs on the CPU (virtual X servers, many virtual machines), its full-screen composition
  // costs several times more than the whole saver; the environment's SDL_RENDER_DRIVER and
  // SDL_FRAMEBUFFER_ACCELERATION still choose otherwise.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (options.hosted) InstallX11ErrorHandlers();
  LetLateWakeupsPass();  // before SDL's own handler, which hands on to it
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    *error = std::string("cannot open the screen: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlHost> host(new SdlHost());
  host->mirrors_ = std::make_unique<SdlMirrorWindows>();
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (driver == nullptr || (ShowsNoScreen(driver) && !NamesDriver(requested ? requested : "", driver))) {
    *error = NoDisplayMessage();
    return nullptr;
  }
  host->notices_ = options.notices;
  host->start_ticks_ = SDL_GetTicks64();
  if (options.hosted) return host->open_hosted(*options.hosted, error) ? std::move(host) : nullptr;
  if (options.width && options.height) {
    host->width_ = *options.width;
    host->height_ = *options.height;
  } else {
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
      *error = std::string("cannot open the screen: ") + SDL_GetError();
      return nullptr;
    }
    host->width_ = desktop.w;
    host->height_ = desktop.h;
  }
  // The saver over the desktop covers every monitor; the screen is the first one's.
  if (options.full_screen && !options.width) host->mirrors_->open(host->width_, host->height_, options.title);
  const Uint32 flags = SDL_WINDOW_SHOWN | (options.full_screen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  if (!options.full_screen) host->scale_ = WindowScale(options, host->width_, host->height_);
  host->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   host->width_ * host->scale_, host->height_ * host->scale_, flags);
  if (host->window_ != nullptr) host->renderer_ = SDL_CreateRenderer(host->window_, -1, 0);
  if (host->renderer_ == nullptr) {
    *error = std::string("cannot open the screen: ") + SDL_GetError();
    return nullptr;
  }
  // A full-screen window of another size shows the screen scaled, with black borders; a
  // window shows it at its whole scale. Either way each pixel stays a crisp block.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_RenderSetLogicalSize(host->renderer_, host->width_, host->height_);
  if (!options.full_screen) SDL_RenderSetIntegerScale(host->renderer_, SDL_TRUE);
  host->read_pointer();
  host->cursors_.show(StockCursor::arrow);  // the platform's cursor starts as the arrow
  SDL_StartTextInput();
  return host;
}

SdlHost::~SdlHost() {
  audio_.stop();
  cursors_.clear();
  if (mirrors_) mirrors_->close();
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// Where the pointer is, in the screen's pixels and on the screen, before any event has
// reached the window: the window's first report of it is then no move.
void SdlHost::read_pointer() {
  if (!KnowsPointerOutsideWindows(SDL_GetCurrentVideoDriver())) return;
  int desktop_x = 0;
  int desktop_y = 0;
  SDL_GetGlobalMouseState(&desktop_x, &desktop_y);
  if (const std::optional<Point> shown = mirrors_->screen_point_at_desktop(desktop_x, desktop_y)) {
    mouse_x_ = shown->x;
    mouse_y_ = shown->y;
    pointer_known_ = true;
    return;
  }
  int window_x = 0;
  int window_y = 0;
  SDL_GetWindowPosition(window_, &window_x, &window_y);
  float x = 0;
  float y = 0;
  SDL_RenderWindowToLogical(renderer_, desktop_x - window_x, desktop_y - window_y, &x, &y);
  mouse_x_ = std::clamp(static_cast<int>(std::floor(x)), 0, width_ - 1);
  mouse_y_ = std::clamp(static_cast<int>(std::floor(y)), 0, height_ - 1);
  pointer_known_ = true;
}

std::optional<Point> SdlHost::pointer_position() {
  if (!pointer_known_) return std::nullopt;  // until it enters the window
  return Point{mouse_x_, mouse_y_};
}

void SdlHost::set_icon(int width, int height, const uint32_t* argb) {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

uint64_t SdlHost::now_ms() { return SDL_GetTicks64() - start_ticks_; }

WaitResult SdlHost::wait(std::optional<uint64_t> deadline_ms) {
  audio_.rest_if_done();
  while (pending_.empty()) {
    check_hosted_window();
    if (!pending_.empty()) break;
    SDL_Event event;
    if (!deadline_ms) {
      if (SDL_WaitEvent(&event))
        translate(event);
      else
        push(EventOf(Kind::terminate));  // the event queue is broken: end rather than spin
      continue;
    }
    const uint64_t now = now_ms();
    if (now >= *deadline_ms) return {WaitResult::Kind::timeout, {}, 0};
    const auto timeout = static_cast<int>(std::min<uint64_t>(*deadline_ms - now, INT_MAX));
    if (SDL_WaitEventTimeout(&event, timeout)) translate(event);
  }
  WaitResult result{WaitResult::Kind::event, std::move(pending_.front()), 0};
  pending_.pop_front();
  return result;
}

void SdlHost::translate(const SDL_Event& event) {
  if (hosted_) {
    translate_hosted(event);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:  // SIGTERM or SIGINT (SDL's own signal handlers), or the window closed
      push(EventOf(Kind::terminate));
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const KeyCode key = TranslateKey(event.key.keysym); key != 0)
        push(KeyEvent(event.type == SDL_KEYDOWN ? Kind::key_down : Kind::key_up, key));
      break;
    case SDL_TEXTINPUT:
      for (std::string& character : SplitUtf8Characters(event.text.text)) push(CharacterEvent(std::move(character)));
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
      int y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
      // The host's window has its renderer turn them into the screen's pixels already.
      const Uint32 window = event.type == SDL_MOUSEMOTION ? event.motion.windowID : event.button.windowID;
      if (const std::optional<Point> shown = mirrors_->screen_point(window, x, y)) {
        x = shown->x;
        y = shown->y;
      }
      if (x != mouse_x_ || y != mouse_y_) {
        // A button comes at the current position: the move to it comes first.
        mouse_x_ = x;
        mouse_y_ = y;
        pointer_known_ = true;
        push(MoveEvent(x, y));
      }
      if (event.type == SDL_MOUSEMOTION) break;
      if (const auto button = TranslateButton(event.button.button))
        push(ButtonEvent(event.type == SDL_MOUSEBUTTONDOWN ? Kind::button_down : Kind::button_up, *button));
      break;
    }
    case SDL_WINDOWEVENT: translate_window_event(event.window); break;
    default: break;
  }
}

void SdlHost::translate_window_event(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) focused_ = true;
  // The keyboard going from one of the saver's windows to another keeps the program active.
  SDL_Window* keyboard = SDL_GetKeyboardFocus();
  const bool moved_within = keyboard != SDL_GetWindowFromID(event.windowID) && owns(keyboard);
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_ && !moved_within) {
    focused_ = false;
    push(EventOf(Kind::deactivate));
  }
  // With more windows than one SDL sends no SDL_QUIT when one of them is closed.
  if (event.event == SDL_WINDOWEVENT_CLOSE && !mirrors_->empty()) push(EventOf(Kind::terminate));
  if (mirrors_->owns(event.windowID)) {
    mirrors_->handle(event);
    return;
  }
  if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw();
}

bool SdlHost::owns(SDL_Window* window) const {
  return window != nullptr && (window == window_ || mirrors_->owns(SDL_GetWindowID(window)));
}

void SdlHost::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  if (damaged.empty() && texture_ != nullptr) return;
  int texture_width = 0;
  int texture_height = 0;
  if (texture_ != nullptr) SDL_QueryTexture(texture_, nullptr, nullptr, &texture_width, &texture_height);
  if (texture_ == nullptr || texture_width != screen.width || texture_height != screen.height) {
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    texture_ =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, screen.width, screen.height);
    if (texture_ == nullptr) return;
    SDL_UpdateTexture(texture_, nullptr, screen.pixels, screen.width * 4);  // a new texture: all of it
  } else {
    for (const Rect& rect : damaged) {
      SDL_Rect clipped{std::max(rect.x, 0), std::max(rect.y, 0), 0, 0};
      clipped.w = std::min(rect.x + rect.width, screen.width) - clipped.x;
      clipped.h = std::min(rect.y + rect.height, screen.height) - clipped.y;
      if (clipped.w <= 0 || clipped.h <= 0) continue;
      const uint32_t* first = screen.pixels + static_cast<std::size_t>(clipped.y) * screen.width + clipped.x;
      SDL_UpdateTexture(texture_, &clipped, first, screen.width * 4);
    }
  }
  redraw();
  mirrors_->present(screen, damaged);
}

void SdlHost::redraw() {
  if (texture_ == nullptr || hosted_window_gone_) return;
  int output_width = 0;
  int output_height = 0;
  SDL_GetRendererOutputSize(renderer_, &output_width, &output_height);
  if (output_width != width_ || output_height != height_) {  // black borders around a scaled screen
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

void SdlHost::warp_cursor(int x, int y) {
  if (hosted_) return;  // the pointer is the daemon's
  int window_x = x;
  int window_y = y;
  SDL_RenderLogicalToWindow(renderer_, static_cast<float>(x), static_cast<float>(y), &window_x, &window_y);
  mouse_x_ = x;  // the platform knows of this move already
  mouse_y_ = y;
  SDL_WarpMouseInWindow(window_, window_x, window_y);
}

void SdlHost::show_cursor(bool visible) {
  if (!hosted_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// The platform draws message boxes on the screen like any other window, except over a
// daemon's window: a box there would wait for a key or click that the daemon keeps for
// itself, so it is written out and answered OK at once.
std::optional<int> SdlHost::answer_message_box(const MessageBoxRequest& request) {
  if (!hosted_) return std::nullopt;
  *notices_ << "quarle: " << request.caption << ": " << request.text << '\n';
  return 1;
}

void SdlHost::put_clipboard_text(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

std::optional<std::string> SdlHost::clipboard_text() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return std::nullopt;
  std::string utf8 = text;
  SDL_free(text);
  return utf8;
}

}  // namespace host
