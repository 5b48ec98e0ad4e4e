/*
 * Looks at the desktop from outside the programs on it and acts on it with the mouse. windows_of()
 * walks the window tree from the root, and collect() goes down through frames until it meets a
 * window that carries the wanted process id. Properties are read through two helpers that give an
 * empty result when a property is missing or of another kind. Input goes through XTest, while
 * closing is a message to the window manager. The connection is used unchecked, so connected()
 * comes first.
 */
#include "tests/screen/x_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <unistd.h>

namespace screen_test {
namespace {

// The first `count` 32-bit items of a property, or none.
std::vector<unsigned long> Property(Display* display, Window window, const char* name, Atom type) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // Reads at most 64 items. Xlib returns format 32 data as unsigned longs even where those have 64
  // bits, hence the cast to that type and not to uint32_t. A missing property has format 0 and one
  // of another type has a count of 0, so both end as an empty list.
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actual, &format,
                         &count, &left, &data) == Success &&
      format == 32)
    items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
  if (data != nullptr) XFree(data);
  return items;
}

std::string Title(Display* display, Window window) {
  Atom actual = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  std::string title;
  // The length is in 32-bit units, so a title is cut after 1024 bytes.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                         XInternAtom(display, "UTF8_STRING", False), &actual, &format, &count, &left,
                         &data) == Success &&
      format == 8)
    title.assign(reinterpret_cast<char*>(data), count);
  if (data != nullptr) XFree(data);
  return title;
}

// A window may go while it is looked at: what is asked of it then is simply not there.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

XDesktop::XDesktop(const std::string& display) : display_(XOpenDisplay(display.c_str())) {}

XDesktop::~XDesktop() {
  if (display_ != nullptr) XCloseDisplay(display_);
}

std::vector<ClientWindow> XDesktop::windows_of(pid_t pid) {
  std::vector<ClientWindow> found;
  // Errors arrive late, and the handler is shared by the whole process. This sync lets errors of
  // earlier requests reach the previous handler; the one before the handler is put back catches
  // those caused by the walk.
  XSync(display_, False);
  const auto previous = XSetErrorHandler(IgnoreErrors);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) {
    XSetErrorHandler(previous);
    return found;
  }
  for (unsigned i = 0; i < count; ++i) collect(children[i], children[i], pid, found);  // lowest first
  if (children != nullptr) XFree(children);
  XSync(display_, False);
  XSetErrorHandler(previous);
  return found;
}

// Adds the topmost window of `pid` in each branch below `window`. `top` is the child of the root
// where the walk began and stays the same through the recursion, so the frame's size can be taken
// from it. Unmapped branches are skipped whole.
void XDesktop::collect(unsigned long window, unsigned long top, pid_t pid, std::vector<ClientWindow>& found) {
  XWindowAttributes attributes{};
  if (!XGetWindowAttributes(display_, window, &attributes) || attributes.map_state != IsViewable) return;
  const std::vector<unsigned long> owner = Property(display_, window, "_NET_WM_PID", XA_CARDINAL);
  if (!owner.empty() && owner[0] == static_cast<unsigned long>(pid)) {
    ClientWindow client;
    client.id = window;
    client.title = Title(display_, window);
    Window child = 0;
    // The attributes give a position relative to the parent, which may be a frame. Translating the
    // window's own corner gives its place on the screen.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &client.x, &client.y, &child);
    client.override_redirect = attributes.override_redirect;
    client.width = attributes.width;
    client.height = attributes.height;
    // Without a frame `top` is the window itself. The attributes leave out the border, which lies
    // on both sides: 300 wide with a border of 1 gives 302.
    XWindowAttributes frame{};
    XGetWindowAttributes(display_, top, &frame);
    client.frame_width = frame.width + 2 * frame.border_width;
    client.frame_height = frame.height + 2 * frame.border_width;
    Window transient = 0;
    // Transient for the root window is SDL's way of saying for none of the program's.
    if (XGetTransientForHint(display_, window, &transient) && transient != DefaultRootWindow(display_))
      client.transient_for = transient;
    const Atom skip = XInternAtom(display_, "_NET_WM_STATE_SKIP_TASKBAR", False);
    for (const unsigned long state : Property(display_, window, "_NET_WM_STATE", XA_ATOM))
      client.skip_taskbar = client.skip_taskbar || state == skip;
    found.push_back(client);
    // Windows inside a match are parts of it and are not listed separately.
    return;
  }
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, window, &root, &parent, &children, &count)) return;
  for (unsigned i = 0; i < count; ++i) collect(children[i], top, pid, found);
  if (children != nullptr) XFree(children);
}

unsigned long XDesktop::focus() {
  Window focused = 0;
  int revert = 0;
  // The result may also be None (0) or PointerRoot (1), which are not windows.
  XGetInputFocus(display_, &focused, &revert);
  return focused;
}

unsigned long XDesktop::active_window() {
  const std::vector<unsigned long> active =
      Property(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() ? 0 : active[0];
}

void XDesktop::drag(int x1, int y1, int x2, int y2) {
  constexpr int kSteps = 10;
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x1, y1, CurrentTime);
  XSync(display_, False);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XSync(display_, False);
  ::usleep(100'000);  // the window manager takes the pointer for its move
  for (int step = 1; step <= kSteps; ++step) {
    // Multiplying before dividing keeps the path even and its end exact: from 100 to 155, step 1
    // gives 105 and step 10 gives 155. The sync and pause make each step a movement of its own.
    XTestFakeMotionEvent(display_, DefaultScreen(display_), x1 + (x2 - x1) * step / kSteps,
                         y1 + (y2 - y1) * step / kSteps, CurrentTime);
    XSync(display_, False);
    ::usleep(20'000);
  }
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XDesktop::click(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XSync(display_, False);
}

void XDesktop::close_by_window_manager(unsigned long window) {
  XEvent event{};
  // The message names the window to close but goes to the root, with the masks under which a
  // window manager listens there. Without a window manager that handles it, nothing happens.
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = CurrentTime;
  event.xclient.data.l[1] = 2;  // from a pager or the like: a user's request
  XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XSync(display_, False);
}

}  // namespace screen_test
