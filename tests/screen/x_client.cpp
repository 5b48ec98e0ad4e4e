#include "tests/screen/x_client.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <bit>

namespace screen_test {
namespace {

// One colour channel of an X pixel, as 8 bits.
uint32_t Channel(unsigned long pixel, unsigned long mask) {
  if (mask == 0) return 0;
  const int shift = std::countr_zero(mask);
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long max = mask >> shift;
  return static_cast<uint32_t>(value * 255 / max);
}

}  // namespace

XClient::XClient(const std::string& display) { display_ = XOpenDisplay(display.c_str()); }

XClient::~XClient() {
  if (display_ != nullptr) XCloseDisplay(display_);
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
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &root_x, &root_y, &window_x, &window_y, &mask);
  return {root_x, root_y};
}

void XClient::press_key(const std::string& key_name) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(key_name.c_str()));
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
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
  if (got == nullptr) return {};
  image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const unsigned long pixel = XGetPixel(got, x, y);
      image.pixels.push_back(Channel(pixel, got->red_mask) << 16 | Channel(pixel, got->green_mask) << 8 |
                             Channel(pixel, got->blue_mask));
    }
  }
  XDestroyImage(got);
  return image;
}

bool XClient::cursor_visible() {
  XFixesCursorImage* cursor = XFixesGetCursorImage(display_);
  if (cursor == nullptr) return false;
  bool visible = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(cursor->width) * cursor->height; ++i)
    visible = visible || (cursor->pixels[i] >> 24) != 0;  // 0xAARRGGBB in an unsigned long
  XFree(cursor);
  return visible;
}

}  // namespace screen_test
