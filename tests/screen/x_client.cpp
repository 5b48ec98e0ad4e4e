/*
 * Drives an X server over one Xlib connection: fake input goes in through XTest, and the screen,
 * the cursor and the windows are read back. The methods use the connection without checking it, so
 * connected() has to be asked first. Input and window requests end with XSync, so the server has
 * handled them on return, though other clients may react later. The clipboard methods share one
 * unmapped window: offer_clipboard() stores the text and takes the selection, and
 * serve_clipboard() must then be called repeatedly, as requests are answered nowhere else.
 */
#include "tests/screen/x_client.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <bit>
#include <thread>

namespace screen_test {
namespace {

// One colour channel of an X pixel, as 8 bits.
uint32_t Channel(unsigned long pixel, unsigned long mask) {
  // A visual without colour masks would otherwise lead to a division by zero below.
  if (mask == 0) return 0;
  // The channel is moved down to bit 0 and stretched from its own range to 0..255. With a green
  // mask of 0x07E0 the shift is 5 and the maximum 63, so a stored 63 becomes 255 and a stored 32
  // becomes 32 * 255 / 63 = 129.
  const int shift = std::countr_zero(mask);
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long max = mask >> shift;
  return static_cast<uint32_t>(value * 255 / max);
}

}  // namespace

XClient::XClient(const std::string& display) { display_ = XOpenDisplay(display.c_str()); }

XClient::~XClient() {
  if (display_ == nullptr) return;
  // The window goes while its connection is still open; it exists only if a clipboard method asked
  // for it.
  if (window_ != 0) XDestroyWindow(display_, window_);
  XCloseDisplay(display_);
}

void XClient::move_pointer_to(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

std::pair<int, int> XClient::pointer() {
  Window root = 0;
  Window child = 0;
  int root_x = 0;
  int root_y = 0;
  int window_x = 0;
  int window_y = 0;
  unsigned mask = 0;
  // Asked of the root window, so the root coordinates are the position on the screen whichever
  // window lies under the pointer. The other results are required by the call and dropped.
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &root_x, &root_y, &window_x, &window_y, &mask);
  return {root_x, root_y};
}

void XClient::press_key(const std::string& key_name) {
  // The keyboard is used as it is mapped, without the spare key that press_keys() can set up. No
  // modifier is added either: "A" finds the same key as "a" and types what that key gives without
  // Shift.
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key_name.c_str()));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

// Returns the key code that types the symbol, first giving the symbol to an unused key if the
// keyboard lacks it. The new mapping stays on the server, so a later call finds it at once. 0
// means that no key was free.
unsigned char XClient::key_for(const std::string& key_name) {
  const KeySym symbol = XStringToKeysym(key_name.c_str());
  if (const KeyCode code = XKeysymToKeycode(display_, symbol); code != 0) return code;
  int first = 0;
  int last = 0;
  XDisplayKeycodes(display_, &first, &last);
  int per_key = 0;
  KeySym* map = XGetKeyboardMapping(display_, static_cast<KeyCode>(first), last - first + 1, &per_key);
  KeyCode spare = 0;
  // Searches from the highest code down and stops at the first key whose symbols are all NoSymbol.
  for (int code = last; code >= first && spare == 0; --code) {
    bool empty = true;
    // The map is one flat array with per_key entries for each key, starting at `first`. With first
    // = 8 and per_key = 7, code 10 owns entries 14 to 20.
    for (int i = 0; i < per_key; ++i) empty = empty && map[(code - first) * per_key + i] == NoSymbol;
    if (empty) spare = static_cast<KeyCode>(code);
  }
  XFree(map);
  if (spare == 0) return 0;
  KeySym symbols[1] = {symbol};
  XChangeKeyboardMapping(display_, spare, 1, symbols, 1);
  XSync(display_, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // clients hear of the new map first
  return spare;
}

void XClient::press_keys(const std::vector<std::string>& key_names) {
  // All codes are looked up before the first press, so the mapping change and the pause in
  // key_for() cannot fall while a modifier is held down.
  std::vector<KeyCode> codes;
  for (const std::string& name : key_names) codes.push_back(key_for(name));
  for (const KeyCode code : codes) XTestFakeKeyEvent(display_, code, True, CurrentTime);
  for (auto code = codes.rbegin(); code != codes.rend(); ++code) XTestFakeKeyEvent(display_, *code, False, CurrentTime);
  XSync(display_, False);
}

void XClient::click(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

ScreenImage XClient::capture() {
  const int screen = DefaultScreen(display_);
  ScreenImage image{DisplayWidth(display_, screen), DisplayHeight(display_, screen), {}};
  XImage* got = XGetImage(display_, DefaultRootWindow(display_), 0, 0, static_cast<unsigned>(image.width),
                          static_cast<unsigned>(image.height), AllPlanes, ZPixmap);
  // A failed read gives an image of 0 by 0 without pixels, not a black screen, so at() must not be
  // called on it.
  if (got == nullptr) return {};
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // XGetPixel hides the server's byte order and depth, and the image's own masks tell where
      // the colours lie. With 5-6-5 masks the pixel 0xF800 becomes 0xFF0000.
      const unsigned long pixel = XGetPixel(got, x, y);
      image.pixels.push_back(Channel(pixel, got->red_mask) << 16 | Channel(pixel, got->green_mask) << 8 |
                             Channel(pixel, got->blue_mask));
    }
  }
  XDestroyImage(got);
  return image;
}

uint32_t XClient::pixel_at(int x, int y) {
  // The point must lie on the screen: for one outside, the server answers with a BadMatch error,
  // which Xlib's default handler ends the process on. A null image gives 0, which looks the same
  // as black.
  XImage* got = XGetImage(display_, DefaultRootWindow(display_), x, y, 1, 1, AllPlanes, ZPixmap);
  if (got == nullptr) return 0;
  const unsigned long pixel = XGetPixel(got, 0, 0);
  const uint32_t colour =
      Channel(pixel, got->red_mask) << 16 | Channel(pixel, got->green_mask) << 8 | Channel(pixel, got->blue_mask);
  XDestroyImage(got);
  return colour;
}

bool XClient::cursor_visible() {
  XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
  if (cursor == nullptr) return false;
  bool visible = false;
  // The top byte of each 32-bit pixel is its alpha, so a single pixel such as 0x80FFFFFF, half
  // see-through, is enough to count as visible.
  for (std::size_t i = 0; i < static_cast<std::size_t>(cursor->width) * cursor->height; ++i)
    visible = visible || (cursor->pixels[i] >> 24) != 0;  // 0xAARRGGBB in an unsigned long
  XFree(cursor);
  return visible;
}

std::optional<XWindowPlace> XClient::find_window(const std::string& title) {
  // The server lists windows from the bottom of the stack up, so of several with this title the
  // lowest is returned.
  const std::vector<XWindowPlace> found = find_windows(title);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<XWindowPlace> XClient::find_windows(const std::string& title) {
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  // Looks at direct children of the root and no deeper. A window that a window manager has put
  // inside a frame is therefore not found by its own title here.
  if (!XQueryTree(display_, DefaultRootWindow(display_), &root, &parent, &children, &count)) return {};
  std::vector<XWindowPlace> found;
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (!XFetchName(display_, children[i], &name) || name == nullptr) continue;
    XWindowAttributes attributes{};
    // The title must match in full, and the window must be mapped along with its ancestors.
    // Position and size leave out the border.
    if (title == name && XGetWindowAttributes(display_, children[i], &attributes) && attributes.map_state == IsViewable)
      found.push_back({children[i], attributes.x, attributes.y, attributes.width, attributes.height});
    XFree(name);
  }
  if (children != nullptr) XFree(children);
  return found;
}

void XClient::focus_window(unsigned long window) {
  // The window must be viewable when the server handles this, or it answers with BadMatch. If the
  // window goes later, the focus falls to its parent.
  XSetInputFocus(display_, window, RevertToParent, CurrentTime);
  XSync(display_, False);
}

void XClient::resize_window(unsigned long window, int width, int height) {
  XResizeWindow(display_, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

void XClient::move_window(unsigned long window, int x, int y) {
  XMoveWindow(display_, window, x, y);
  XSync(display_, False);
}

void XClient::close_window(unsigned long window) {
  // The request is a message to the program, which decides itself whether to close; nothing is
  // destroyed here. With an empty event mask the server delivers it to the client that created the
  // window. Format 32 makes the data the array of longs filled below.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XSync(display_, False);
}

void XClient::set_resources(const std::string& resources) {
  // Replaces the whole database, so entries from an earlier call are gone unless they are given
  // again.
  XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.data()), static_cast<int>(resources.size()));
  XSync(display_, False);
}

unsigned long XClient::own_window() {
  // Made on first use and kept, so that requests and ownership refer to the same window until the
  // destructor.
  if (window_ == 0) window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
  return window_;
}

std::optional<std::string> XClient::clipboard_text(std::chrono::steady_clock::time_point deadline) {
  const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  const Atom property = XInternAtom(display_, "QUARLE_TEST_CLIPBOARD", False);
  // The owner is asked to convert its text to UTF-8 and store it in `property` on our window; a
  // SelectionNotify event then tells that it is done. own_window() also makes sure that window_ is
  // set for the loop below.
  XConvertSelection(display_, clipboard, utf8, property, own_window(), CurrentTime);
  XFlush(display_);
  XEvent event{};
  // The check returns at once when no such event is there, which lets the deadline end the wait.
  // Other events stay queued, among them the SelectionRequests that serve_clipboard() takes.
  while (!XCheckTypedWindowEvent(display_, window_, SelectionNotify, &event)) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The answer came, but the owner could not give the text, or there is no owner.
  if (event.xselection.property == None) return std::nullopt;
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long left = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so up to 4 MiB are read. True deletes the property once it has
  // been read to its end, leaving the name free for the next request.
  XGetWindowProperty(display_, window_, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &items, &left,
                     &data);
  std::string text(reinterpret_cast<const char*>(data), data != nullptr ? items : 0);
  if (data != nullptr) XFree(data);
  return text;
}

void XClient::offer_clipboard(const std::string& utf8) {
  offered_ = utf8;
  XSetSelectionOwner(display_, XInternAtom(display_, "CLIPBOARD", False), own_window(), CurrentTime);
  XSync(display_, False);
}

// Answers the requests that have arrived and returns without waiting for more. Each gets a
// SelectionNotify, also when it is refused, as the asking client waits for one.
void XClient::serve_clipboard() {
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  const Atom targets = XInternAtom(display_, "TARGETS", False);
  XEvent event{};
  while (window_ != 0 && XCheckTypedWindowEvent(display_, window_, SelectionRequest, &event)) {
    const XSelectionRequestEvent& request = event.xselectionrequest;
    XEvent reply{};
    reply.xselection.type = SelectionNotify;
    reply.xselection.requestor = request.requestor;
    reply.xselection.selection = request.selection;
    reply.xselection.target = request.target;
    reply.xselection.time = request.time;
    // Old clients may name no property; the convention is then to use the target's name as the
    // property.
    reply.xselection.property = request.property != None ? request.property : request.target;
    if (request.target == utf8 || request.target == XA_STRING) {
      XChangeProperty(display_, request.requestor, reply.xselection.property, request.target, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered_.data()), static_cast<int>(offered_.size()));
    } else if (request.target == targets) {
      // TARGETS asks which forms are on offer. Xlib takes format 32 data as an array of longs,
      // which is what Atom is, so the 2 counts atoms and not bytes.
      const Atom offered[] = {targets, utf8};
      XChangeProperty(display_, request.requestor, reply.xselection.property, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(offered), 2);
    } else {
      // No property in the reply means that this form cannot be had.
      reply.xselection.property = None;
    }
    XSendEvent(display_, request.requestor, False, NoEventMask, &reply);
  }
  XFlush(display_);
}

CursorImage XClient::cursor_image() {
  XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
  if (cursor == nullptr) return {};
  CursorImage image{cursor->width, cursor->height, cursor->xhot, cursor->yhot, {}};
  for (std::size_t i = 0; i < static_cast<std::size_t>(cursor->width) * cursor->height; ++i)
    image.pixels.push_back(static_cast<uint32_t>(cursor->pixels[i]));
  XFree(cursor);
  return image;
}

CursorImage XClient::font_cursor_image(unsigned shape) {
  XSetWindowAttributes attributes{};
  // Keeps a window manager from framing or moving the window, which must cover the top left corner
  // for the pointer to meet it.
  attributes.override_redirect = True;
  const Window window = XCreateWindow(display_, DefaultRootWindow(display_), 0, 0, 16, 16, 0, CopyFromParent,
                                      InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
  const Cursor cursor = XCreateFontCursor(display_, shape);
  XDefineCursor(display_, window, cursor);
  XMapRaised(display_, window);
  XSync(display_, False);
  // The middle of the 16 by 16 window. The server shows the cursor of the window under the
  // pointer, so the window has to be mapped before this and destroyed only after the picture is
  // read.
  move_pointer_to(8, 8);
  CursorImage image = cursor_image();
  XDestroyWindow(display_, window);
  XFreeCursor(display_, cursor);
  XSync(display_, False);
  return image;
}

}  // namespace screen_test
