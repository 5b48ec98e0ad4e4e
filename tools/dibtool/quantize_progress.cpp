/*
 * Shows the percentage of a colour cut in a dialog control and, on a terminal, in a line of
 * standard error. The constructor registers the control's class, opens the dialog and publishes it
 * as hDlg; each text set on the control then passes through PercentProc, which echoes it. hDlg and
 * bLineShown are shared by the whole process, so only one progress object may live at a time.
 */
#include "tools/dibtool/quantize_progress.h"

#include <unistd.h>

#include <cstdio>
#include <span>
#include <string>

#include "dib/dib.h"
#include "platform/module_image.h"

std::span<const platform::ResourceEntry> DibtoolDialogResources();

namespace dibtool {
namespace {

constexpr WORD DLG_QUANTIZE_PROGRESS = 100;
constexpr INT IDC_PERCENT = 102;
constexpr const char* kPercentClass = "ProgressPercent";

bool bLineShown;  // a percentage stands on the terminal's line

HINSTANCE DibtoolInstance() {
  // Static, so the image is built on the first call and outlives the handle made from it.
  static const platform::ModuleImage image = [] {
    platform::ModuleImage made{};
    made.module_name = "DIBTOOL";
    made.resources = DibtoolDialogResources();
    return made;
  }();
  return platform::LoadModuleImage(image);
}

// The percentage: its text in the dialog, and on a terminal the line on standard error.
LRESULT PercentProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETTEXT && isatty(STDERR_FILENO)) {
    const char* text = lParam != 0 ? reinterpret_cast<const char*>(lParam) : "";
    char previous[16] = "";
    // DefWindowProc has not stored the new text yet, so this still reads the old one, and a
    // repeated percentage is not printed again.
    GetWindowText(hWnd, previous, sizeof(previous));
    if (!bLineShown || std::string(previous) != text) {
      std::fprintf(stderr, "\rdibtool quantize: %s%%", text);
      std::fflush(stderr);
      bLineShown = true;
    }
  }
  if (message == WM_PAINT) {
    PAINTSTRUCT paint;
    const HDC hDC = BeginPaint(hWnd, &paint);
    RECT client;
    GetClientRect(hWnd, &client);
    char text[16] = "";
    GetWindowText(hWnd, text, sizeof(text));
    // Lets the parent set the colours of hDC before the text is drawn, as a standard static
    // control does.
    SendMessage(GetParent(hWnd), WM_CTLCOLOR, hDC, MAKELONG(hWnd, CTLCOLOR_STATIC));
    DrawText(hDC, text, -1, &client, DT_RIGHT | DT_SINGLELINE);
    EndPaint(hWnd, &paint);
    return 0;
  }
  return DefWindowProc(hWnd, message, wParam, lParam);
}

void RegisterPercentClass(HINSTANCE hInstance) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PercentProc;
  wc.hInstance = hInstance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.lpszClassName = kPercentClass;
  RegisterClass(&wc);  // registered once; a second call changes nothing
}

}  // namespace

QuantizeProgress::QuantizeProgress() {
  const HINSTANCE hInstance = DibtoolInstance();
  // Must come before CreateDialog, which can only create controls of a registered class.
  RegisterPercentClass(hInstance);
  bLineShown = false;
  dialog_ = CreateDialog(hInstance, MAKEINTRESOURCE(DLG_QUANTIZE_PROGRESS), 0, DlgConversion);
  hDlg = dialog_;
}

QuantizeProgress::~QuantizeProgress() {
  if (dialog_ != 0) DestroyWindow(dialog_);
  hDlg = 0;
  if (bLineShown) std::fputc('\n', stderr);
  bLineShown = false;
}

void QuantizeProgress::finish() {
  // Sets the control's text, so the 100 reaches the terminal through PercentProc too.
  if (dialog_ != 0) SetDlgItemInt(dialog_, IDC_PERCENT, 100, FALSE);
}

}  // namespace dibtool
