#include "shell/module_exports.h"

#include "shell/cparrow.h"
#include "shell/scrnsave.h"
#include "shell/skeleton.h"

namespace {

template <typename Procedure>
void (*Export(Procedure procedure))() {
  return reinterpret_cast<void (*)()>(procedure);
}

// The password dialogs are not part of this build yet: they
// keep their names and ordinals, and a lookup of them finds no procedure.
const platform::ExportEntry kExports[] = {
    {"SCREENSAVERPROC", 1, Export(ScreenSaverProc)},
    {"SCREENSAVERCONFIGUREDIALOG", 2, Export(ScreenSaverConfigureDialog)},
    {"ARROWCONTROLPROC", 3, Export(ArrowControlProc)},
    {"DLGCHANGEPASSWORD", 4, nullptr},
    {"DLGGETPASSWORD", 5, nullptr},
    {"DLGINVALIDPASSWORD", 6, nullptr},
    {"HELPMESSAGEFILTERHOOKFUNCTION", 7, Export(HelpMessageFilterHookFunction)},
    {"OPENHOOK", 8, Export(OpenHook)},
    {"", 9, Export(DEFSCREENSAVERPROC)},
    {"", 10, Export(ARROWTIMERPROC)},
};

}  // namespace

std::span<const platform::ExportEntry> QuarleExports() { return kExports; }
