// The standard controls' classes: "button", "static", "edit", "listbox", "combobox".
#pragma once

namespace platform::user {

void EnsureControlClasses();
// The classes were forgotten with every other class: the next look-up registers them again.
void ForgetControlClasses();

}  // namespace platform::user
