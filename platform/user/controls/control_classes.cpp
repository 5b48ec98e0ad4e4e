// The classes of the standard controls, registered for every program when a window class is
// first looked up, and again after USER has been reset.
#include "user/controls/control_classes.h"

#include "user/controls/control_support.h"

namespace platform::user {
namespace {

bool& Registered() {
  static bool registered = false;
  return registered;
}

}  // namespace

void EnsureControlClasses() {
  if (Registered()) return;
  Registered() = true;
  controls::RegisterButtonClass();
  controls::RegisterStaticClass();
  controls::RegisterEditClass();
  controls::RegisterListBoxClass();
  controls::RegisterComboBoxClass();
}

void ForgetControlClasses() { Registered() = false; }

}  // namespace platform::user
