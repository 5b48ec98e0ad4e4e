// OpenClipboard, CloseClipboard, EmptyClipboard, SetClipboardData, GetClipboardData,
// IsClipboardFormatAvailable.
//
// Text only: CF_TEXT in a global block that the clipboard owns from SetClipboardData on and
// frees when it is emptied. Changing what it holds needs it open; reading does too, as the
// programs of the time expect.
#include "user/clipboard.h"

#include "win16/kernel.h"
#include "win16/user.h"

namespace platform::user {
namespace {

struct Clipboard {
  bool open = false;
  HWND opener = 0;
  HGLOBAL text = 0;
};

Clipboard& TheClipboard() {
  static Clipboard clipboard;
  return clipboard;
}

void FreeText() {
  Clipboard& clipboard = TheClipboard();
  if (clipboard.text != 0) GlobalFree(clipboard.text);
  clipboard.text = 0;
}

}  // namespace

void ResetClipboard() {
  FreeText();
  TheClipboard() = Clipboard{};
}

}  // namespace platform::user

using namespace platform::user;

BOOL OpenClipboard(HWND hWnd) {
  Clipboard& clipboard = TheClipboard();
  if (clipboard.open) return FALSE;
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
  return data;
}

HANDLE GetClipboardData(UINT format) {
  const Clipboard& clipboard = TheClipboard();
  return clipboard.open && format == CF_TEXT ? clipboard.text : 0;
}

BOOL IsClipboardFormatAvailable(UINT format) { return format == CF_TEXT && TheClipboard().text != 0; }
