// Whether a window manager runs on the X display, as the standard says one tells: the root
// window names a window of the manager's own, which names itself.
#pragma once

namespace host {

// False where no X display answers, too.
bool X11WindowManagerRuns();

}  // namespace host
