#include "gdi/system_palette.h"

#include <array>
#include <vector>

#include "gdi/hardware_palette.h"
#include "gdi/static_colors.h"

namespace platform::gdi {
namespace {

// Colours of the system palette with their indices, in the order of the indices.
struct UsableEntries {
  std::vector<RGBQUAD> colors;
  std::vector<uint8_t> indices;
};

struct SystemPalette {
  std::array<bool, kSystemPaletteSize> taken{};  // entries between the static ones that a palette holds
  HPALETTE foreground = 0;
  uint32_t epoch = 1;  // realisations of another epoch are undone
  // What no realisation changes: the static colours, or a fixed palette's every colour.
  UsableEntries statics;
  bool fixed = false;
};

SystemPalette& System() {
  static SystemPalette system;
  return system;
}

bool Usable(const SystemPalette& system, int index) {
  return system.fixed || IsStaticIndex(index) || system.taken[static_cast<std::size_t>(index)];
}

UsableEntries UsableIn(const SystemPalette& system, std::span<const RGBQUAD> hardware) {
  UsableEntries usable;
  for (int i = 0; i < kSystemPaletteSize && static_cast<std::size_t>(i) < hardware.size(); ++i) {
    if (!Usable(system, i)) continue;
    usable.colors.push_back(hardware[static_cast<std::size_t>(i)]);
    usable.indices.push_back(static_cast<uint8_t>(i));
  }
  return usable;
}

bool Same(const RGBQUAD& a, const RGBQUAD& b) {
  return a.rgbRed == b.rgbRed && a.rgbGreen == b.rgbGreen && a.rgbBlue == b.rgbBlue;
}

// An explicit entry names a hardware index in its low word.
uint8_t ExplicitIndex(const PALETTEENTRY& entry) { return entry.peRed; }

void StartRealization(Palette& palette) {
  palette.to_system.assign(palette.entries.size(), 0);
  palette.realized_epoch = System().epoch;
}

// Maps the entries that `pending` marks to their nearest usable colour.
void MapToNearest(Palette& palette, const std::vector<bool>& pending, std::span<const RGBQUAD> hardware) {
  const UsableEntries usable = UsableIn(System(), hardware);
  for (std::size_t i = 0; i < palette.entries.size(); ++i)
    if (pending[i]) palette.to_system[i] = usable.indices[NearestEntry(usable.colors, QuadToRgb(palette.colors[i]))];
}

}  // namespace

UINT RealizeInForeground(HPALETTE handle, Palette& palette) {
  SystemPalette& system = System();
  if (system.foreground == handle && IsRealized(palette)) return 0;
  system.foreground = handle;
  system.taken.fill(false);
  std::vector<RGBQUAD> hardware(HardwareColors().begin(), HardwareColors().end());
  StartRealization(palette);
  std::vector<bool> pending(palette.entries.size(), false);
  UINT took = 0;
  int next_free = kStaticColorsAtEachEnd;
  for (std::size_t i = 0; i < palette.entries.size(); ++i) {
    const PALETTEENTRY& entry = palette.entries[i];
    if (entry.peFlags & PC_EXPLICIT) {
      palette.to_system[i] = ExplicitIndex(entry);
      continue;
    }
    // An entry that asks for one of its own (to animate it, or to keep a duplicate apart)
    // skips the search for its colour.
    bool found = false;
    if ((entry.peFlags & (PC_RESERVED | PC_NOCOLLAPSE)) == 0)
      for (int s = 0; s < kSystemPaletteSize && !found; ++s)
        if (Usable(system, s) && Same(hardware[static_cast<std::size_t>(s)], palette.colors[i])) {
          palette.to_system[i] = static_cast<uint8_t>(s);
          found = true;
        }
    if (found) continue;
    while (next_free < kSystemPaletteSize && Usable(system, next_free)) ++next_free;
    if (next_free >= kSystemPaletteSize) {
      pending[i] = true;
      continue;
    }
    system.taken[static_cast<std::size_t>(next_free)] = true;
    hardware[static_cast<std::size_t>(next_free)] = palette.colors[i];
    palette.to_system[i] = static_cast<uint8_t>(next_free);
    ++took;
  }
  SetHardwareColors(0, hardware);
  MapToNearest(palette, pending, hardware);
  return took;
}

void RealizeInBackground(Palette& palette) {
  StartRealization(palette);
  std::vector<bool> pending(palette.entries.size(), true);
  for (std::size_t i = 0; i < palette.entries.size(); ++i)
    if (palette.entries[i].peFlags & PC_EXPLICIT) {
      palette.to_system[i] = ExplicitIndex(palette.entries[i]);
      pending[i] = false;
    }
  MapToNearest(palette, pending, HardwareColors());
}

bool IsRealized(const Palette& palette) { return palette.realized_epoch == System().epoch; }

void ForgetPalette(HPALETTE handle) {
  if (System().foreground == handle) System().foreground = 0;
}

ColorChoices StaticChoices() { return {System().statics.colors, System().statics.indices}; }

ColorChoices ChoicesThrough(HPALETTE handle) {
  const Palette* palette = Find<Palette>(handle);
  if (palette == nullptr || handle == GetStockObject(DEFAULT_PALETTE) || !IsRealized(*palette) ||
      palette->entries.empty() || System().fixed)
    return StaticChoices();
  return {palette->colors, palette->to_system};
}

void ResetSystemPalette(bool fixed) {
  SystemPalette& system = System();
  system.taken.fill(false);
  system.foreground = 0;
  ++system.epoch;
  system.fixed = fixed;
  system.statics = UsableIn(system, HardwareColors());
}

}  // namespace platform::gdi
