/*
 * Runs the part of an SDL host that does not depend on how its windows are laid out: start and end
 * of SDL, the wait for input, and the translation of SDL's events. wait() takes SDL events one at
 * a time, translate() turns each into none, one or several entries of pending_, and wait() hands
 * those out in order. The derived hosts supply open(), the pointer's position and the handling of
 * window events. Times are milliseconds since start_ticks_, which deadlines given to wait() share.
 */
#include "host/sdl/sdl_host.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "host/end_signals.h"
#include "host/exit_status.h"
#include "host/input_events.h"
#include "host/sdl/sdl_desktop_host.h"
#include "host/sdl/sdl_hosted_host.h"
#include "host/sdl/sdl_keys.h"
#include "host/sdl/sdl_signal_wakeup.h"
#include "host/sdl/sdl_video_driver.h"
#include "host/sdl/sdl_video_start.h"
#include "host/sdl/sdl_window_host.h"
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

}  // namespace

// Starts SDL's video, then makes the host that `make_host` chooses for the driver SDL took
// and opens it. A host once made ends SDL with itself, whether it opened or not.
template <typename MakeHost>
std::unique_ptr<SdlHost> SdlHost::Start(const SdlWindowOptions& options, bool hosted, MakeHost make_host,
                                        std::string* error) {
  const SdlVideoStart start = StartSdlVideo(hosted, options.library_messages, error);
  if (!start.started) return nullptr;
  const char* driver = SDL_GetCurrentVideoDriver();
  // A string_view must not be made from a null pointer, so no driver becomes an empty name.
  std::unique_ptr<SdlHost> host = make_host(driver != nullptr ? driver : "");
  // Checked only once the host exists, so that returning here destroys it and its destructor ends
  // SDL.
  if (!SdlDriverShowsAScreen(start, error)) return nullptr;
  // Set before open(), so that now_ms() already counts from the start if opening asks for the
  // time.
  host->start_ticks_ = SDL_GetTicks64();
  host->signal_wakeup_ = std::make_unique<SdlSignalWakeup>();
  if (!host->open(options, error)) return nullptr;
  return host;
}

std::unique_ptr<SdlHost> SdlHost::OpenWindow(const SdlWindowOptions& options, std::string* error) {
  return Start(
      options, false, [](std::string_view) -> std::unique_ptr<SdlHost> { return std::make_unique<SdlWindowHost>(); },
      error);
}

std::unique_ptr<SdlHost> SdlHost::OpenOwnWindows(const SdlWindowOptions& options, std::string* error) {
  const auto make_host = [](std::string_view driver) -> std::unique_ptr<SdlHost> {
    if (NamesDriver("x11", driver)) return std::make_unique<SdlDesktopHost>();
    return std::make_unique<SdlWindowHost>();
  };
  return Start(options, false, make_host, error);
}

std::unique_ptr<SdlHost> SdlHost::OpenHosted(const HostedWindow& window, const SdlWindowOptions& options,
                                             std::string* error) {
  const auto make_host = [&window](std::string_view) -> std::unique_ptr<SdlHost> {
    return std::make_unique<SdlHostedHost>(window);
  };
  return Start(options, true, make_host, error);
}

SdlHost::SdlHost() = default;

SdlHost::~SdlHost() {
  // What uses SDL goes before SDL_Quit(). The derived host's members are gone by now, so the
  // windows of SdlDesktopHost, for one, were destroyed while SDL still ran.
  signal_wakeup_.reset();
  audio_.stop();
  cursors_.clear();
  SDL_Quit();
}

void SdlHost::start_input() {
  cursors_.show(StockCursor::arrow);
  SDL_StartTextInput();
}

void SdlHost::start_pointer_at(std::optional<Point> at, bool found_on_entry) {
  // Without a position pointer_known_ is left alone, and pointer_position() has nothing to tell
  // until translate_mouse() sees the pointer move.
  if (at) {
    mouse_x_ = at->x;
    mouse_y_ = at->y;
    pointer_known_ = true;
  }
  pointer_found_on_entry_ = found_on_entry;
}

// Recording the new place means that a motion event reporting this same position finds nothing
// changed in translate_mouse() and pushes no move.
void SdlHost::pointer_warped_to(int x, int y) {
  mouse_x_ = x;
  mouse_y_ = y;
}

std::optional<Point> SdlHost::pointer_position() {
  if (!pointer_known_) return std::nullopt;  // until it enters the window
  return Point{mouse_x_, mouse_y_};
}

uint64_t SdlHost::now_ms() { return SDL_GetTicks64() - start_ticks_; }

WaitResult SdlHost::wait(std::optional<uint64_t> deadline_ms) {
  audio_.rest_if_done();
  DeliverLibraryMessages();
  prepare_wait();
  // Events left from an earlier pass are returned before SDL is asked for more. A press at a new
  // position queues a move and a button: this call returns the move, the next one the button.
  while (pending_.empty()) {
    // Looked at on each pass, before blocking. The exit status follows the shell's convention:
    // SIGTERM, 15, gives 143.
    if (const int signal = PendingEndSignal()) {
      if (ended_) ended_(128 + signal, EndSignalReason(signal));
      return {WaitResult::Kind::end, {}, 128 + signal};
    }
    check_run_ends();
    // The call above may have queued an event; blocking in SDL now would hold it back.
    if (!pending_.empty()) break;
    SDL_Event event;
    if (!deadline_ms) {
      if (!SDL_WaitEvent(&event)) return {WaitResult::Kind::end, {}, kTerminatedExitStatus};  // rather than spin
      translate(event);
      continue;
    }
    const uint64_t now = now_ms();
    if (now >= *deadline_ms) return {WaitResult::Kind::timeout, {}, 0};
    // The check above keeps the subtraction from wrapping. SDL takes an int, so a longer wait is
    // cut to INT_MAX and the loop goes round again: a timeout here only leads back to the clock.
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
      // One SDL text event can carry several characters; each becomes an event of its own, in
      // order.
      for (std::string& character : SplitUtf8Characters(event.text.text)) push(CharacterEvent(std::move(character)));
      break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: translate_mouse(event); break;
    case SDL_WINDOWEVENT:
      // Goes first, so that the program's activate is queued before whatever the derived host
      // pushes for the window itself.
      track_activation(event.window);
      translate_window_event(event.window);
      break;
    case SDL_SYSWMEVENT: note_system_event(event.syswm.msg); break;
    default: break;
  }
}

void SdlHost::translate_mouse(const SDL_Event& event) {
  const Point at = pointer_at(event);
  if (at.x != mouse_x_ || at.y != mouse_y_) {
    // A button comes at the current position: the move to it comes first.
    mouse_x_ = at.x;
    mouse_y_ = at.y;
    pointer_known_ = true;
    push(MoveEvent(at.x, at.y));
  }
  // Other buttons than the three translated push no button event, but the move to where they were
  // pressed has been queued.
  if (event.type == SDL_MOUSEMOTION) return;
  if (const auto button = TranslateButton(event.button.button))
    push(ButtonEvent(event.type == SDL_MOUSEBUTTONDOWN ? Kind::button_down : Kind::button_up, *button));
}

void SdlHost::track_activation(const SDL_WindowEvent& event) {
  if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    focused_ = true;
    // The keyboard is back after another program had it: the program is active again.
    if (std::exchange(deactivated_, false)) push(EventOf(Kind::activate));
  }
  // The keyboard going from one of the program's windows to another keeps it active.
  SDL_Window* keyboard = SDL_GetKeyboardFocus();
  // SDL's present focus tells where the keyboard went: another window that owns() accepts means
  // the program kept it. No focus, or still the window of this event, does not count as a move
  // within.
  const bool moved_within = keyboard != nullptr && keyboard != SDL_GetWindowFromID(event.windowID) && owns(keyboard);
  // Only the first loss after a gain deactivates; the flag set here lets the next gain push one
  // activate.
  if (event.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_ && !moved_within) {
    focused_ = false;
    deactivated_ = true;
    push(EventOf(Kind::deactivate));
  }
}

void SdlHost::show_cursor(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

// The platform draws message boxes on the screen like any other window.
std::optional<int> SdlHost::answer_message_box(const MessageBoxRequest&) { return std::nullopt; }

void SdlHost::put_clipboard_text(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

std::optional<std::string> SdlHost::clipboard_text() {
  if (!SDL_HasClipboardText()) return std::nullopt;
  char* text = SDL_GetClipboardText();
  if (text == nullptr) return std::nullopt;
  // SDL leaves the text to the caller, so it is copied before being freed.
  std::string utf8 = text;
  SDL_free(text);
  return utf8;
}

}  // namespace host
