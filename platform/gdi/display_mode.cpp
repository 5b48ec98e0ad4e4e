#include "platform/display_mode.h"

#include "gdi/hardware_palette.h"
#include "gdi/static_colors.h"
#include "gdi/system_palette.h"
#include "gdi/vga_colors.h"

namespace platform {
namespace {

// clang-format off
constexpr DisplayMode kModes[] = {
    // name        surface  BITSPIXEL PLANES NUMCOLORS SIZEPALETTE NUMRESERVED start colours
    {"truecolor",  32,      24,       1,     -1,       0,          0,          nullptr,                     true},
    {"vga256",     8,       8,        1,     20,       256,        20,         gdi::StartingSystemPalette,  true},
    // Four planes of one bit each, as the VGA stored them; the screen surface keeps the
    // four bits of a pixel together.
    {"vga16",      4,       1,        4,     16,       0,          0,          gdi::VgaColorTable,          true},
};
// clang-format on

const DisplayMode*& Current() {
  static const DisplayMode* current = &kModes[0];
  return current;
}

}  // namespace

std::span<const DisplayMode> DisplayModes() { return kModes; }

const DisplayMode* FindDisplayMode(std::string_view name) {
  for (const DisplayMode& mode : kModes)
    if (mode.name == name) return &mode;
  return nullptr;
}

std::string DisplayModeNames() {
  std::string names;
  for (std::size_t i = 0; i < std::size(kModes); ++i) {
    if (i > 0) names += i + 1 == std::size(kModes) ? " or " : ", ";
    names += kModes[i].name;
  }
  return names;
}

bool SetDisplayMode(const DisplayMode& mode) {
  if (!mode.built) return false;
  Current() = &mode;
  gdi::ResetHardwareColors(mode.start_colors != nullptr ? mode.start_colors() : std::span<const RGBQUAD>());
  gdi::ResetSystemPalette(!mode.palette_device());
  return true;
}

const DisplayMode& CurrentDisplayMode() { return *Current(); }

}  // namespace platform
