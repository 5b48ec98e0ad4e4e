/*
 * Answers questions about video driver names as plain text work, without calling SDL.
 * Comma-separated lists go through one splitter and names are compared without regard to case, so
 * the environment's list and SDL's own driver name can be matched directly. The messages at the
 * end read the environment when they are called, so they report its values at that moment.
 */
#include "host/sdl/sdl_video_driver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <span>
#include <vector>

namespace host {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool Listed(std::string_view name, std::span<const std::string_view> list) {
  return std::ranges::any_of(list, [name](std::string_view entry) { return SameName(entry, name); });
}

std::string DescribeVariable(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable is reported like an unset one.
  if (value == nullptr || *value == '\0') return std::string(name) + " is not set";
  return std::string(name) + " is '" + value + "'";
}

// The names are views into the list's own characters, so that text must outlive them. "x11,,dummy"
// gives "x11", "" and "dummy"; a trailing comma adds no empty name, and an empty list gives none.
std::vector<std::string_view> DriverNames(std::string_view list) {
  std::vector<std::string_view> names;
  while (!list.empty()) {
    const std::size_t comma = std::min(list.find(','), list.size());
    names.push_back(list.substr(0, comma));
    list.remove_prefix(std::min(comma + 1, list.size()));
  }
  return names;
}

}  // namespace

bool ShowsNoScreen(std::string_view driver) {
  // "evdev" is the dummy driver with the keyboard of a console.
  static constexpr std::array<std::string_view, 3> kDisplayless = {"offscreen", "dummy", "evdev"};
  return Listed(driver, kDisplayless);
}

bool NamesDriver(std::string_view requested, std::string_view driver) {
  return std::ranges::any_of(DriverNames(requested),
                             [driver](std::string_view name) { return SameName(name, driver); });
}

std::string WithoutDriver(std::string_view list, std::string_view driver) {
  std::string kept;
  for (std::string_view name : DriverNames(list)) {
    // Empty names go too: "x11,Wayland,,dummy" without "wayland" becomes "x11,dummy". An empty
    // result means no other driver was named.
    if (SameName(name, driver) || name.empty()) continue;
    if (!kept.empty()) kept += ',';
    kept += name;
  }
  return kept;
}

bool SdlWouldTakeWayland(std::string_view requested, const std::function<bool()>& x_display_opens,
                         const std::function<bool()>& compositor_has_seat) {
  for (std::string_view name : DriverNames(requested.empty() ? "x11,wayland" : requested)) {
    if (SameName(name, "x11")) {
      if (x_display_opens()) return false;
    } else if (SameName(name, "wayland")) {
      if (compositor_has_seat()) return true;
    } else if (!name.empty()) {
      // A driver of another kind ends the search, so "dummy,wayland" gives false without asking
      // either question.
      return false;
    }
  }
  return false;
}

bool KnowsPointerOutsideWindows(std::string_view driver) {
  // Wayland, for one, tells a window where the pointer is only once it enters the window.
  static constexpr std::array<std::string_view, 3> kGlobalPointer = {"x11", "windows", "cocoa"};
  return Listed(driver, kGlobalPointer);
}

std::string NoDisplayMessage(bool seatless_compositor) {
  return "found no display (" + DescribeVariable("DISPLAY") + ", " +
         (seatless_compositor ? SeatlessCompositorMessage() : DescribeVariable("WAYLAND_DISPLAY")) + ")";
}

std::string SeatlessCompositorMessage() {
  return DescribeVariable("WAYLAND_DISPLAY") +
         ": its compositor offers no seat (no keyboard, no pointer), which SDL cannot start on";
}

}  // namespace host
