// OpenClipboard, CloseClipboard, EmptyClipboard, SetClipboardData, GetClipboardData,
// IsClipboardFormatAvailable.
//
// Text only: CF_TEXT in a global block that the clipboard owns from SetClipboardData on and
// frees when it is emptied. Changing what it holds needs it open; reading does too, as the
// programs of the time expect.
//
// Where the host has a clipboard of the desktop, the two are one: text set here goes there
// as UTF-8, and text that another program put there since replaces what is here, in
// Windows-1252, when the clipboard is opened or asked what it holds.
#include "user/clipboard.h"

#include <cstring>
#include <optional>
#include <string>

#include "host/host.h"
#include "platform/text_encoding.h"
#include "win16/kernel.h"
#include "win16/user.h"

namespace platform::user {
namespace {

struct Clipboard {
  bool open = false;
  HWND opener = 0;
  HGLOBAL text = 0;
  std::optional<std::string> given_to_desktop;  // UTF-8, as it was given
  bool text_from_desktop = false;               // `text` is given_to_desktop in Windows-1252
};

Clipboard& TheClipboard() {
  static Clipboard clipboard;
  return clipboard;
}

void FreeText() {
  Clipboard& clipboard = TheClipboard();
  if (clipboard.text != 0) GlobalFree(clipboard.text);
  clipboard.text = 0;
  clipboard.text_from_desktop = false;
}

std::string TextOfBlock(HGLOBAL block) {
  const auto* bytes = static_cast<const char*>(GlobalLock(block));
  if (bytes == nullptr) return {};
  std::string text(bytes, strnlen(bytes, GlobalSize(block)));
  GlobalUnlock(block);
  return text;
}

void GiveToDesktop(HGLOBAL block) {
  const std::string utf8 = Cp1252ToUtf8(TextOfBlock(block));
  host::Current().put_clipboard_text(utf8);
  TheClipboard().given_to_desktop = utf8;
}

// What another program of the desktop copied since replaces what the clipboard holds.
void TakeFromDesktop() {
  const std::optional<std::string> utf8 = host::Current().clipboard_text();
  Clipboard& clipboard = TheClipboard();
  if (!utf8 || utf8 == clipboard.given_to_desktop) return;
  const std::string text = Utf8ToCp1252(*utf8);
  const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(text.size() + 1));
  void* bytes = block != 0 ? GlobalLock(block) : nullptr;
  if (bytes == nullptr) {
    if (block != 0) GlobalFree(block);
    return;
  }
  std::memcpy(bytes, text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  FreeText();
  clipboard.text = block;
  clipboard.given_to_desktop = utf8;
  clipboard.text_from_desktop = true;
}

}  // namespace

std::optional<std::string> OpenClipboardText(char unheld) {
  const Clipboard& clipboard = TheClipboard();
  if (!clipboard.open || clipboard.text == 0) return std::nullopt;
  if (clipboard.text_from_desktop && clipboard.given_to_desktop)
    return Utf8ToCp1252(*clipboard.given_to_desktop, unheld);
  return TextOfBlock(clipboard.text);
}

void ResetClipboard() {
  FreeText();
  TheClipboard() = Clipboard{};
}

}  // namespace platform::user

using namespace platform::user;

BOOL OpenClipboard(HWND hWnd) {
  Clipboard& clipboard = TheClipboard();
  if (clipboard.open) return FALSE;
  TakeFromDesktop();
  clipboard.open = true;
  clipboard.opener = hWnd;
  return TRUE;
}

BOOL CloseClipboard() {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open) return FALSE;
  clipboard.open = false;
  clipboard.opener = 0;
  return TRUE;
}

BOOL EmptyClipboard() {
  if (!TheClipboard().open) return FALSE;
  FreeText();
  return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
  Clipboard& clipboard = TheClipboard();
  if (!clipboard.open || format != CF_TEXT || data == 0) return 0;
  if (data != clipboard.text) FreeText();
  clipboard.text = data;
  clipboard.text_from_desktop = false;
  GiveToDesktop(data);
  return data;
}

HANDLE GetClipboardData(UINT format) {
  const Clipboard& clipboard = TheClipboard();
  return clipboard.open && format == CF_TEXT ? clipboard.text : 0;
}

BOOL IsClipboardFormatAvailable(UINT format) {
  if (!TheClipboard().open) TakeFromDesktop();
  return format == CF_TEXT && TheClipboard().text != 0;
}
