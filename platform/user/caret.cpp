// CreateCaret, DestroyCaret, ShowCaret, HideCaret, SetCaretPos, GetCaretPos, GetCaretBlinkTime.
//
// One caret for the whole system, owned by one window. It is drawn by inverting its rectangle
// in the owner's client area, so drawing it again takes it away; a timer on the owner turns it
// on and off. HideCaret calls nest: the caret shows only while every hide has been undone.
#include "user/caret.h"

#include "platform/user_diagnostics.h"
#include "win16/gdi.h"

namespace platform::user {
namespace {

constexpr UINT kBlinkTimerId = 0xCA7E;
constexpr UINT kBlinkMs = 500;

struct Caret {
  HWND owner = 0;
  INT width = 0;
  INT height = 0;
  POINT at{};
  INT hidden = 1;      // a new caret is hidden until ShowCaret
  bool drawn = false;  // its rectangle is inverted on the screen now
};

Caret& TheCaret() {
  static Caret caret;
  return caret;
}

void Invert(const Caret& caret) {
  const HDC hdc = GetDC(caret.owner);
  if (hdc == 0) return;
  RECT rect{caret.at.x, caret.at.y, static_cast<int16_t>(caret.at.x + caret.width),
            static_cast<int16_t>(caret.at.y + caret.height)};
  InvertRect(hdc, &rect);
  ReleaseDC(caret.owner, hdc);
}

void SetDrawn(bool drawn) {
  Caret& caret = TheCaret();
  if (caret.owner == 0 || caret.drawn == drawn) return;
  Invert(caret);
  caret.drawn = drawn;
}

void Blink(HWND, UINT, UINT, DWORD) {
  const Caret& caret = TheCaret();
  if (caret.owner != 0 && caret.hidden == 0) SetDrawn(!caret.drawn);
}

bool OwnedBy(HWND hwnd) { return TheCaret().owner != 0 && (hwnd == 0 || hwnd == TheCaret().owner); }

}  // namespace

void DestroyCaretOf(HWND hwnd) {
  if (TheCaret().owner == hwnd && hwnd != 0) DestroyCaret();
}

void ResetCaret() { TheCaret() = Caret{}; }

}  // namespace platform::user

using namespace platform::user;

namespace platform {
std::size_t LiveCaretCount() { return TheCaret().owner != 0 ? 1 : 0; }
}  // namespace platform

BOOL CreateCaret(HWND hWnd, HBITMAP, INT width, INT height) {
  if (!IsWindow(hWnd)) return FALSE;
  DestroyCaret();
  Caret& caret = TheCaret();
  caret.owner = hWnd;
  caret.width = width > 0 ? width : 1;
  caret.height = height > 0 ? height : 1;
  SetTimer(hWnd, kBlinkTimerId, kBlinkMs, Blink);
  return TRUE;
}

BOOL DestroyCaret() {
  Caret& caret = TheCaret();
  if (caret.owner == 0) return FALSE;
  SetDrawn(false);
  KillTimer(caret.owner, kBlinkTimerId);
  caret = Caret{};
  return TRUE;
}

BOOL ShowCaret(HWND hWnd) {
  if (!OwnedBy(hWnd)) return FALSE;
  Caret& caret = TheCaret();
  if (caret.hidden > 0 && --caret.hidden == 0) SetDrawn(true);
  return TRUE;
}

BOOL HideCaret(HWND hWnd) {
  if (!OwnedBy(hWnd)) return FALSE;
  SetDrawn(false);
  ++TheCaret().hidden;
  return TRUE;
}

BOOL SetCaretPos(INT x, INT y) {
  Caret& caret = TheCaret();
  if (caret.owner == 0) return FALSE;
  const bool was_drawn = caret.drawn;
  SetDrawn(false);
  caret.at = {static_cast<int16_t>(x), static_cast<int16_t>(y)};
  if (was_drawn || caret.hidden == 0) SetDrawn(true);
  return TRUE;
}

BOOL GetCaretPos(LPPOINT point) {
  if (point == nullptr) return FALSE;
  *point = TheCaret().at;
  return TRUE;
}

UINT GetCaretBlinkTime() { return kBlinkMs; }
