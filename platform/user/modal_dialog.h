// Modal dialogs that the platform makes for itself from a template it built, without a
// resource or a global block behind it: message boxes.
#pragma once

#include "user/dialog_template.h"
#include "win16/user.h"

namespace platform::user {

// DialogBoxIndirectParam for a template already read; the trace names the dialog with a null id.
INT RunModalDialog(const dialog::DialogTemplate& dialog, HWND owner, DLGPROC procedure, LPARAM init_param);

}  // namespace platform::user
