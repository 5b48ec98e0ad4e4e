// Input from the host, turned into messages.
#pragma once

#include "host/host.h"
#include "win16/user.h"

namespace platform::user {

void TranslateInputEvent(const host::InputEvent& event);
// A window appeared, moved or went, or the cursor was moved: the window under the cursor
// hears of it with a WM_MOUSEMOVE, the next time the queue is looked at.
void RecheckWindowUnderCursor();
void DeliverPendingMouseMove();
bool IsKeyDown(WPARAM key);
void ReleaseCaptureOf(HWND hwnd);
void ResetInput();

}  // namespace platform::user
