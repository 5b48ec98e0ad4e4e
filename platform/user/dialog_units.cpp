// The dialog font and the units it gives: MapDialogRect, GetDialogBaseUnits.
//
// A dialog unit is a quarter of the dialog font's average character width across and an
// eighth of its character height down.
#include "user/dialog_state.h"
#include "win16/gdi.h"

namespace platform::user {
namespace {

// Point sizes become pixels at the screen's 96 pixels an inch.
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// value * numerator / denominator, rounded half away from zero.
int Scale(int value, int numerator, int denominator) {
  const long product = static_cast<long>(value) * numerator;
  const long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator : -((-product + half) / denominator));
}

DialogUnits UnitsOfFont(HFONT font) {
  const HDC hdc = GetDC(0);
  const HGDIOBJ previous = SelectObject(hdc, font);
  TEXTMETRIC metrics{};
  GetTextMetrics(hdc, &metrics);
  SelectObject(hdc, previous);
  ReleaseDC(0, hdc);
  return {metrics.tmAveCharWidth, metrics.tmHeight};
}

}  // namespace

// The dialog fonts of Windows 3.1 are bold.
DialogFont OpenDialogFont(DWORD style, WORD point_size, const char* face_name) {
  if (!(style & DS_SETFONT)) return {0, SystemDialogUnits()};
  const auto height = static_cast<INT>(-Scale(point_size, kScreenDpi, kPointsPerInch));
  const HFONT font =
      CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS, face_name);
  if (font == 0) return {0, SystemDialogUnits()};
  return {font, UnitsOfFont(font)};
}

void CloseDialogFont(HFONT font) {
  if (font != 0) DeleteObject(font);
}

DialogUnits SystemDialogUnits() { return UnitsOfFont(static_cast<HFONT>(GetStockObject(SYSTEM_FONT))); }

RECT DialogUnitsToPixels(const DialogUnits& units, INT x, INT y, INT cx, INT cy) {
  const int left = Scale(x, units.x, 4);
  const int top = Scale(y, units.y, 8);
  return {static_cast<int16_t>(left), static_cast<int16_t>(top), static_cast<int16_t>(left + Scale(cx, units.x, 4)),
          static_cast<int16_t>(top + Scale(cy, units.y, 8))};
}

}  // namespace platform::user

using namespace platform::user;

void MapDialogRect(HWND hDlg, LPRECT rect) {
  const DialogState* state = FindDialog(hDlg);
  if (state == nullptr || rect == nullptr) return;
  const RECT corners = DialogUnitsToPixels(state->units, rect->left, rect->top, 0, 0);
  const RECT far_corners = DialogUnitsToPixels(state->units, rect->right, rect->bottom, 0, 0);
  *rect = {corners.left, corners.top, far_corners.left, far_corners.top};
}

DWORD GetDialogBaseUnits() {
  const DialogUnits units = SystemDialogUnits();
  return MAKELONG(static_cast<WORD>(units.x), static_cast<WORD>(units.y));
}
