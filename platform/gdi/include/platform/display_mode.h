// The kinds of display the platform can be: true colour, or a palette device whose screen
// holds indices that the hardware palette turns into colours. The start-up code picks one
// before the screen exists (SetDisplayMode, then CreateScreen); it holds for the whole run.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "win16/gdi.h"

namespace platform {

struct DisplayMode {
  std::string_view name;  // as --display names it
  int surface_bits;       // a pixel of the screen surface: 32 (0x00RRGGBB), or 4 or 8 (indices)
  // What GetDeviceCaps reports.
  int bits_per_pixel;  // BITSPIXEL
  int planes;          // PLANES
  int colors;          // NUMCOLORS: the colours a pen or text can have; -1 for more than 256
  int palette_size;    // SIZEPALETTE: entries a program can realise into; 0 for no palette device
  int reserved;        // NUMRESERVED: the static colours, which no program's palette replaces
  // The hardware palette as the display starts (surface_bits entries' worth); nullptr for a
  // true-colour mode, and for a mode that is not built yet, which SetDisplayMode refuses.
  std::span<const RGBQUAD> (*start_colors)();
  bool built;

  bool indexed() const { return surface_bits <= 8; }
  bool palette_device() const { return palette_size > 0; }  // RC_PALETTE
  // Indices into colours that no program changes (the VGA's sixteen): bitmaps of the screen
  // hold them too, and brushes of other colours are dithered.
  bool fixed_colors() const { return indexed() && !palette_device(); }
};

// Every mode, the default (true colour) first.
std::span<const DisplayMode> DisplayModes();
// The mode called `name`, or nullptr.
const DisplayMode* FindDisplayMode(std::string_view name);
// "truecolor, vga256 or vga16": the names, for a usage message.
std::string DisplayModeNames();

// Makes `mode` the display from the next CreateScreen on and sets its hardware palette as it
// starts; false (and nothing changed) for a mode that is not built yet.
bool SetDisplayMode(const DisplayMode& mode);
const DisplayMode& CurrentDisplayMode();

}  // namespace platform
