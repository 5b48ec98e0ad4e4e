/*
 * Copies text between strings and the clipboard, opening and closing it within a single call.
 */
#include "user/controls/clipboard_text.h"

#include <cstring>

#include "user/clipboard.h"
#include "win16/kernel.h"

namespace platform::user::controls {

bool PutClipboardText(HWND owner, const std::string& text) {
  if (!OpenClipboard(owner)) return false;
  EmptyClipboard();
  // CF_TEXT ends at a NUL, hence the extra byte: "abc" takes 4.
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
  bool put = false;
  if (void* bytes = block != 0 ? GlobalLock(block) : nullptr; bytes != nullptr) {
    std::memcpy(bytes, text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    put = SetClipboardData(CF_TEXT, block) != 0;
  }
  // After a successful SetClipboardData the clipboard owns the block; freeing it then would
  // destroy the data just put.
  if (!put && block != 0) GlobalFree(block);
  CloseClipboard();
  return put;
}

std::optional<std::string> TakeClipboardText(HWND owner, char unheld) {
  if (!OpenClipboard(owner)) return std::nullopt;
  std::optional<std::string> text = OpenClipboardText(unheld);
  CloseClipboard();
  return text;
}

}  // namespace platform::user::controls
