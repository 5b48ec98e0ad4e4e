/*
 * Finds how dense the desktop's display is and turns a density into a whole drawing scale.
 * DesktopDpi() asks the X resource database first and takes SDL's figure for display 0 when that
 * yields nothing. Both figures must pass Believable(), so callers get a finite value from 1 to
 * 1536 or none.
 */
#include "host/sdl/sdl_display_density.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include <X11/Xlib.h>

namespace host {
namespace {

constexpr float kPlainDpi = 96;
constexpr float kDensestDpi = 96 * 16;  // beyond it a value is not believed

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::optional<float> Believable(float dpi) {
  if (!std::isfinite(dpi) || dpi < 1 || dpi > kDensestDpi) return std::nullopt;
  return dpi;
}

std::optional<float> XResourceDpi() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr || std::strcmp(driver, "x11") != 0) return std::nullopt;
  // A connection of its own, closed again below. The resource text belongs to it, so it is parsed
  // before the close.
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return std::nullopt;
  const char* resources = XResourceManagerString(display);
  const std::optional<float> dpi = resources != nullptr ? XftDpiOf(resources) : std::nullopt;
  XCloseDisplay(display);
  return dpi;
}

}  // namespace

std::optional<float> XftDpiOf(std::string_view resources) {
  while (!resources.empty()) {
    const auto end = resources.find('\n');
    const std::string_view line = resources.substr(0, end);
    // The last line may lack a newline; then the rest is dropped, which ends the loop.
    resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
    const auto colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    const std::string_view value = Trimmed(line.substr(colon + 1));
    float dpi = 0;
    const auto [rest, error] = std::from_chars(value.data(), value.data() + value.size(), dpi);
    // The number must fill the whole value: "96" passes, "96dpi" does not. The first Xft.dpi line
    // decides, even when it is malformed.
    if (error != std::errc{} || rest != value.data() + value.size()) return std::nullopt;
    return Believable(dpi);
  }
  return std::nullopt;
}

// 120 gives 1.25 and so 1; 144 gives 1.5, which rounds up to 2; 40 rounds to 0 and is raised to 1.
int ScaleForDpi(float dpi) { return std::max(1, static_cast<int>(std::lround(dpi / kPlainDpi))); }

std::optional<float> DesktopDpi() {
  if (const std::optional<float> dpi = XResourceDpi()) return dpi;
  float diagonal = 0;
  float horizontal = 0;
  float vertical = 0;
  if (SDL_GetDisplayDPI(0, &diagonal, &horizontal, &vertical) != 0) return std::nullopt;
  return Believable(horizontal);
}

}  // namespace host
