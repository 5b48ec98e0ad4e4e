/*
 * Ends the profile action first, then shows one message box for each write failure that came back.
 */
#include "user/profile_action_end.h"

#include <string>

#include "platform/profile_actions.h"

namespace platform::user {

void EndProfileActionTellingUser(HWND owner) {
  const std::vector<ProfileWriteFailure> failures = EndProfileAction();
  if (failures.empty()) return;
  // A zero or already destroyed owner gives way to the active window, picked once before the first
  // box.
  const HWND box_owner = owner != 0 && IsWindow(owner) ? owner : GetActiveWindow();
  for (const ProfileWriteFailure& failure : failures) {
    const std::string text = "Die Einstellungen konnten nicht in die Datei\n" + failure.file +
                             "\ngeschrieben werden: " + failure.reason + ".";
    MessageBox(box_owner, text.c_str(), "Fehler beim Speichern", MB_OK | MB_ICONEXCLAMATION);
  }
}

}  // namespace platform::user
