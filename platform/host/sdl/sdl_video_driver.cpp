/*
 * Answers questions about SDL's video drivers by name alone, without calling SDL. The driver tests
 * compare names through SameName(), so case never matters; NoDisplayMessage() reads the
 * environment to explain a failed start.
 */
#include "host/sdl/sdl_video_driver.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <span>

namespace host {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  // std::tolower is undefined for negative values other than EOF, hence the casts to unsigned
  // char.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

bool Listed(std::string_view name, std::span<const std::string_view> list) {
  return std::ranges::any_of(list, [name](std::string_view entry) { return SameName(entry, name); });
}

std::string DescribeVariable(const char* name) {
  const char* value = std::getenv(name);
  // A variable set to nothing is reported as not set.
  if (value == nullptr || *value == '\0') return std::string(name) + " is not set";
  return std::string(name) + " is '" + value + "'";
}

}  // namespace

bool ShowsNoScreen(std::string_view driver) {
  // "evdev" is the dummy driver with the keyboard of a console.
  static constexpr std::array<std::string_view, 3> kDisplayless = {"offscreen", "dummy", "evdev"};
  return Listed(driver, kDisplayless);
}

// With "x11,wayland" the first pass compares "x11" and drops four characters, the second compares
// "wayland" and empties the list. Blanks are not trimmed, and an empty request names no driver.
bool NamesDriver(std::string_view requested, std::string_view driver) {
  while (!requested.empty()) {
    const std::size_t comma = std::min(requested.find(','), requested.size());
    if (SameName(requested.substr(0, comma), driver)) return true;
    requested.remove_prefix(std::min(comma + 1, requested.size()));
  }
  return false;
}

bool KnowsPointerOutsideWindows(std::string_view driver) {
  // Wayland, for one, tells a window where the pointer is only once it enters the window.
  static constexpr std::array<std::string_view, 3> kGlobalPointer = {"x11", "windows", "cocoa"};
  return Listed(driver, kGlobalPointer);
}

std::string NoDisplayMessage() {
  return "found no display (" + DescribeVariable("DISPLAY") + ", " + DescribeVariable("WAYLAND_DISPLAY") + ")";
}

}  // namespace host
