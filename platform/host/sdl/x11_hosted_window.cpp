#include "host/sdl/x11_hosted_window.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace host {
namespace {

std::atomic<unsigned long> hosted_window{0};
std::atomic<bool> hosted_window_gone{false};

// Xlib's own handler would end the program at the first error. The errors that matter here
// name the hosted window: it was destroyed under us, or another client holds an input
// selection on it that can be held only once (a daemon's button presses), which we never
// wanted. Anything else is told and survived.
int OnXError(Display* display, XErrorEvent* error) {
  if (hosted_window_gone) return 0;  // what was still on its way to the window it drew into
  if (error->resourceid != 0 && error->resourceid == hosted_window.load()) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) hosted_window_gone = true;
    return 0;
  }
  char text[256] = {};
  XGetErrorText(display, error->error_code, text, sizeof(text));
  std::fprintf(stderr, "quarle: X error: %s (request %d, resource 0x%lx)\n", text, error->request_code,
               error->resourceid);
  return 0;
}

// Xlib ends the program once this returns; it must not return into a dead connection.
int OnXServerLost(Display*) {
  static const char kMessage[] = "quarle: the X server went away\n";
  [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kMessage, sizeof(kMessage) - 1);
  ::_exit(1);
}

void NoteHostedWindowEvent(const SDL_SysWMmsg& message) {
  if (message.subsystem != SDL_SYSWM_X11) return;
  const XEvent& event = message.msg.x11.event;
  if (event.type == DestroyNotify && event.xdestroywindow.window == hosted_window.load()) hosted_window_gone = true;
}

// Called as SDL reads each event, before it reads on: the errors that follow the window's
// end find it gone.
int WatchForTheWindowsEnd(void*, SDL_Event* event) {
  if (event->type == SDL_SYSWMEVENT) NoteHostedWindowEvent(*event->syswm.msg);
  return 1;
}

}  // namespace

void InstallX11ErrorHandlers() {
  XSetErrorHandler(OnXError);
  XSetIOErrorHandler(OnXServerLost);
}

std::optional<unsigned long> FindHostedWindow(std::optional<uint64_t> window_id, std::string* error) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    *error = "cannot connect to the X server to draw into its window";
    return std::nullopt;
  }
  const unsigned long id = window_id ? static_cast<unsigned long>(*window_id) : DefaultRootWindow(display);
  hosted_window = id;  // an error about it now means that it does not exist
  hosted_window_gone = false;
  XWindowAttributes attributes{};
  const bool exists = XGetWindowAttributes(display, id, &attributes) != 0 && !hosted_window_gone;
  XCloseDisplay(display);
  if (!exists) {
    char hex[32];
    std::snprintf(hex, sizeof(hex), "0x%lx", id);
    *error = std::string("no window ") + hex + " on the X server";
    return std::nullopt;
  }
  return id;
}

void WatchHostedWindow(SDL_Window* window, unsigned long window_id) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  // Replaces whatever SDL asked of this window for this connection.
  XSelectInput(info.info.x11.display, window_id, StructureNotifyMask | ExposureMask);
  XFlush(info.info.x11.display);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  SDL_AddEventWatch(WatchForTheWindowsEnd, nullptr);
}

bool HostedWindowGone() { return hosted_window_gone; }

}  // namespace host
