/*
 * Makes a window over an X connection of its own, and probes for grabs over another short-lived
 * one. The changes to the window end in XSync, so the server has carried them out before the test
 * looks through a different connection.
 */
#include "tests/screen/x_test_window.h"

#include <X11/Xlib.h>

namespace screen_test {

XTestWindow::XTestWindow(const std::string& display, const Box& place, uint32_t background, Kind kind) {
  display_ = XOpenDisplay(display.c_str());
  // window_ stays 0 here, so id() tells the test that no window was made.
  if (display_ == nullptr) return;
  XSetWindowAttributes attributes{};
  attributes.background_pixel = background;  // a TrueColor screen of 24 bits: the pixel is the colour
  attributes.override_redirect = kind == Kind::daemons ? True : False;
  window_ =
      XCreateWindow(display_, DefaultRootWindow(display_), place.left, place.top,
                    static_cast<unsigned>(place.right - place.left), static_cast<unsigned>(place.bottom - place.top), 0,
                    CopyFromParent, InputOutput, CopyFromParent, CWBackPixel | CWOverrideRedirect, &attributes);
  XMapRaised(display_, window_);
  XSync(display_, False);
}

XTestWindow::~XTestWindow() {
  if (display_ != nullptr) XCloseDisplay(display_);  // takes the window with it
}

void XTestWindow::resize(int width, int height) {
  XResizeWindow(display_, window_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  XSync(display_, False);
}

void XTestWindow::destroy() {
  XDestroyWindow(display_, window_);
  XSync(display_, False);
}

// RetainPermanent makes the server keep the window when the connection closes. The null display_
// stops the destructor from closing it twice; resize and destroy need the connection, so neither
// may follow.
void XTestWindow::release() {
  XSetCloseDownMode(display_, RetainPermanent);
  XCloseDisplay(display_);
  display_ = nullptr;
}

bool PointerAndKeyboardFree(const std::string& display_name) {
  Display* display = XOpenDisplay(display_name.c_str());
  if (display == nullptr) return false;
  const Window root = DefaultRootWindow(display);
  const bool pointer = XGrabPointer(display, root, False, ButtonPressMask, GrabModeAsync, GrabModeAsync, None, None,
                                    CurrentTime) == GrabSuccess;
  const bool keyboard = XGrabKeyboard(display, root, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
  // Ungrabbing ends only this client's own grabs, so it does no harm after a grab that failed.
  XUngrabPointer(display, CurrentTime);
  XUngrabKeyboard(display, CurrentTime);
  XCloseDisplay(display);
  return pointer && keyboard;
}

}  // namespace screen_test
