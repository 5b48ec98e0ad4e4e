/*
 * Tries the ways to show a window in order of preference. A software render hint leads to Wayland
 * buffers on Wayland, then to the window surface; without that hint, or when those fail, a texture
 * is the last resort.
 */
#include "host/sdl/sdl_presenter.h"

#include <cstring>

namespace host {

std::unique_ptr<SdlPresenter> OpenPresenter(SDL_Window* window, std::string* error) {
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  std::unique_ptr<SdlPresenter> presenter;
  const bool software = driver != nullptr && SDL_strcasecmp(driver, "software") == 0;
  const char* video = SDL_GetCurrentVideoDriver();
  if (software && video != nullptr && SDL_strcasecmp(video, "wayland") == 0) presenter = OpenWaylandPresenter(window);
  if (software && presenter == nullptr) presenter = OpenSurfacePresenter(window);
  if (presenter == nullptr) presenter = OpenTexturePresenter(window);
  if (presenter == nullptr) *error = SDL_GetError();
  return presenter;
}

}  // namespace host
