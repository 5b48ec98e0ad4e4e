// The mouse cursor: where it is and what it shows.
#pragma once

#include "win16/user.h"

namespace platform::user {

// Starts where the host's pointer is, else at the centre of the screen.
POINT CursorPosition();
// The host has yet to report where its pointer is, and will (host::Host::finds_pointer_on_entry):
// the cursor's place is a guess that no mouse message may report.
bool CursorAwaitsPointer();
// Moves the cursor where the host says the mouse is, kept on the screen.
void MoveCursorTo(int x, int y);
// Before a mouse message is handed out: the window under the cursor may choose the cursor.
void SendSetCursor(const MSG& mouse_message);
void ResetCursor();

}  // namespace platform::user
