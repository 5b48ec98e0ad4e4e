/*
 * Builds the constant table that pairs each exported procedure with a name and an ordinal, and
 * hands it out as a span for the module image. fnGetPassword finds its dialog procedure here by
 * the text "DLGGETPASSWORD", so a changed name breaks that lookup without a compile error.
 */
#include "shell/module_exports.h"

#include "shell/cparrow.h"
#include "shell/password_dialogs.h"
#include "shell/scrnsave.h"
#include "shell/skeleton.h"

namespace {

// Gives procedures of different signatures one pointer type for the table; a caller must cast back
// to the true signature before calling.
template <typename Procedure>
void (*Export(Procedure procedure))() {
  return reinterpret_cast<void (*)()>(procedure);
}

// Every procedure of the module, by the name and ordinal that its callers look up.
const platform::ExportEntry kExports[] = {
    {"SCREENSAVERPROC", 1, Export(ScreenSaverProc)},
    {"SCREENSAVERCONFIGUREDIALOG", 2, Export(ScreenSaverConfigureDialog)},
    {"ARROWCONTROLPROC", 3, Export(ArrowControlProc)},
    {"DLGCHANGEPASSWORD", 4, Export(DlgChangePassword)},
    {"DLGGETPASSWORD", 5, Export(DlgGetPassword)},
    {"DLGINVALIDPASSWORD", 6, Export(DlgInvalidPassword)},
    {"HELPMESSAGEFILTERHOOKFUNCTION", 7, Export(HelpMessageFilterHookFunction)},
    {"OPENHOOK", 8, Export(OpenHook)},
    {"", 9, Export(DEFSCREENSAVERPROC)},
    {"", 10, Export(ARROWTIMERPROC)},
};

}  // namespace

std::span<const platform::ExportEntry> QuarleExports() { return kExports; }
