// The DIALOG resources of a resource script, turned into dialog templates.
//
//   #define NAME VALUE
//   ID DIALOG [memory options] x, y, cx, cy
//   STYLE style   CAPTION "text"   FONT points, "face"   MENU name   CLASS "name"
//   BEGIN
//     CONTROL "text", id, class, style, x, y, cx, cy
//     LTEXT | RTEXT | CTEXT | PUSHBUTTON | DEFPUSHBUTTON | CHECKBOX | AUTOCHECKBOX |
//     RADIOBUTTON | AUTORADIOBUTTON | STATE3 | AUTO3STATE | GROUPBOX  "text", id, x, y, cx, cy [, style]
//     EDITTEXT | LISTBOX | COMBOBOX | SCROLLBAR  id, x, y, cx, cy [, style]
//     ICON icon, id, x, y [, cx, cy [, style]]
//   END
//
// Styles are names and numbers joined by "|", with NOT to take a bit away from what the
// statement gives by default. Every control is WS_CHILD | WS_VISIBLE unless NOT says
// otherwise. A dialog without STYLE is WS_POPUP | WS_BORDER | WS_SYSMENU; FONT adds
// DS_SETFONT, CAPTION adds WS_CAPTION. Ids and styles may use the
// names of the platform's header (WS_, DS_, BS_, ES_, SS_, LBS_, CBS_, SBS_, IDOK, ...)
// and those the script #defines.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "user/dialog_template.h"

namespace rc_dialogs {

struct DialogResource {
  platform::dialog::NameOrNumber id;
  platform::dialog::DialogTemplate dialog;
  int line = 0;
};

struct ScriptResult {
  std::vector<DialogResource> dialogs;
  std::string error;  // "line N: what is wrong"; empty on success
};

// `script` is Windows-1252 text.
ScriptResult ParseResourceScript(const std::string& script);

}  // namespace rc_dialogs
