// What the end of an SDL window on X11 needs beyond SDL.
#pragma once

namespace host {

// SDL wakes its own wait for events by sending an event to its window over a second
// connection to the X server. When the server takes such a wake-up only after the window is
// gone, it refuses it, harmlessly; Xlib's default handler would end the program for it.
// This installs an X error handler that ignores BadWindow from a SendEvent and hands every
// other error on. It must be installed before SDL starts: SDL puts back the handler it found
// before it closes its connections.
void IgnoreSendEventsToGoneWindows();

}  // namespace host
