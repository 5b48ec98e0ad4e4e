// The clipboard as the rest of USER sees it.
#pragma once

#include <optional>
#include <string>

namespace platform::user {

// The text that the open clipboard holds, with each character of the desktop's text that
// Windows-1252 cannot hold as `unheld` instead of the '?' that CF_TEXT has; nothing when
// the clipboard is closed or holds no text.
std::optional<std::string> OpenClipboardText(char unheld);

// Frees what the clipboard holds and closes it.
void ResetClipboard();

}  // namespace platform::user
