// Text to and from the clipboard, as the edit's Copy, Cut and Paste use it.
#pragma once

#include <optional>
#include <string>

#include "win16/user.h"

namespace platform::user::controls {

bool PutClipboardText(HWND owner, const std::string& text);
// Nothing when the clipboard holds no text or cannot be opened. Characters of the desktop's
// text that Windows-1252 cannot hold come as `unheld`.
std::optional<std::string> TakeClipboardText(HWND owner, char unheld = '?');

}  // namespace platform::user::controls
