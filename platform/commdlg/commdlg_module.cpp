/*
 * Describes the dialog library as a module image, built once on the first call, and passes that
 * same image to LoadModuleImage on each call.
 */
#include "commdlg/commdlg_module.h"

#include <span>

#include "platform/module_image.h"

std::span<const platform::ResourceEntry> CommdlgDialogResources();

namespace platform::commdlg {

HINSTANCE CommdlgInstance() {
  static const ModuleImage image = [] {
    ModuleImage made{};
    made.module_name = "COMMDLG";
    made.description = "Common dialogs";
    made.resources = CommdlgDialogResources();
    return made;
  }();
  return LoadModuleImage(image);
}

}  // namespace platform::commdlg
