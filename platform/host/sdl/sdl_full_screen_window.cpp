/*
 * Makes the window hidden on X11, writes its full-screen state and only then shows it; with any
 * other driver one SDL call does it all. The caller owns the window returned.
 */
#include "host/sdl/sdl_full_screen_window.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "host/sdl/sdl_video_driver.h"

namespace host {
namespace {

// Before the map: a window manager reads the state as it maps the window.
void AskForFullScreenState(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to know the layout of the struct, and refuses the call without it.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
  Atom full_screen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  // Xlib takes 32-bit property items as longs, which an Atom is; replacing drops any states set on
  // the window before.
  XChangeProperty(display, info.info.x11.window, state, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(&full_screen), 1);
}

}  // namespace

SDL_Window* CreateFullScreenWindow(const std::string& title, const SDL_Rect& display) {
  if (!NamesDriver("x11", SDL_GetCurrentVideoDriver()))
    return SDL_CreateWindow(title.c_str(), display.x, display.y, display.w, display.h,
                            SDL_WINDOW_SHOWN | SDL_WINDOW_FULLSCREEN_DESKTOP);
  SDL_Window* window = SDL_CreateWindow(title.c_str(), display.x, display.y, display.w, display.h,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS);
  if (window == nullptr) return nullptr;
  AskForFullScreenState(window);
  SDL_ShowWindow(window);  // returns once the window is mapped
  return window;
}

}  // namespace host
