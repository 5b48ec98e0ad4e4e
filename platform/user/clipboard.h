// The clipboard as the rest of USER sees it.
#pragma once

namespace platform::user {

// Frees what the clipboard holds and closes it.
void ResetClipboard();

}  // namespace platform::user
