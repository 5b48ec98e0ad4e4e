/*
 * Turns the spelling of a platform constant into its number, through one fixed table whose keys
 * and values both come from the same token, so a name can't drift from the value the header gives
 * it.
 */
#include "tools/rc_dialogs/rc_names.h"

#include <map>

#include "win16/user.h"

namespace rc_dialogs {
namespace {

// clang-format off
#define RC_NAME(name) {#name, static_cast<int64_t>(name)}

const std::map<std::string, int64_t>& Names() {
  // Built on the first call and kept until the program ends, so no other static's initialisation
  // can find it empty. A style left out of this table is unknown to scripts unless they #define it
  // themselves.
  static const std::map<std::string, int64_t> names{
      RC_NAME(WS_OVERLAPPED), RC_NAME(WS_POPUP), RC_NAME(WS_CHILD), RC_NAME(WS_MINIMIZE), RC_NAME(WS_VISIBLE),
      RC_NAME(WS_DISABLED), RC_NAME(WS_CLIPSIBLINGS), RC_NAME(WS_CLIPCHILDREN), RC_NAME(WS_CAPTION),
      RC_NAME(WS_BORDER), RC_NAME(WS_DLGFRAME), RC_NAME(WS_VSCROLL), RC_NAME(WS_HSCROLL), RC_NAME(WS_SYSMENU),
      RC_NAME(WS_THICKFRAME), RC_NAME(WS_GROUP), RC_NAME(WS_TABSTOP),
      RC_NAME(DS_ABSALIGN), RC_NAME(DS_SYSMODAL), RC_NAME(DS_LOCALEDIT), RC_NAME(DS_SETFONT),
      RC_NAME(DS_MODALFRAME), RC_NAME(DS_NOIDLEMSG),
      RC_NAME(BS_PUSHBUTTON), RC_NAME(BS_DEFPUSHBUTTON), RC_NAME(BS_CHECKBOX), RC_NAME(BS_AUTOCHECKBOX),
      RC_NAME(BS_RADIOBUTTON), RC_NAME(BS_3STATE), RC_NAME(BS_AUTO3STATE), RC_NAME(BS_GROUPBOX),
      RC_NAME(BS_USERBUTTON), RC_NAME(BS_AUTORADIOBUTTON), RC_NAME(BS_OWNERDRAW), RC_NAME(BS_LEFTTEXT),
      RC_NAME(ES_LEFT), RC_NAME(ES_CENTER), RC_NAME(ES_RIGHT), RC_NAME(ES_MULTILINE), RC_NAME(ES_UPPERCASE),
      RC_NAME(ES_LOWERCASE), RC_NAME(ES_PASSWORD), RC_NAME(ES_AUTOVSCROLL), RC_NAME(ES_AUTOHSCROLL),
      RC_NAME(SS_LEFT), RC_NAME(SS_CENTER), RC_NAME(SS_RIGHT), RC_NAME(SS_ICON), RC_NAME(SS_NOPREFIX),
      RC_NAME(LBS_NOTIFY), RC_NAME(LBS_SORT), RC_NAME(LBS_STANDARD),
      RC_NAME(CBS_SIMPLE), RC_NAME(CBS_DROPDOWN), RC_NAME(CBS_DROPDOWNLIST), RC_NAME(CBS_SORT),
      RC_NAME(SBS_HORZ), RC_NAME(SBS_VERT),
      RC_NAME(IDOK), RC_NAME(IDCANCEL), RC_NAME(IDYES), RC_NAME(IDNO),
  };
  // clang-format on
  return names;
}

#undef RC_NAME

}  // namespace

std::optional<int64_t> KnownName(const std::string& name) {
  const auto found = Names().find(name);
  // An empty result keeps an unknown name apart from one whose number is 0, such as WS_OVERLAPPED,
  // so callers must test for a value, not for nonzero.
  if (found == Names().end()) return std::nullopt;
  return found->second;
}

}  // namespace rc_dialogs
