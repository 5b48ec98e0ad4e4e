/*
 * Assembles the description of the module that the loader works from: its resources, strings,
 * exports and sizes. The first request builds the image and with it the resource list; later
 * requests return the same object.
 */
#include "shell/module_image.h"

#include <vector>

#include "resources/bounce_sound.h"
#include "resources/dialog_templates.h"
#include "resources/icon.h"
#include "resources/string_table.h"
#include "shell/module_exports.h"

namespace {

// Must match the slots filled by index below, since the dialogs are appended behind them.
constexpr std::size_t OWN_RESOURCES = 3;  // the icon group, its image and the bounce sound

std::span<const platform::ResourceEntry> QuarleResources() {
  static std::vector<platform::ResourceEntry> entries(OWN_RESOURCES);
  static bool bFilled = false;
  if (!bFilled) {
    // Each getter overwrites dwSize, so an entry has to be stored before the next call.
    DWORD dwSize = 0;
    LPCVOID lpData = GetIconGroupResource(&dwSize);
    entries[0] = {RT_GROUP_ICON, MAKEINTRESOURCE(IDI_QUARLE), lpData, dwSize};
    lpData = GetIconImageResource(&dwSize);
    entries[1] = {RT_ICON, MAKEINTRESOURCE(IDI_QUARLE_IMAGE), lpData, dwSize};
    lpData = GetBounceSoundResource(&dwSize);
    entries[2] = {"WAVE", "SOUND", lpData, dwSize};
    const std::span<const platform::ResourceEntry> dialogs = QuarleDialogResources();
    entries.insert(entries.end(), dialogs.begin(), dialogs.end());
    bFilled = true;
  }
  // The span stays valid because the vector is static and no longer grows once filled.
  return entries;
}

}  // namespace

const platform::ModuleImage& QuarleModuleImage() {
  static const platform::ModuleImage image{
      .module_name = "QUARLE",
      .description = "SCRNSAVE :Lumidor Quarle",
      .resources = QuarleResources(),
      .strings = QuarleStringTable(),
      .exports = QuarleExports(),
      .heap_size = 4000,
      .stack_size = 5120,
      .expected_version = 0x0300,
  };
  return image;
}
