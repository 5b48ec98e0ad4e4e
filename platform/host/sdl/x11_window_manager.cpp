/*
 * Follows the _NET_SUPPORTING_WM_CHECK property from the root window to the window it names, and
 * from there to itself, over a connection of its own.
 */
#include "host/sdl/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace host {
namespace {

// The window that `property` of `window` names, or 0.
Window NamedWindow(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  // Xlib returns format 32 items as C longs, whatever their size, so one can be read as a Window.
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &data) ==
          Success &&
      type == XA_WINDOW && format == 32 && count == 1)
    named = *reinterpret_cast<Window*>(data);
  if (data != nullptr) XFree(data);
  return named;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }  // the manager's window may just have gone

}  // namespace

bool X11WindowManagerRuns() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  XSync(display, False);
  const auto previous = XSetErrorHandler(IgnoreErrors);
  const Window manager = NamedWindow(display, DefaultRootWindow(display), check);
  // A root property left behind by a manager that ended fails this second look.
  const bool runs = manager != 0 && NamedWindow(display, manager, check) == manager;
  // Collects outstanding errors while IgnoreErrors is still installed; the handler is shared by
  // the whole process.
  XSync(display, False);
  XSetErrorHandler(previous);
  XCloseDisplay(display);
  return runs;
}

}  // namespace host
