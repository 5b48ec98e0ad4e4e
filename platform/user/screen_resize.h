// The screen changes its size while programs run: a window that a screen-saver daemon
// handed to the host was resized.
#pragma once

namespace platform::user {

// Makes the screen `width` x `height` pixels, black. A top-level window that covered the
// whole screen covers the new one (a full-screen window stays full-screen); every window is
// then painted anew. Nothing happens when the size is the same.
void ResizeScreen(int width, int height);

}  // namespace platform::user
