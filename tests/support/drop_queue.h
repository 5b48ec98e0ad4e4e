// Empties the message queue without handing posted messages and input to any window; paint
// requests are answered, since they stay queued until their window is painted.
#pragma once

#include "win16/user.h"

namespace testing_support {

inline void DropQueuedMessages() {
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_PAINT) DispatchMessage(&msg);
  }
}

}  // namespace testing_support
