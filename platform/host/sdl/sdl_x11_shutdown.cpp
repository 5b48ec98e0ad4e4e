/*
 * Installs an Xlib error handler for the whole process and keeps the one it replaced to pass other
 * errors on. A second call changes nothing, so the handler never becomes its own predecessor and
 * calls itself.
 */
#include "host/sdl/sdl_x11_shutdown.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace host {

namespace {

XErrorHandler previous_handler = nullptr;

int IgnoreBadWindowOfSendEvent(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return previous_handler != nullptr ? previous_handler(display, error) : 0;
}

}  // namespace

void IgnoreSendEventsToGoneWindows() {
  if (previous_handler == nullptr) previous_handler = XSetErrorHandler(IgnoreBadWindowOfSendEvent);
}

}  // namespace host
