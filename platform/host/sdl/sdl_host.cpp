#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

#include "host/end_signals.h"
#include "host/exit_status.h"
#include "host/input_events.h"
#include "host/sdl/sdl_desktop_windows.h"
#include "host/sdl/sdl_display_density.h"
#include "host/sdl/sdl_full_screen_window.h"
#include "host/sdl/sdl_hosted_host.h"
#include "host/sdl/sdl_keyboard_grab.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_mirror_windows.h"
#include "host/sdl/sdl_presenter.h"
#include "host/sdl/sdl_screen_placement.h"
#include "host/sdl/sdl_signal_wakeup.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/sdl_x11_shutdown.h"
#include "host/sdl/wayland_seat_probe.h"
#include "host/sdl/x11_hosted_window.h"
#include "host/sdl/x11_pointer.h"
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

std::string AllVideoDrivers() {
  std::string all;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) all += std::string(i ? "," : "") + SDL_GetVideoDriver(i);
  return all;
}

// SDL 2.26 crashes in SDL_Init on a compositor without a seat; such a compositor is left
// out of the drivers that SDL may try (*left_out). False, with the reason in *error, when
// no other driver is left to try.
bool LeaveOutSeatlessCompositor(bool* left_out, std::string* error) {
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  const std::string drivers = requested != nullptr && *requested != '\0' ? requested : AllVideoDrivers();
  if (!NamesDriver(drivers, "wayland")) return true;
  {
    const QuietWaylandProbe quiet;  // no compositor there is no news
    if (ProbeWaylandCompositor() != WaylandCompositor::without_seat) return true;
  }
  *left_out = true;
  const std::string others = WithoutDriver(drivers, "wayland");
  if (others.empty()) {
    *error = "cannot open the screen: " + SeatlessCompositorMessage();
    return false;
  }
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, others.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

bool InitVideo(std::string* error) {
  bool ready = false;
  {
    const QuietWaylandProbe probe;  // SDL asks for a compositor wherever X11 fails
    ready = SDL_Init(SDL_INIT_VIDEO) == 0;
  }
  DeliverLibraryMessages();
  if (!ready) *error = std::string("cannot open the screen: ") + SDL_GetError();
  return ready;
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
  // SIGTERM and SIGINT are the run's end (EndSignals), never SDL_QUIT: that is a close.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (options.hosted) InstallX11ErrorHandlers();  // before SDL opens its connections
  IgnoreSendEventsToGoneWindows();                // before SDL's own handler, which hands on to it
  RouteLibraryMessages(options.library_messages);
  bool seatless_compositor = false;
  if (!LeaveOutSeatlessCompositor(&seatless_compositor, error)) return nullptr;
  if (!InitVideo(error)) {
    if (seatless_compositor) *error = NoDisplayMessage(seatless_compositor);  // the others failed too
    return nullptr;
  }
  std::unique_ptr<SdlHost> host(options.hosted ? new SdlHostedHost() : new SdlHost());
  host->mirrors_ = std::make_unique<SdlMirrorWindows>();
  const char* driver = SDL_GetCurrentVideoDriver();
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  if (driver == nullptr || (ShowsNoScreen(driver) && !NamesDriver(requested ? requested : "", driver))) {
    *error = NoDisplayMessage(seatless_compositor);
    return nullptr;
  }
  host->start_ticks_ = SDL_GetTicks64();
  host->signal_wakeup_ = std::make_unique<SdlSignalWakeup>();
  if (!host->open(options, error)) return nullptr;
  return host;
}

bool SdlHost::open(const SdlWindowOptions& options, std::string* error) {
  if (options.desktop_windows && NamesDriver("x11", SDL_GetCurrentVideoDriver())) {
    if (!open_desktop_windows(options, error)) return false;
    cursors_.show(StockCursor::arrow);
    SDL_StartTextInput();
    return true;
  }
  SDL_DisplayMode desktop{};
  if ((options.full_screen || !options.width || !options.height) && SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    *error = std::string("cannot open the screen: ") + SDL_GetError();
    return false;
  }
  width_ = options.width && options.height ? *options.width : desktop.w;
  height_ = options.width && options.height ? *options.height : desktop.h;
  // The saver over the desktop covers every monitor; the screen is the first one's.
  if (options.full_screen && !options.width) mirrors_->open(width_, height_, options.title);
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
  if (window_ != nullptr) presenter_ = OpenPresenter(window_, error);
  if (presenter_ == nullptr) {
    *error = std::string("cannot open the screen: ") + (window_ == nullptr ? SDL_GetError() : error->c_str());
    return false;
  }
  if (options.full_screen) keyboard_grab_ = std::make_unique<SdlKeyboardGrab>(window_);
  read_pointer();
  cursors_.show(StockCursor::arrow);  // the platform's cursor starts as the arrow
  SDL_StartTextInput();
  return true;
}

SdlHost::~SdlHost() {
  signal_wakeup_.reset();
  audio_.stop();
  cursors_.clear();
  if (mirrors_) mirrors_->close();
  if (desktop_) desktop_->close();
  presenter_.reset();
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_Quit();
}

// Where the pointer is before any event has reached the window: its first report is then no
// move. Where the window system cannot tell (Wayland), that first report is where it starts.
void SdlHost::read_pointer() {
  if (const std::optional<Point> at = pointer_now()) {
    mouse_x_ = at->x;
    mouse_y_ = at->y;
    pointer_known_ = true;
  }
  pointer_found_on_entry_ = !pointer_known_;
}

// The screen pixel under the pointer as the X server tells it now; the start and every later
// report come from here, so a window placed, moved or made full-screen under a still pointer
// gives no move. The saver over the desktop takes the place on the display itself, which
// its window covers once full-screen: until then (openbox first maps it inside a frame) the
// window's own coordinates are off by the frame.
std::optional<Point> SdlHost::pointer_now() const {
  if (desktop_) return desktop_pointer();
  const std::optional<X11Pointer> pointer = QueryX11Pointer(window_);
  if (!pointer) return std::nullopt;
  if (!full_screen_) return placement().to_screen(pointer->in_window.x, pointer->in_window.y);
  if (const std::optional<Point> shown = mirrors_->screen_point_at_desktop(pointer->desktop.x, pointer->desktop.y))
    return shown;
  SDL_Rect display{};
  if (SDL_GetDisplayBounds(kFullScreenDisplay, &display) != 0) return std::nullopt;
  return ScreenPlacement(width_, height_, display.w, display.h, whole_scale_)
      .to_screen(pointer->desktop.x - display.x, pointer->desktop.y - display.y);
}

std::optional<Point> SdlHost::pointer_position() {
  if (!pointer_known_) return std::nullopt;  // until it enters the window
  return Point{mouse_x_, mouse_y_};
}

void SdlHost::set_icon(int width, int height, const uint32_t* argb) {
  if (desktop_) {
    desktop_->set_icon(width, height, argb);
    return;
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(argb), width, height, 32, width * 4,
                                                         SDL_PIXELFORMAT_ARGB8888);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

uint64_t SdlHost::now_ms() { return SDL_GetTicks64() - start_ticks_; }

WaitResult SdlHost::wait(std::optional<uint64_t> deadline_ms) {
  audio_.rest_if_done();
  DeliverLibraryMessages();
  if (keyboard_grab_) keyboard_grab_->keep();
  while (pending_.empty()) {
    if (const int signal = PendingEndSignal()) {
      if (ended_) ended_(128 + signal, EndSignalReason(signal));
      return {WaitResult::Kind::end, {}, 128 + signal};
    }
    check_run_ends();
    if (!pending_.empty()) break;
    SDL_Event event;
    if (!deadline_ms) {
      if (!SDL_WaitEvent(&event)) return {WaitResult::Kind::end, {}, kTerminatedExitStatus};  // rather than spin
      translate(event);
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
  switch (event.type) {
    case SDL_QUIT:  // the window closed: the window manager's close, WM_DELETE_WINDOW
      push(TerminateEvent("window closed"));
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
      const Point at = pointer_now().value_or(desktop_ ? Point{mouse_x_, mouse_y_} : event_point(event));
      const int x = at.x;
      const int y = at.y;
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
    case SDL_SYSWMEVENT: note_system_event(event.syswm.msg); break;
    default: break;
  }
}

// Where a mouse event of one of our windows happened, by the event's own coordinates.
Point SdlHost::event_point(const SDL_Event& event) const {
  const int window_x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
  const int window_y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
  const Uint32 window = event.type == SDL_MOUSEMOTION ? event.motion.windowID : event.button.windowID;
  return mirrors_->screen_point(window, window_x, window_y).value_or(placement().to_screen(window_x, window_y));
}

void SdlHost::translate_window_event(const SDL_WindowEvent& event) {
  const bool focus_change = event.event == SDL_WINDOWEVENT_FOCUS_GAINED || event.event == SDL_WINDOWEVENT_FOCUS_LOST;
  if (keyboard_grab_ && focus_change) keyboard_grab_->focus_changed();
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    focused_ = true;
    // The keyboard is back after another program had it: the program is active again.
    if (std::exchange(deactivated_, false)) push(EventOf(Kind::activate));
  }
  // The keyboard going from one of the saver's windows to another keeps the program active.
  SDL_Window* keyboard = SDL_GetKeyboardFocus();
  const bool moved_within = keyboard != SDL_GetWindowFromID(event.windowID) && owns(keyboard);
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_ && !moved_within) {
    focused_ = false;
    deactivated_ = true;
    push(EventOf(Kind::deactivate));
  }
  // With more windows than one SDL sends no SDL_QUIT when one of them is closed.
  if (event.event == SDL_WINDOWEVENT_CLOSE && !mirrors_->empty()) push(TerminateEvent("window closed"));
  if (desktop_) {
    if (std::optional<InputEvent> told = desktop_->handle(event)) push(std::move(*told));
    return;
  }
  if (mirrors_->owns(event.windowID)) {
    mirrors_->handle(event);
    return;
  }
  if (event.event == SDL_WINDOWEVENT_SIZE_CHANGED) presenter_->window_resized();
  if (event.event == SDL_WINDOWEVENT_EXPOSED || event.event == SDL_WINDOWEVENT_SIZE_CHANGED) redraw();
}

bool SdlHost::owns(SDL_Window* window) const {
  if (window == nullptr) return false;
  const Uint32 id = SDL_GetWindowID(window);
  return window == window_ || mirrors_->owns(id) || (desktop_ && desktop_->owns(id));
}

ScreenPlacement SdlHost::placement() const { return placement_of(width_, height_); }

ScreenPlacement SdlHost::placement_of(int screen_width, int screen_height) const {
  int window_width = 0;
  int window_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  return {screen_width, screen_height, window_width, window_height, whole_scale_};
}

void SdlHost::present(const SurfaceView& screen, std::span<const Rect> damaged) {
  if (desktop_) {
    desktop_->present(screen, damaged);
    return;
  }
  // The screen's own size: while a resize is on its way to the platform, the host's
  // differs from that of the screen being shown.
  presented_ = {screen.width, screen.height};
  presenter_->present(screen, damaged, placement_of(screen.width, screen.height));
  mirrors_->present(screen, damaged);
}

uint32_t* SdlHost::screen_memory(int width, int height) {
  if (desktop_) return nullptr;  // many windows show parts of it
  return presenter_->screen_memory(width, height, placement_of(width, height));
}

void SdlHost::redraw() {
  if (presented_ && presenter_) presenter_->redraw(placement_of(presented_->width, presented_->height));
}

void SdlHost::warp_cursor(int x, int y) {
  if (desktop_) {
    const Point at = desktop_->desktop_point(x, y);
    mouse_x_ = x;
    mouse_y_ = y;
    SDL_WarpMouseGlobal(at.x, at.y);
    return;
  }
  mouse_x_ = x;  // the platform knows of this move already
  mouse_y_ = y;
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

void SdlHost::show_cursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

// The platform draws message boxes on the screen like any other window.
std::optional<int> SdlHost::answer_message_box(const MessageBoxRequest&) { return std::nullopt; }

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
